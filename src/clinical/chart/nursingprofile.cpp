/*
 * Loads a patient's nursing profile into a ProfileState and saves such a state again. A load reads
 * three rows, ticks the coded boxes through CheckGroup::set, which holds each group to its table's
 * limit, and copies the free texts. A save checks the lengths of the texts first, then hands the
 * lists built by allergyArgs and profileArgs to two stored procedures inside one runSave. The code
 * tables are built once and shared by the groups that point at them.
 */
#include "clinical/chart/nursingprofile.h"

#include "core/appstate.h"
#include "platform/sql/columnlimits.h"
#include "platform/sql/connection.h"
#include "platform/sql/save.h"

namespace chart {

namespace {

// Codes that are simply box positions counted from 1: numbered(3) gives "1", "2", "3".
QStringList numbered(int n) {
  QStringList codes;
  for (int i = 1; i <= n; ++i) codes << QString::number(i);
  return codes;
}

const QString kFive = QStringLiteral("Choose only Five");
const QString kFour = QStringLiteral("Choose only Four");

}  // namespace

// The code is trimmed first, so "M1 " still finds box 7 of the allergies; the comparison is
// case-sensitive. The -1 for an empty or unknown code is ignored by CheckGroup::set, so a blank
// column ticks nothing.
int CodeTable::indexOf(const QString& code) const {
  const QString c = code.trimmed();
  return c.isEmpty() ? -1 : int(codes.indexOf(c));
}

// The table is a function-local static, so the pointer a CheckGroup keeps to it stays valid.
// Captions and codes pair up by position and must change together. The limit of five matches the
// five codes allergyArgs sends.
const CodeTable& allergyTable() {
  static const CodeTable t{
      {QStringLiteral("Fish (tuna)"), QStringLiteral("Eggs"), QStringLiteral("Shrimps"), QStringLiteral("Crabs"), QStringLiteral("Chicken"),
       QStringLiteral("Salted Fish"), QStringLiteral("Anchovy Sauce"), QStringLiteral("Penicillin"), QStringLiteral("Aspirin"),
       QStringLiteral("Urobison (IVP)"), QStringLiteral("Pollens"), QStringLiteral("House Dust")},
      {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6"),
       QStringLiteral("F7"), QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"), QStringLiteral("O1"), QStringLiteral("O2")},
      5,
      kFive};
  return t;
}

// The stored code is the caption's position, so a caption inserted in the middle would change the
// meaning of profiles already saved; a new one belongs at the end, with the count passed to
// numbered raised. The limit of four matches the columns PH1 to PH4.
const CodeTable& pastHistoryTable() {
  static const CodeTable t{
      {QStringLiteral("Measles"), QStringLiteral("Whooping Cough"), QStringLiteral("Mumps"), QStringLiteral("Chicken Pox"),
       QStringLiteral("Tonsilitis"), QStringLiteral("Scarlet Fever"), QStringLiteral("Diptheria"), QStringLiteral("Rhuematic Fever"),
       QStringLiteral("Typhoid Fever"), QStringLiteral("Malaria"), QStringLiteral("Pleurisy"), QStringLiteral("Asthma"),
       QStringLiteral("Influenza"), QStringLiteral("Arthritis"), QStringLiteral("Amebiasis"), QStringLiteral("Lues"),
       QStringLiteral("Gonorhea"), QStringLiteral("Cyphilis")},
      numbered(18),
      4,
      kFour};
  return t;
}

// Numbers mean something only within their own table: "5" is Diabetes here but Tonsilitis in the
// past history.
const CodeTable& familyHistoryTable() {
  static const CodeTable t{
      {QStringLiteral("Cancer"), QStringLiteral("Tuberculosis"), QStringLiteral("Kidney Disease"), QStringLiteral("Heart Disease"),
       QStringLiteral("Diabetes"), QStringLiteral("Henophilia"), QStringLiteral("Arthritis"), QStringLiteral("Nervous")},
      numbered(8),
      4,
      kFour};
  return t;
}

const CodeTable& socialHistoryTable() {
  // Three boxes and three columns: no limit is needed.
  static const CodeTable t{
      {QStringLiteral("Smoking"), QStringLiteral("Alcohol Intake"), QStringLiteral("Use/Abuse of Prohibited Drugs")}, numbered(3), 0, {}};
  return t;
}

QString CheckGroup::set(int i, bool ticked) {
  // An index outside the group and a box already in the wanted state both end here without a
  // refusal. A code read twice, once from the patient master and once from the allergy row,
  // therefore counts once towards the limit.
  if (i < 0 || i >= int(m_ticked.size()) || m_ticked[size_t(i)] == ticked) return QString();
  // The box is ticked before counting, so the count includes it: with a limit of 5, a sixth tick
  // counts 6 and is taken back. Unticking is never refused, and a limit of 0 skips the test.
  m_ticked[size_t(i)] = ticked;
  if (ticked && m_table->limit > 0 && count() > m_table->limit) {
    m_ticked[size_t(i)] = false;
    return m_table->refusal;
  }
  return QString();
}

int CheckGroup::count() const { return int(std::count(m_ticked.begin(), m_ticked.end(), true)); }

// Exactly n entries come back, so the arguments after them keep their places. With F3 and M1
// ticked, codes(5) gives F3, M1 and three empty strings; ticked boxes past the nth are left out.
QStringList CheckGroup::codes(int n) const {
  QStringList out;
  for (size_t i = 0; i < m_ticked.size() && out.size() < n; ++i)
    if (m_ticked[i]) out << m_table->codes.at(qsizetype(i));
  while (out.size() < n) out << QString();
  return out;
}

// The order of reading decides which allergies win. The master's five are ticked first and the
// allergy row's join the same group, so when the master already fills the limit, a different code
// from the row is refused and its message is added to refusals. A missing row is no error: its
// boxes and texts just stay empty.
ProfileState NursingProfile::load(const QString& hospNum, const QString& idNum) {
  sql::Connection& c = m_app.db();
  const auto master = c.first(
      QStringLiteral("SELECT Allergy1, Allergy2, Allergy3, Allergy4, Allergy5 FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hospNum});
  const auto profile = c.first(QStringLiteral("SELECT * FROM STATION..tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"), {hospNum, idNum});
  const auto allergies = c.first(QStringLiteral("SELECT * FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?"), {hospNum});

  ProfileState s;
  // A refusal is collected and the load goes on, so one code too many does not stop the remaining
  // columns from being read.
  const auto tick = [&s](CheckGroup& g, const QString& code) {
    const QString refusal = g.set(g.table().indexOf(code), true);
    if (!refusal.isEmpty()) s.refusals << refusal;
  };
  if (master)
    for (int k = 1; k <= 5; ++k) tick(s.allergies, master->text(QStringLiteral("Allergy%1").arg(k)));

  ProfileTexts& t = s.texts;
  if (profile) {
    const sql::Record& p = *profile;
    for (int k = 1; k <= 4; ++k) tick(s.pastHistory, p.text(QStringLiteral("PH%1").arg(k)));
    for (int k = 1; k <= 4; ++k) tick(s.familyHistory, p.text(QStringLiteral("FH%1").arg(k)));
    for (int k = 1; k <= 3; ++k) tick(s.socialHistory, p.text(QStringLiteral("PSH%1").arg(k)));
    t.briefHistory = p.text(QStringLiteral("briefhistory"));
    t.skin = p.text(QStringLiteral("PEskin"));
    t.headNeck = p.text(QStringLiteral("PEheadneck"));
    t.thorax = p.text(QStringLiteral("PEthorax"));
    t.abdomen = p.text(QStringLiteral("PEabdomen"));
    t.extremeties = p.text(QStringLiteral("PEextremeties"));
    t.lympNodes = p.text(QStringLiteral("PElympnodes"));
    t.genitalia = p.text(QStringLiteral("PEgenitalia"));
    t.rectal = p.text(QStringLiteral("PErectal"));
    t.neurological = p.text(QStringLiteral("PEneurological"));
    // The save writes these two back: shown as stored, a save keeps them.
    t.fmOthers = p.text(QStringLiteral("FMOthers"));
    t.otherPE = p.text(QStringLiteral("OtherPE"));
  }
  if (allergies) {
    const sql::Record& a = *allergies;
    for (int k = 1; k <= 12; ++k) tick(s.allergies, a.text(QStringLiteral("AllergyID%1").arg(k)));
    // These are kept as raw text whether or not their box could be ticked above. AllergyID6 goes
    // to index 0 and AllergyID12 to index 6, which fills the array of seven.
    for (int k = 6; k <= 12; ++k) s.moreAllergies[size_t(k - 6)] = a.text(QStringLiteral("AllergyID%1").arg(k));
    t.allergyOthers = a.text(QStringLiteral("Others"));
  }
  return s;
}

// Fourteen values by position: the hospital number, five ticked codes, the free text, then the
// seven carried allergies. The free text sits between the two runs of codes.
QVariantList NursingProfile::allergyArgs(const QString& hospNum, const ProfileState& s) {
  QVariantList a{hospNum};
  for (const QString& code : s.allergies.codes(5)) a << code;
  a << s.texts.allergyOthers;
  for (const QString& code : s.moreAllergies) a << code;
  return a;
}

// Twenty-seven values by position: two numbers and ten texts, then four past, three social and
// four family codes, then the time, the user and the two remaining texts. Social history comes
// before family history here, unlike in ProfileState.
QVariantList NursingProfile::profileArgs(const QString& hospNum, const QString& idNum, const ProfileState& s, const QDateTime& when,
                                         const QString& user) {
  const ProfileTexts& t = s.texts;
  QVariantList a{hospNum,   idNum,         t.briefHistory, t.skin,      t.headNeck, t.thorax,
                 t.abdomen, t.extremeties, t.lympNodes,    t.genitalia, t.rectal,   t.neurological};
  for (const QString& code : s.pastHistory.codes(4)) a << code;
  for (const QString& code : s.socialHistory.codes(3)) a << code;
  for (const QString& code : s.familyHistory.codes(4)) a << code;
  a << when << user << t.fmOthers << t.otherPE;
  return a;
}

void NursingProfile::save(const ProfileState& s, const QString& hospNum, const QString& idNum) {
  sql::Connection& c = m_app.db();
  const ProfileTexts& t = s.texts;
  // Both length checks stand before runSave, so a refused text ends the save before either
  // procedure is called.
  sql::refuseTooLong(c, QStringLiteral("PATIENT_DATA..tbMasterAllergies"),
                     std::vector<sql::CaptionedValue>{{QStringLiteral("Others"), t.allergyOthers, QStringLiteral("Other Allergies")}});
  sql::refuseTooLong(c, QStringLiteral("STATION..tbNurseProfile"),
                     std::vector<sql::CaptionedValue>{{QStringLiteral("briefhistory"), t.briefHistory, QStringLiteral("Brief History")},
                                                      {QStringLiteral("PEskin"), t.skin, QStringLiteral("Skin")},
                                                      {QStringLiteral("PEheadneck"), t.headNeck, QStringLiteral("Head/Neck")},
                                                      {QStringLiteral("PEthorax"), t.thorax, QStringLiteral("Thorax")},
                                                      {QStringLiteral("PEabdomen"), t.abdomen, QStringLiteral("Abdomen")},
                                                      {QStringLiteral("PEextremeties"), t.extremeties, QStringLiteral("Extremeties")},
                                                      {QStringLiteral("PElympnodes"), t.lympNodes, QStringLiteral("Lymp Nodes")},
                                                      {QStringLiteral("PEgenitalia"), t.genitalia, QStringLiteral("Genitalia")},
                                                      {QStringLiteral("PErectal"), t.rectal, QStringLiteral("Rectal")},
                                                      {QStringLiteral("PEneurological"), t.neurological, QStringLiteral("Neurological")},
                                                      {QStringLiteral("FMOthers"), t.fmOthers, QStringLiteral("Family History (others)")},
                                                      {QStringLiteral("OtherPE"), t.otherPE, QStringLiteral("Other Findings")}});
  sql::runSave(c, [&](sql::Save& save) {
    save.call(QStringLiteral("HEMODIALYSIS..Nurse_Save_Allergy"), allergyArgs(hospNum, s));
    // The time comes from the save itself, not from the caller. CurrentUser is dereferenced here,
    // so a user must be logged in.
    save.call(QStringLiteral("HEMODIALYSIS..Nurse_Save_Profile"), profileArgs(hospNum, idNum, s, save.now(), m_app.CurrentUser->UserID()));
  });
}

}  // namespace chart
