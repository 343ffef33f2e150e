// The values each result form sends: positions, the trim rule, the "N"
// defaults, packed check groups and the anesthesia flag; and a save whose
// statement fails part-way stores nothing.
#include "resultfixture.h"

#include "results/clsimages.h"
#include "results/olderresult.h"
#include "results/resultrecord.h"

using namespace resulttest;
using results::ResultEntries;

// The index of a value is its place in the list sent, so a value that moves by one place fails
// here even when its text is right.
TEST(ResultBuilders, ColonoscopySendsTwentyEightValuesTrimmedButTech) {
  ResultDesk d;
  results::ResultRecord record(d.app, results::colonoscopyDescription());
  ResultEntries e;
  e.examDate = QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9));
  // Trimming takes off spaces only: the two leading spaces go and the tab stays. For the same
  // reason the line breaks around "anus" survive, while a text of three spaces comes out empty.
  e.texts.insert(QStringLiteral("txtMedication"), QStringLiteral("  midazolam\t"));
  e.texts.insert(QStringLiteral("txtResult_0"), QStringLiteral("\n anus \n"));
  // The finding boxes follow their numbers: txtResult_0 comes out at 8 and txtResult_9 nine places
  // later, at 17.
  e.texts.insert(QStringLiteral("txtResult_9"), QStringLiteral("   "));
  e.texts.insert(QStringLiteral("txtTech"), QStringLiteral("  R. CRUZ  "));
  e.texts.insert(QStringLiteral("txtRecommendation"), QStringLiteral("it's fine"));
  // Doctors are sent in falling order of their key: key 2 at position 20, key 1 at 21 and key 0 at
  // 22. Key 1 is not set, so 21 is empty. The code is what is sent, with its spaces trimmed.
  e.doctors.insert(2, {QStringLiteral(" D01 "), QStringLiteral("DR. X")});
  e.doctors.insert(0, {QStringLiteral("D02"), QString()});
  e.answers.insert(QStringLiteral("optBiopsy"), QStringLiteral("Y"));
  const sql::Params v = record.saveValues(QStringLiteral("  R-D "), e);
  ASSERT_EQ(v.size(), 28);
  EXPECT_EQ(v[0].toString(), "R-D");
  EXPECT_EQ(v[1].toDateTime(), e.examDate);
  EXPECT_EQ(v[2].toString(), "midazolam\t");
  EXPECT_EQ(v[8].toString(), "\n anus \n");
  EXPECT_EQ(v[17].toString(), "");
  EXPECT_EQ(v[19].toString(), "it's fine");
  EXPECT_EQ(v[20].toString(), "D01");
  EXPECT_EQ(v[21].toString(), "");
  EXPECT_EQ(v[22].toString(), "D02");
  // Comparing the text with "" accepts a null value as well as an empty one, since Qt treats a
  // null QString as equal to "".
  EXPECT_EQ(v[24].toString(), "1001");
  // This value is not among the entries filled in above; the builder supplies it itself. The older
  // forms do the same at their own positions, 23 for the gastro form and 11 for the upper GI form.
  EXPECT_EQ(v[25].toString(), "  R. CRUZ  ");
  EXPECT_EQ(v[26].toString(), "Y");
  EXPECT_EQ(v[27].toString(), "N");  // neither option chosen
}

// Each older form has its own number of values and its own order, so the three are checked
// separately. Boxes left out of the entries still take their place in the list, which keeps its
// full length: 27, 12 and 23.
TEST(ResultBuilders, OlderFormsSendTheirValuesInPositionOrder) {
  ResultDesk d;
  results::OlderEntries g;
  // The fourteen texts carry their own number, so a shift shows at once: box 0 lands at position 3
  // and box 13 at 3 + 13 = 16.
  for (int i = 0; i < 14; ++i) g.boxes.insert(QStringLiteral("txtResult_%1").arg(i), QStringLiteral("item %1").arg(i));
  g.boxes.insert(QStringLiteral("txtCaseNum"), QStringLiteral(" C-1 "));
  g.boxes.insert(QStringLiteral("txtEndoscopist"), QStringLiteral("DR. ANA SANTOS"));
  g.boxes.insert(QStringLiteral("txtTelNum"), QStringLiteral("555"));
  const sql::Params gastro = results::OlderResult(d.app, results::gastroForm()).saveValues(QStringLiteral("R-C"), g);
  ASSERT_EQ(gastro.size(), 27);
  // The older forms send a text with its spaces, unlike the colonoscopy record, which trims its
  // texts.
  EXPECT_EQ(gastro[1].toString(), " C-1 ");
  // No date was entered: the form sends today's.
  EXPECT_EQ(gastro[2].toDate(), QDate::currentDate());
  EXPECT_EQ(gastro[3].toString(), "item 0");
  EXPECT_EQ(gastro[16].toString(), "item 13");
  EXPECT_EQ(gastro[22].toString(), "DR. ANA SANTOS");
  EXPECT_EQ(gastro[23].toString(), "1001");
  EXPECT_EQ(gastro[26].toString(), "555");

  results::OlderEntries u;
  u.boxes.insert(QStringLiteral("txtOther"), QStringLiteral("CLO"));
  const sql::Params upper = results::OlderResult(d.app, results::upperGiForm()).saveValues(QStringLiteral("R-A"), u);
  ASSERT_EQ(upper.size(), 12);
  EXPECT_EQ(upper[8].toString(), "CLO");
  EXPECT_EQ(upper[11].toString(), "1001");

  results::OlderEntries b;
  // Only one group is given. It is packed as 0|1|0 at position 8, and the groups left out are
  // still sent as a full row of zeros rather than as an empty text.
  b.groups.insert(QStringLiteral("chkBronx"), {false, true, false});
  b.boxes.insert(QStringLiteral("txtProcedure"), QStringLiteral("EXAM B"));
  const sql::Params broncho = results::OlderResult(d.app, results::bronchoForm()).saveValues(QStringLiteral("R-B"), b);
  ASSERT_EQ(broncho.size(), 23);
  EXPECT_EQ(broncho[2].toString(), "");
  EXPECT_EQ(broncho[4].toString(), "1");  // no anesthesia chosen: general
  EXPECT_EQ(broncho[5].toString(), "0|0|0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(broncho[8].toString(), "0|1|0");
  EXPECT_EQ(broncho[14].toString(), "0|0|0|0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(broncho[22].toString(), "EXAM B");
  // A 0 that was chosen has to be told apart from no choice, which is sent as 1.
  b.anesthesia = 0;
  EXPECT_EQ(results::OlderResult(d.app, results::bronchoForm()).saveValues(QStringLiteral("R-B"), b)[4].toString(), "0");
}

// The size passed in decides the length of the result, not the text. "1" with size 3 is filled up
// with false to true, false, false; five ones with size 3 are cut to three; an empty text gives
// all false.
TEST(ResultBuilders, CheckGroupsReadShortLongAndEmptyTexts) {
  struct Case {
    const char* text;
    int size;
    QVector<bool> boxes;
  };
  const Case cases[] = {{"0|1|0", 3, {false, true, false}},
                        {"1", 3, {true, false, false}},
                        {"1|1|1|1|1", 3, {true, true, true}},
                        {"", 4, {false, false, false, false}},
                        {"0|0|0|0|0|0|0|0|0|0|0|0", 12, QVector<bool>(12, false)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(results::UnpackCheckGroup(QString::fromLatin1(c.text), c.size), c.boxes);
  }
  // Packing writes one digit for each box with bars only between them, the form that unpacking
  // reads in the last case above.
  EXPECT_EQ(results::PackCheckGroup(QVector<bool>(12, false)), "0|0|0|0|0|0|0|0|0|0|0|0");
}

// Here the values pass through the database: what load gives back is compared with what was
// entered, and with the defaults for what was not.
TEST(ResultBuilders, OlderFormsReadBackWhatTheySavedAndTheGastroKeepsItsEndoscopist) {
  ResultDesk d;
  results::OlderResult gastro(d.app, results::gastroForm());
  results::OlderEntries g;
  for (int i = 0; i < 14; ++i) g.boxes.insert(QStringLiteral("txtResult_%1").arg(i), QStringLiteral("item %1").arg(i));
  g.boxes.insert(QStringLiteral("txtEndoscopistID"), QStringLiteral("D02"));
  g.boxes.insert(QStringLiteral("txtEndoscopist"), QStringLiteral("DR. ANA SANTOS"));
  g.boxes.insert(QStringLiteral("txtProcedure"), QStringLiteral("   "));
  gastro.save(QStringLiteral("R-C"), g);
  const auto back = gastro.load(QStringLiteral("R-C"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->boxes.value(QStringLiteral("txtResult_13")), "item 13");
  EXPECT_EQ(back->boxes.value(QStringLiteral("txtEndoscopist")), "DR. ANA SANTOS");
  EXPECT_FALSE(back->boxes.contains(QStringLiteral("txtProcedure")));  // a blank name keeps the exam shown

  results::OlderResult broncho(d.app, results::bronchoForm());
  results::OlderEntries b;
  b.groups.insert(QStringLiteral("chkCarina"), {true, false, false, false, true});
  broncho.save(QStringLiteral("R-B"), b);
  const auto bb = broncho.load(QStringLiteral("R-B"));
  EXPECT_EQ(bb->anesthesia, 1);
  EXPECT_EQ(bb->groups.value(QStringLiteral("chkCarina")), (QVector<bool>{true, false, false, false, true}));
  // This group was never entered, yet it comes back at its full size of twelve, so a reader can
  // use its boxes without checking the length first.
  EXPECT_EQ(bb->groups.value(QStringLiteral("chkOthers")), QVector<bool>(12, false));
  // A request without a saved result makes load return nothing, whereas saving to an unknown
  // request throws.
  EXPECT_FALSE(broncho.load(QStringLiteral("R-A")));
  EXPECT_THROW(broncho.save(QStringLiteral("NONE"), b), results::ResultRefused);
}

TEST(ResultBuilders, AFailingPhotoStatementStoresNothingAndLeavesNoTransaction) {
  ResultDesk d;
  // Without the column the table cannot take a photo, so the save ends in an SqlError. The text
  // entered with it must then not be stored either.
  d.db.exec(QStringLiteral("ALTER TABLE CLINICAL_AREA..tbEndoResult DROP COLUMN Photo"));
  results::ResultRecord record(d.app, results::colonoscopyDescription());
  ResultEntries e;
  e.examDate = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
  e.texts.insert(QStringLiteral("txtFinding"), QStringLiteral("polyp"));
  // The picture is a real file. A missing one would end in PhotoRefused, as in the next test, and
  // the failing statement would not be what is tested.
  e.photoPaths.insert(0, d.picture(QStringLiteral("a.png"), "PNG"));
  EXPECT_THROW(record.save(QStringLiteral("R-D"), e), sql::SqlError);
  EXPECT_FALSE(d.result(QStringLiteral("R-D")));
  // A transaction left open would take in the later statements on this connection, and a rollback
  // would lose them too.
  EXPECT_EQ(d.conn().transactionDepth(), 0);
  EXPECT_EQ(d.row(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = 'R-D'"))
                ->text(QStringLiteral("RequestStatus")),
            "");
}

TEST(ResultBuilders, AGoneFileOrUnknownRequestStoresNothing) {
  ResultDesk d;
  results::ResultRecord record(d.app, results::colonoscopyDescription());
  ResultEntries e;
  e.texts.insert(QStringLiteral("txtFinding"), QStringLiteral("polyp"));
  e.photoPaths.insert(0, d.files.path() + QStringLiteral("/gone.jpg"));
  EXPECT_THROW(record.save(QStringLiteral("R-D"), e), results::PhotoRefused);
  // The bad path is removed so that the next two refusals can only come from the request number.
  e.photoPaths.clear();
  EXPECT_THROW(record.save(QStringLiteral("NONE"), e), results::ResultRefused);
  EXPECT_THROW(record.save(QString(), e), results::ResultRefused);
  // The query has no condition: after all three attempts the table must be empty, not just lack a
  // row for R-D.
  EXPECT_FALSE(d.row(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoResult")));
}

// A text longer than its column is refused under the box's caption before
// anything is written: PostgreSQL would fail with its own words, SQLite
// would keep all of it. A saved result is left as it was.
TEST(ResultBuilders, OlderFormsRefuseATextTooLongForItsColumnByTheBoxsCaption) {
  struct Case {
    const results::OlderResultForm& form;
    const char* request;
    const char* box;
    const char* message;
  };
  // The same box can have another caption on another form: txtCaseNum is "Case No." on the upper
  // GI form and "Case Number" on the other two. The message has to use the caption of the form
  // being saved.
  const Case cases[] = {
      {results::upperGiForm(), "R-A", "txtCaseNum", "Case No. is too long: it holds at most 50 characters."},
      {results::gastroForm(), "R-C", "txtCaseNum", "Case Number is too long: it holds at most 50 characters."},
      {results::bronchoForm(), "R-B", "txtCaseNum", "Case Number is too long: it holds at most 50 characters."},
      {results::gastroForm(), "R-C", "txtRefName", "Referred by is too long: it holds at most 200 characters."},
      {results::bronchoForm(), "R-B", "txtNurse", "Nurse is too long: it holds at most 200 characters."},
      {results::upperGiForm(), "R-A", "txtEndoscopistID", "Endoscopist code is too long: it holds at most 20 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form.form.toStdString() + " " + c.box);
    // A new desk for each case, because R-C and R-B come up twice and must not start with the
    // result of an earlier case.
    ResultDesk d;
    results::OlderResult result(d.app, c.form);
    results::OlderEntries first;
    first.boxes.insert(QStringLiteral("txtCaseNum"), QStringLiteral("C-1"));
    result.save(QString::fromLatin1(c.request), first);
    results::OlderEntries longer = first;
    // 300 characters are over every limit in the table (20, 50 and 200), so one length serves all
    // the cases. Only the box under test changes; the rest is as in the first save.
    longer.boxes.insert(QString::fromLatin1(c.box), QString(300, QLatin1Char('7')));
    try {
      result.save(QString::fromLatin1(c.request), longer);
      // ADD_FAILURE notes the failure and goes on, so the stored row is still checked below.
      ADD_FAILURE() << "saved";
    } catch (const sql::SqlError& e) {
      EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(d.result(QString::fromLatin1(c.request))->text(QStringLiteral("Casenum")), "C-1");
    EXPECT_EQ(d.conn().transactionDepth(), 0);
  }
}
