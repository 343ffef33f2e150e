// The vital-signs and nursing profile tabs' rules: when a reading is whole,
// what the rate boxes keep, the reading's statement and rows (two
// workstations at once), the profile's codes both ways, the limits of the
// boxes also while loading, the merge of the two allergy sources, the 14 and
// 27 arguments of the saves, and a save that fails half-way keeping nothing.
#include "chartfixture.h"

#include "clinical/chart/nursingprofile.h"
#include "clinical/chart/vitalsigns.h"
#include "platform/sql/columnlimits.h"

#include <gtest/gtest.h>

using namespace charttest;
using chart::CheckGroup;
using chart::NursingProfile;
using chart::ProfileState;
using chart::VitalSignEntry;
using chart::VitalSigns;

// Checks the vital signs first as plain functions (cleaning a masked value, filtering a rate) and
// then through saves and histories on a test database. The nursing profile follows the same path:
// code tables and tick limits in memory, then load, the argument lists and save. A ProfileState
// carries the profile between load and save; the tests edit it in between and compare what comes
// back. Failing saves are followed by a look at the tables, because the exception alone does not
// show that nothing was stored.
TEST(VitalSignRules, AMaskedValueNeedsADigitInEachPartAndRatesKeepWhatTheBoxTakes) {
  // The mask's padding goes, so "120/ 80" becomes "120/80". A part left blank or holding a letter
  // empties the whole value, so half a reading is never passed on.
  struct Case {
    const char* text;
    char separator;
    const char* value;
  } cases[] = {
      {"120/ 80", '/', "120/80"}, {" 90/60 ", '/', "90/60"}, {"120/   ", '/', ""},
      {"   /80 ", '/', ""},       {"   /   ", '/', ""},      {"", '/', ""},
      {"37.5 ", '.', "37.5"},     {"37.  ", '.', ""},        {"  .  ", '.', ""},
      {"3a.5 ", '.', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VitalSigns::maskedValue(QString::fromLatin1(c.text), QLatin1Char(c.separator)), QString::fromLatin1(c.value));
  }
  // Digits, the point and the space stay; the minus, comma, tab and line break go, so "-12,5"
  // becomes "125". The last row is a single character outside ASCII, which is why the typed text
  // is read as UTF-8 here; it must vanish too.
  struct Rate {
    const char* typed;
    const char* kept;
  } rates[] = {{"72", "72"}, {"7a2", "72"}, {"98.6 ", "98.6 "}, {"-12,5", "125"}, {"1\t2\n", "12"}, {"\xd9\xa3", ""}};
  for (const Rate& r : rates) {
    SCOPED_TRACE(r.typed);
    EXPECT_EQ(VitalSigns::rateFiltered(QString::fromUtf8(r.typed)), QString::fromLatin1(r.kept));
  }
}

TEST(VitalSignSave, TwoWorkstationsOnOneStayKeepBothReadingsWithTheirEncoders) {
  ChartDb d;
  // Two applications on the same database stand for the two workstations.
  Nurse a{d.db.info()}, b{d.db.info()};
  VitalSigns first(a.app), second(b.app);
  first.save(QStringLiteral("2600001"), {QStringLiteral("120/ 80"), QStringLiteral("37.5 "), QStringLiteral("72"), QStringLiteral("18")});
  // The rates may be left out: a reading is whole with blood pressure and temperature alone.
  second.save(QStringLiteral("2600001"), {QStringLiteral("130/ 90"), QStringLiteral("38.0 "), QString(), QString()});
  // Read through the second workstation, so the first one's row has to be visible beyond its own
  // connection. The checks below also fix the order: the earlier save comes first.
  const sql::Rows rows = second.history(QStringLiteral("2600001"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text(QStringLiteral("BLOOD PRESSURE")), QStringLiteral("120/80"));
  EXPECT_EQ(rows[0].text(QStringLiteral("Temperature")), QStringLiteral("37.5"));
  EXPECT_EQ(rows[0].text(QStringLiteral("PULSE RATE")), QStringLiteral("72"));
  EXPECT_EQ(rows[0].text(QStringLiteral("RESPIRATORY RATE")), QStringLiteral("18"));
  EXPECT_EQ(rows[0].text(QStringLiteral("Encoder")), QStringLiteral("1002"));
  EXPECT_EQ(rows[1].text(QStringLiteral("BLOOD PRESSURE")), QStringLiteral("130/90"));
  // Qt treats a null and an empty QString as equal, so this holds for either form of a missing
  // rate.
  EXPECT_EQ(rows[1].text(QStringLiteral("PULSE RATE")), QString());
  EXPECT_FALSE(rows[1].value(QStringLiteral("DATE / TIME")).isNull());
  // Another stay's history stays its own.
  EXPECT_TRUE(first.history(QStringLiteral("2600101B")).empty());
}

TEST(VitalSignSave, AnIncompleteReadingIsRefusedAndAFailingStatementKeepsNothing) {
  ChartDb d;
  Nurse n{d.db.info()};
  VitalSigns v(n.app);
  // An entry's fields run blood pressure, temperature, pulse rate, respiratory rate. Each of these
  // two lacks one of the first two.
  for (const VitalSignEntry& e : {VitalSignEntry{QStringLiteral("120/   "), QStringLiteral("37.5 "), {}, {}},
                                  VitalSignEntry{QStringLiteral("120/ 80"), QStringLiteral("  .  "), {}, {}}}) {
    try {
      v.save(QStringLiteral("2600001"), e);
      ADD_FAILURE() << "an incomplete reading was saved";
    } catch (const chart::VitalSignsRefused& r) {
      EXPECT_EQ(r.message, QStringLiteral("Can't Save Incomplete Vital Signs"));
    }
  }
  // A stay number too long for its column fails the statement: nothing
  // stays, and the connection takes the next save.
  EXPECT_THROW(v.save(QString(30, QLatin1Char('9')), {QStringLiteral("120/ 80"), QStringLiteral("37.5 "), {}, {}}), sql::SqlError);
  // Counts the whole table rather than one stay, so a row stored under a shortened number would
  // show up, as would one left by the two refused readings above.
  EXPECT_EQ(d.db.conn().first(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..tbNurseVitalSigns"))->integer(QStringLiteral("n")), 0);
  v.save(QStringLiteral("2600001"), {QStringLiteral("120/ 80"), QStringLiteral("37.5 "), {}, {}});
  EXPECT_EQ(v.history(QStringLiteral("2600001")).size(), 1u);
}

TEST(VitalSignSave, EachRefusalIsTheNursesToMendAndNamesTheBoxAsSheSeesIt) {
  ChartDb d;
  Nurse n{d.db.info()};
  VitalSigns v(n.app);
  const QString bp = QStringLiteral("120/ 80"), temp = QStringLiteral("37.5 ");
  // One value on each side of the limit of 10 characters: ten must pass and eleven must be
  // refused.
  const QString ten = QStringLiteral("1234567890"), eleven = QStringLiteral("12345678901");
  // An empty message marks an entry that must be accepted; its style and title are then not
  // compared.
  const struct {
    const char* what;
    VitalSignEntry entry;
    QString message;
    int style;
    QString title;
  } cases[] = {
      {"systolic alone", {QStringLiteral("120/   "), temp, {}, {}}, VitalSigns::kIncomplete, vb::vbOKOnly, QString()},
      {"no temperature", {bp, QStringLiteral("  .  "), ten, ten}, VitalSigns::kIncomplete, vb::vbOKOnly, QString()},
      {"a pulse rate too long",
       {bp, temp, eleven, {}},
       QStringLiteral("Pulse Rate is too long: it holds at most 10 characters."),
       vb::vbExclamation,
       QStringLiteral("Message")},
      {"a respiratory rate too long",
       {bp, temp, ten, eleven},
       QStringLiteral("Respiratory Rate is too long: it holds at most 10 characters."),
       vb::vbExclamation,
       QStringLiteral("Message")},
      {"both at their longest", {bp, temp, ten, ten}, {}, 0, {}},
      {"letters do not count: they are not kept", {bp, temp, QStringLiteral("72 per min"), {}}, {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto refused = v.refusal(c.entry);
    if (c.message.isEmpty()) {
      // The streamed text is evaluated only when the expectation fails, which is when refused
      // holds a value, so an empty optional is not dereferenced here.
      EXPECT_FALSE(refused) << refused->message.toStdString();
      continue;
    }
    // The fatal form is needed: the lines below dereference refused.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, c.message);
    EXPECT_EQ(refused->style, c.style);
    EXPECT_EQ(refused->title, c.title);
    // The save refuses the same way and writes nothing.
    try {
      v.save(QStringLiteral("2600001"), c.entry);
      ADD_FAILURE() << "a refused reading was saved";
    } catch (const chart::VitalSignsRefused& r) {
      EXPECT_EQ(r.message, c.message);
    }
  }
  // Zero holds for the accepted entries as well, because the loop skips them before it reaches
  // save.
  EXPECT_EQ(v.history(QStringLiteral("2600001")).size(), 0u);
  // Ties the lengths the class reports to the 10 written in the messages above.
  EXPECT_EQ(v.rateLengths().pulseRate, 10);
  EXPECT_EQ(v.rateLengths().respiratoryRate, 10);
}

TEST(VitalSignSave, TheStatementTakesItsSevenArgumentsInOrder) {
  const QDateTime when(QDate(2026, 3, 4), QTime(14, 5, 6));
  // The entry's own blood pressure and temperature are left empty on purpose: the cleaned values
  // arrive as separate arguments and must be the ones used, while the two rates are taken from the
  // entry.
  const QVariantList args =
      VitalSigns::saveArgs(QStringLiteral("2600001"), when, QStringLiteral("120/80"), QStringLiteral("37.5"),
                           {QString(), QString(), QStringLiteral("72"), QStringLiteral("18")}, QStringLiteral("1002"));
  EXPECT_EQ(args, QVariantList({QStringLiteral("2600001"), when, QStringLiteral("120/80"), QStringLiteral("37.5"), QStringLiteral("72"),
                                QStringLiteral("18"), QStringLiteral("1002")}));
}

TEST(ProfileCodes, EachBoxHasItsCodeAndEachCodeItsBox) {
  // Index -1 stands for a code without a box, such as "F9", "0" or an empty one. In the history
  // rows the code is the index plus one, so box 17 has code "18"; the allergy rows use a letter
  // and a number instead.
  struct Case {
    const chart::CodeTable& table;
    int index;
    const char* code;
  } cases[] = {
      {chart::allergyTable(), 0, "F1"},      {chart::allergyTable(), 6, "F7"},       {chart::allergyTable(), 7, "M1"},
      {chart::allergyTable(), 9, "M3"},      {chart::allergyTable(), 11, "O2"},      {chart::pastHistoryTable(), 0, "1"},
      {chart::pastHistoryTable(), 17, "18"}, {chart::familyHistoryTable(), 7, "8"},  {chart::socialHistoryTable(), 2, "3"},
      {chart::allergyTable(), -1, "F9"},     {chart::allergyTable(), -1, ""},        {chart::pastHistoryTable(), -1, "19"},
      {chart::pastHistoryTable(), -1, "0"},  {chart::familyHistoryTable(), -1, "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(c.table.indexOf(QString::fromLatin1(c.code)), c.index);
    // Without a box there is nothing to tick, so the way back from box to code is tested for real
    // indexes alone.
    if (c.index < 0) continue;
    CheckGroup g(c.table);
    g.set(c.index, true);
    EXPECT_EQ(g.codes(1), QStringList({QString::fromLatin1(c.code)}));
  }
  // Captions are compared letter for letter, as they stand. The load test expects the first of
  // these again, so changing it means changing both places.
  EXPECT_EQ(chart::pastHistoryTable().captions.at(17), QStringLiteral("Cyphilis"));
  EXPECT_EQ(chart::allergyTable().captions.at(9), QStringLiteral("Urobison (IVP)"));
}

TEST(ProfileLimits, ABoxBeyondItsArraysLimitIsRefusedAndStaysUnticked) {
  struct Case {
    const chart::CodeTable& table;
    int limit;
    const char* refusal;
  } cases[] = {{chart::allergyTable(), 5, "Choose only Five"},
               {chart::pastHistoryTable(), 4, "Choose only Four"},
               {chart::familyHistoryTable(), 4, "Choose only Four"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    CheckGroup g(c.table);
    // An empty result from set means the tick was taken. With a limit of 5, boxes 0 to 4 are
    // accepted and box 5 is the first to be refused.
    for (int i = 0; i < c.limit; ++i) EXPECT_EQ(g.set(i, true), QString());
    EXPECT_EQ(g.set(c.limit, true), QString::fromLatin1(c.refusal));
    EXPECT_FALSE(g.ticked(c.limit));
    // The refused tick must not count either, or the place freed below would not be enough for it.
    EXPECT_EQ(g.count(), c.limit);
    // Unticking within the limit says nothing, and frees a place.
    EXPECT_EQ(g.set(0, false), QString());
    EXPECT_EQ(g.set(c.limit, true), QString());
  }
}

namespace {

// Updates a row that must already exist; an unknown hospital number changes nothing and raises no
// error. A list shorter than five is fine, since value() gives an empty QString past its end.
void setMasterAllergies(sql::Connection& c, const QString& hospNum, const QStringList& codes) {
  c.execute(QStringLiteral(
                "UPDATE PATIENT_DATA..tbMaster SET Allergy1 = ?, Allergy2 = ?, Allergy3 = ?, Allergy4 = ?, Allergy5 = ? WHERE HospNum = ?"),
            {codes.value(0), codes.value(1), codes.value(2), codes.value(3), codes.value(4), hospNum});
}

// The values must keep the order of the 14 columns: the number, twelve codes, then the free text.
// Codes beyond the end of a short list become empty strings.
void addAllergyRow(sql::Connection& c, const QString& hospNum, const QStringList& twelve, const QString& others) {
  QVariantList values{hospNum};
  for (int k = 0; k < 12; ++k) values << twelve.value(k);
  values << others;
  c.execute(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5,"
                     " AllergyID6, AllergyID7, AllergyID8, AllergyID9, AllergyID10, AllergyID11, AllergyID12, Others)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      values);
}

// Lists captions in box order, not in the order of ticking, so expected lists must follow the
// table.
QStringList tickedCaptions(const CheckGroup& g) {
  QStringList out;
  for (int i = 0; i < g.table().captions.size(); ++i)
    if (g.ticked(i)) out << g.table().captions.at(i);
  return out;
}

}  // namespace

TEST(ProfileLoad, BothAllergySourcesTickTogetherWithinTheLimitAndTheProfileTicksItsCodes) {
  ChartDb d;
  sql::Connection& c = d.db.conn();
  // "F9" has no box: it is passed over without using up one of the five places and without a
  // refusal.
  setMasterAllergies(c, QStringLiteral("H1"), {QStringLiteral("F1"), QStringLiteral("F9"), QStringLiteral("M1")});
  // Seven distinct codes over both sources: F1, M1 from the master, then
  // F2, M2, O1 fit, O2 and F3 are refused.
  addAllergyRow(c, QStringLiteral("H1"),
                {QStringLiteral("F2"), QStringLiteral("M1"), QStringLiteral("M2"), QString(), QStringLiteral("O1"), QStringLiteral("O2"),
                 QStringLiteral("F3")},
                QStringLiteral("LATEX"));
  // '3' and '18' have boxes among the past illnesses, '19' has none in the family history, and
  // PSH2 is NULL; the checks below cover each of these.
  c.execute(
      QStringLiteral("INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, PH1, PH2, FH1, PSH1, PSH2, briefhistory, PEskin, FMOthers,"
                     " OtherPE) VALUES ('H1', '2600001', '3', '18', '19', '2', NULL, 'FELL AT HOME', 'PALE', 'GOUT', 'SCAR')"));
  Nurse n{d.db.info()};
  ProfileState s = NursingProfile(n.app).load(QStringLiteral("H1"), QStringLiteral("2600001"));
  // In box order, so Eggs (F2, from the second source) stands before Penicillin (M1, from the
  // master). M1 is in both sources but takes one place.
  EXPECT_EQ(tickedCaptions(s.allergies), QStringList({"Fish (tuna)", "Eggs", "Penicillin", "Aspirin", "Pollens"}));
  // One refusal for each code that found no place, here O2 and F3; the unknown F9 adds none.
  EXPECT_EQ(s.refusals, QStringList({"Choose only Five", "Choose only Five"}));
  // Refused codes are kept apart from the boxes, in the order they were met. The save has places
  // for them, so a code that could not be ticked is not lost.
  EXPECT_EQ(s.moreAllergies[0], QStringLiteral("O2"));
  EXPECT_EQ(s.moreAllergies[1], QStringLiteral("F3"));
  EXPECT_EQ(s.texts.allergyOthers, QStringLiteral("LATEX"));
  EXPECT_EQ(tickedCaptions(s.pastHistory), QStringList({"Mumps", "Cyphilis"}));
  EXPECT_TRUE(tickedCaptions(s.familyHistory).isEmpty());
  EXPECT_EQ(tickedCaptions(s.socialHistory), QStringList({"Alcohol Intake"}));
  EXPECT_EQ(s.texts.briefHistory, QStringLiteral("FELL AT HOME"));
  EXPECT_EQ(s.texts.skin, QStringLiteral("PALE"));
  // What the save writes back is shown as stored.
  EXPECT_EQ(s.texts.fmOthers, QStringLiteral("GOUT"));
  EXPECT_EQ(s.texts.otherPE, QStringLiteral("SCAR"));

  // Another stay of the patient has no profile: its boxes and texts are
  // empty, whatever the last load showed.
  s = NursingProfile(n.app).load(QStringLiteral("H1"), QStringLiteral("2699999"));
  EXPECT_TRUE(tickedCaptions(s.pastHistory).isEmpty());
  EXPECT_EQ(s.texts.briefHistory, QString());
  EXPECT_EQ(s.texts.fmOthers, QString());

  // Another patient with no row of any kind: nothing of H1's, the other
  // allergies' text and the allergies without a box included.
  s = NursingProfile(n.app).load(QStringLiteral("H2"), QStringLiteral("2600101B"));
  EXPECT_EQ(s.allergies.count(), 0);
  EXPECT_EQ(s.texts.allergyOthers, QString());
  // Compares all seven places at once. Seven is what remains of the twelve stored codes once five
  // are ticked.
  EXPECT_EQ(s.moreAllergies, (std::array<QString, 7>{}));
  EXPECT_TRUE(s.refusals.isEmpty());
}

TEST(ProfileSave, TheTwoStatementsCarryTheTickedCodesTheTextsAndTheLoggedInUser) {
  ProfileState s;
  // Two ticks in one group and one in each history leave gaps in the argument lists, so a group
  // running into its neighbour would show.
  s.allergies.set(1, true);      // Eggs
  s.allergies.set(8, true);      // Aspirin
  s.pastHistory.set(9, true);    // Malaria
  s.pastHistory.set(11, true);   // Asthma
  s.socialHistory.set(1, true);  // Alcohol Intake
  s.familyHistory.set(3, true);  // Heart Disease
  // Filling the first and the last of the seven places shows that both ends land where they
  // should.
  s.moreAllergies = {QStringLiteral("O2"), {}, {}, {}, {}, {}, QStringLiteral("F7")};
  // The texts are set by position, and those filled in all differ, so two swapped fields would
  // show in the lists below. The eleventh, "latex", belongs to the allergies' statement, and
  // "family" comes near the end of the profile's.
  s.texts = {QStringLiteral("brief"),
             QStringLiteral("skin"),
             QStringLiteral("head"),
             QStringLiteral("thorax"),
             QStringLiteral("abdomen"),
             QStringLiteral("extremities"),
             QStringLiteral("nodes"),
             QStringLiteral("genitalia"),
             QStringLiteral("rectal"),
             QStringLiteral("neuro"),
             QStringLiteral("latex"),
             QStringLiteral("family"),
             QString()};
  const QVariantList allergy = NursingProfile::allergyArgs(QStringLiteral("H1"), s);
  // The number, five ticked codes, the other allergies' text, then the seven codes without a tick:
  // 1 + 5 + 1 + 7 = 14. Unused places are sent as empty strings, so the later arguments keep their
  // positions.
  EXPECT_EQ(allergy, QVariantList({"H1", "F2", "M2", "", "", "", "latex", "O2", "", "", "", "", "", "F7"}));
  const QDateTime when(QDate(2026, 3, 4), QTime(9, 0));
  const QVariantList profile =
      NursingProfile::profileArgs(QStringLiteral("H1"), QStringLiteral("2600001"), s, when, QStringLiteral("NURSE"));
  // Two numbers and ten texts come first, then four places for past illnesses, three for social
  // history and four for family history. The time, the user and two last texts bring it to 27. Box
  // 9 is sent as "10" and box 3 as "4", and social history stands before family history.
  EXPECT_EQ(profile, QVariantList({"H1",        "2600001", "brief", "skin", "head", "thorax", "abdomen", "extremities", "nodes",
                                   "genitalia", "rectal",  "neuro", "10",   "12",   "",       "",        "2",           "",
                                   "",          "4",       "",      "",     "",     when,     "NURSE",   "family",      ""}));
}

TEST(ProfileSave, ARoundTripKeepsWhatWasTickedAndRecordsTheUserWhoSaved) {
  ChartDb d;
  Nurse n{d.db.info()};
  NursingProfile p(n.app);
  ProfileState s = p.load(QStringLiteral("H1"), QStringLiteral("2600001"));
  s.allergies.set(7, true);
  s.pastHistory.set(2, true);
  // The apostrophes would end a quoted literal if the text were pasted into the statement; here
  // they must come back unchanged.
  s.texts.briefHistory = QStringLiteral("O'NEIL'S CLINIC REFERRAL");
  p.save(s, QStringLiteral("H1"), QStringLiteral("2600001"));
  // A second save of the same stay replaces the first.
  s.pastHistory.set(3, true);
  // The state still holds the first save's ticks, so the second one must store Mumps and Chicken
  // Pox together.
  p.save(s, QStringLiteral("H1"), QStringLiteral("2600001"));
  const ProfileState again = p.load(QStringLiteral("H1"), QStringLiteral("2600001"));
  EXPECT_EQ(tickedCaptions(again.allergies), QStringList({"Penicillin"}));
  EXPECT_EQ(tickedCaptions(again.pastHistory), QStringList({"Mumps", "Chicken Pox"}));
  EXPECT_EQ(again.texts.briefHistory, QStringLiteral("O'NEIL'S CLINIC REFERRAL"));
  const auto row =
      d.db.conn().first(QStringLiteral("SELECT UserID, OtherPE, ProfileDate FROM STATION..tbNurseProfile WHERE Hospnum = 'H1'"));
  ASSERT_TRUE(row);
  // The profile records the user as "NURSE", while a reading's Encoder column holds "1002" for the
  // same kind of fixture; the two are not interchangeable.
  EXPECT_EQ(row->text(QStringLiteral("UserID")), QStringLiteral("NURSE"));
  EXPECT_EQ(row->text(QStringLiteral("OtherPE")), QString());
  // The save sets the time itself, so the test can ask for a valid date but not for an exact one.
  EXPECT_TRUE(row->dateTime(QStringLiteral("ProfileDate")).isValid());
}

TEST(ProfileSave, AFailingProfileStatementLeavesTheAllergiesAndTheProfileAsTheyWere) {
  ChartDb d;
  sql::Connection& c = d.db.conn();
  addAllergyRow(c, QStringLiteral("H1"), {QStringLiteral("F1")}, QStringLiteral("DUST"));
  // The seeded values differ from what the save would write, the user "EARLIER" included, so an
  // overwritten row can be told from an untouched one.
  c.execute(
      QStringLiteral("INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, PH1, briefhistory, UserID)"
                     " VALUES ('H1', '2600001', '3', 'FELL AT HOME', 'EARLIER')"));
  Nurse n{d.db.info()};
  NursingProfile p(n.app);
  // Loaded while the table is still whole, because load reads the column that is dropped further
  // down.
  ProfileState s = p.load(QStringLiteral("H1"), QStringLiteral("2600001"));
  s.allergies.set(0, false);
  s.allergies.set(8, true);
  s.texts.allergyOthers = QStringLiteral("CHANGED");
  // With '3' already ticked, this would put a second code in PH2, which is why PH2 is expected to
  // be empty at the end.
  s.pastHistory.set(9, true);
  s.texts.briefHistory = QStringLiteral("CHANGED TOO");
  // A column the profile's statement writes is gone: it fails after the
  // allergies' statement ran, with both rows still there to compare.
  d.db.exec(QStringLiteral("ALTER TABLE STATION..tbNurseProfile DROP COLUMN OtherPE"));
  EXPECT_THROW(p.save(s, QStringLiteral("H1"), QStringLiteral("2600001")), sql::SqlError);
  // The failed save must have ended its transaction, not merely thrown, or this connection would
  // carry it into the next save.
  EXPECT_EQ(n.conn().transactionDepth(), 0);
  // Read through the fixture's connection rather than the nurse's, so the check sees what the
  // database holds for others.
  const auto allergy = c.first(QStringLiteral("SELECT AllergyID1, Others FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = 'H1'"));
  ASSERT_TRUE(allergy);
  EXPECT_EQ(allergy->text(QStringLiteral("AllergyID1")), QStringLiteral("F1"));
  EXPECT_EQ(allergy->text(QStringLiteral("Others")), QStringLiteral("DUST"));
  const auto profile = c.query(QStringLiteral("SELECT PH1, PH2, briefhistory, UserID FROM STATION..tbNurseProfile WHERE Hospnum = 'H1'"));
  // Exactly one row: the old profile was neither removed nor joined by a second one.
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_EQ(profile[0].text(QStringLiteral("PH1")), QStringLiteral("3"));
  EXPECT_EQ(profile[0].text(QStringLiteral("PH2")), QString());
  EXPECT_EQ(profile[0].text(QStringLiteral("briefhistory")), QStringLiteral("FELL AT HOME"));
  EXPECT_EQ(profile[0].text(QStringLiteral("UserID")), QStringLiteral("EARLIER"));
}

TEST(ProfileSave, ATextLongerThanItsColumnIsRefusedNamingItsBox) {
  ChartDb d;
  Nurse n{d.db.info()};
  ProfileState s;
  // One character more than the 1000 the column takes.
  s.texts.thorax = QString(1001, QLatin1Char('x'));
  try {
    NursingProfile(n.app).save(s, QStringLiteral("H1"), QStringLiteral("2600001"));
    ADD_FAILURE() << "the long text was saved";
  } catch (const sql::SqlError& e) {
    // The message names the box, "Thorax", so the user can tell which text to shorten.
    EXPECT_EQ(e.message(), sql::tooLongMessage(QStringLiteral("Thorax"), 1000));
  }
  // The table is expected to be empty, so the refusal leaves no allergies stored without their
  // profile.
  EXPECT_FALSE(d.db.conn().first(QStringLiteral("SELECT Hospnum FROM PATIENT_DATA..tbMasterAllergies")));
}
