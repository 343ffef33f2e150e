// The older-design forms as tables: what each sends to its save procedure,
// value 1 first, and which column fills which box when it opens.
#include "results/olderresult.h"

namespace results {

namespace {

// The name stays empty because saveValues fills this place with the trimmed request number.
OlderSaveValue key() { return {OlderSaveValue::Key, QString()}; }
// The name must be the exact key used in OlderEntries::boxes: saveValues looks it up there and
// sends an empty text, without an error, when nothing is stored under it.
OlderSaveValue box(const QString& name) { return {OlderSaveValue::Box, name}; }
OlderSaveValue user() { return {OlderSaveValue::User, QString()}; }
// The name must also stand in the form's groups table, where saveValues finds the size. If it were
// missing there, the size would stay 0 and an empty text would be sent instead of the ticks.
OlderSaveValue group(const char* name) { return {OlderSaveValue::Group, QString::fromLatin1(name)}; }
// The position of -1 is not used, since load reads by position only when the column name is empty.
OlderReadValue column(const QString& b, const char* c, bool onlyIfNotBlank = false) {
  return {b, QString::fromLatin1(c), -1, onlyIfNotBlank};
}
// The column is one of CLINICAL_AREA..tbEndoResult, against which save checks the length, so it
// can differ from the name under which the read procedure returns the same value.
BoundedBox bounded(const char* b, const char* column, const char* caption) {
  return {QString::fromLatin1(b), QString::fromLatin1(column), QString::fromLatin1(caption)};
}

}  // namespace

// Sends 27 values: key, case number and date, the 14 numbered boxes as values 4 to 17, six text
// boxes as 18 to 23, the user as 24 and three more boxes as 25 to 27. The static local is built on
// the first call and lives until the program ends, which matters because OlderResult keeps only a
// reference to the form.
const OlderResultForm& gastroForm() {
  static const OlderResultForm f = [] {
    OlderResultForm r;
    r.form = QStringLiteral("frmGastro");
    r.saveProcedure = QStringLiteral("CLINICAL_AREA..sp_Endo_SaveColonResult");
    r.readProcedure = QStringLiteral("CLINICAL_AREA..sp_Endo_PrintResult");
    r.reportFile = QStringLiteral("ResultColon.RPT");
    r.examBox = QStringLiteral("txtProcedure");
    r.save = {key(), box(QStringLiteral("txtCaseNum")), {OlderSaveValue::Today, QString()}};
    for (int i = 0; i < 14; ++i) r.save.push_back(box(olderResultBox(i)));
    for (const char* b : {"txtOperativeFindings", "txtPostOP", "txtRemarks", "rtfHistopath", "txtEndoscopistID", "txtEndoscopist"})
      r.save.push_back(box(QString::fromLatin1(b)));
    r.save.push_back(user());
    for (const char* b : {"txtProcedure", "txtRefName", "txtTelNum"}) r.save.push_back(box(QString::fromLatin1(b)));
    // These boxes are read by place, not by name: box 0 from position 4, the fifth column, up to
    // box 13 from position 17. A column added or moved ahead of them in the read procedure's row
    // would put texts into the wrong boxes.
    for (int i = 0; i < 14; ++i) r.read.push_back({olderResultBox(i), QString(), i + 4, false});
    r.read.push_back(column(QStringLiteral("txtCaseNum"), "Casenum"));
    r.read.push_back(column(QStringLiteral("txtRefName"), "Refby"));
    r.read.push_back(column(QStringLiteral("txtTelNum"), "reftelnum"));
    r.read.push_back(column(QStringLiteral("txtOperativeFindings"), "Operativefindings"));
    r.read.push_back(column(QStringLiteral("txtPostOP"), "diagnosis"));
    r.read.push_back(column(QStringLiteral("txtRemarks"), "Remarks"));
    r.read.push_back(column(QStringLiteral("rtfHistopath"), "Histopath"));
    // Read back, so saving the result again keeps its endoscopist.
    r.read.push_back(column(QStringLiteral("txtEndoscopistID"), "EndoscopistID"));
    r.read.push_back(column(QStringLiteral("txtEndoscopist"), "Endoscopist"));
    // With true, a blank name in the row leaves txtProcedure out of the loaded entries.
    r.read.push_back(column(QStringLiteral("txtProcedure"), "procname", true));
    r.bounded = {bounded("txtCaseNum", "Casenum", "Case Number"),         bounded("txtRefName", "Refby", "Referred by"),
                 bounded("txtTelNum", "reftelnum", "Tel. Num."),          bounded("txtEndoscopistID", "EndoscopistID", "Endoscopist code"),
                 bounded("txtEndoscopist", "Endoscopist", "Endoscopist"), bounded("txtProcedure", "ProcedureName", "Procedure")};
    return r;
  }();
  return f;
}

// Sends 12 values: the key, ten boxes and the user. With no tick groups and no anesthesia column,
// load leaves the groups empty and anesthesia at -1. No exam box is named, so text in any of the
// ten boxes is enough for save to accept the result as typed.
const OlderResultForm& upperGiForm() {
  static const OlderResultForm f = [] {
    OlderResultForm r;
    r.form = QStringLiteral("frmUpperGas");
    r.saveProcedure = QStringLiteral("CLINICAL_AREA..spEndo_SaveResult");
    r.readProcedure = QStringLiteral("CLINICAL_AREA..spEndo_RetrieveResult");
    r.reportFile = QStringLiteral("EndoResult.RPT");
    const std::pair<const char*, const char*> boxes[] = {
        {"txtCaseNum", "Casenum"},        {"txtIndication", "Indication"}, {"txtPreImpression", "PreImpression"},
        {"txtFindings", "Findings"},      {"txtImpression", "Impression"}, {"txtSuggestion", "Suggestion"},
        {"txtBiopsy", "Biopsy"},          {"txtOther", "Others"},          {"txtEndoscopistID", "EndoscopistID"},
        {"txtEndoscopist", "Endoscopist"}};
    r.save.push_back(key());
    // One table feeds both lists, so a box is saved and read back together. Its order is the
    // procedure's: txtCaseNum is value 2 and txtEndoscopist value 11, and a pair inserted between
    // them would move each later value, the user included.
    for (const auto& [b, c] : boxes) {
      r.save.push_back(box(QString::fromLatin1(b)));
      r.read.push_back(column(QString::fromLatin1(b), c));
    }
    r.save.push_back(user());
    r.bounded = {bounded("txtCaseNum", "Casenum", "Case No."), bounded("txtEndoscopistID", "EndoscopistID", "Endoscopist code"),
                 bounded("txtEndoscopist", "Endoscopist", "Endoscopist")};
    return r;
  }();
  return f;
}

// Sends 23 values, with each tick group packed into a single one.
const OlderResultForm& bronchoForm() {
  static const OlderResultForm f = [] {
    OlderResultForm r;
    r.form = QStringLiteral("frmBronchospy");
    r.saveProcedure = QStringLiteral("CLINICAL_AREA..sp_Endo_SaveBroncho");
    r.readProcedure = QStringLiteral("CLINICAL_AREA..sp_Endo_PrintResult");
    r.reportFile = QStringLiteral("ResultBronchoscopy.RPT");
    r.examBox = QStringLiteral("txtProcedure");
    // The number is how many ticks are both read and written: chkBronx with only its middle box
    // ticked is stored as "0|1|0". Lowering a size would drop the stored ticks beyond it at the
    // next save.
    r.groups = {
        {QStringLiteral("chkBronchus"), 11, QStringLiteral("result3")},  {QStringLiteral("chkTumor"), 6, QStringLiteral("result4")},
        {QStringLiteral("chkCarina"), 5, QStringLiteral("result5")},     {QStringLiteral("chkBronx"), 3, QStringLiteral("result6")},
        {QStringLiteral("chkSecretions"), 4, QStringLiteral("result7")}, {QStringLiteral("chkOthers"), 12, QStringLiteral("result12")}};
    r.anesthesiaColumn = QStringLiteral("Result2");
    // Positional, values 1 to 15: the empty text holds place 3, box 0 is value 4, the anesthesia
    // choice 5, five groups are 6 to 10, boxes 1 to 4 are 11 to 14, and chkOthers is 15.
    r.save = {key(),
              box(QStringLiteral("txtCaseNum")),
              {OlderSaveValue::Empty, QString()},
              box(olderResultBox(0)),
              {OlderSaveValue::Anesthesia, QString()},
              group("chkBronchus"),
              group("chkTumor"),
              group("chkCarina"),
              group("chkBronx"),
              group("chkSecretions"),
              box(olderResultBox(1)),
              box(olderResultBox(2)),
              box(olderResultBox(3)),
              box(olderResultBox(4)),
              group("chkOthers")};
    // Values 16 to 23, following directly on chkOthers.
    for (const char* b : {"txtFindings", "txtRemarks", "txtEndoscopistID", "txtEndoscopist", "txtAnesthesiologistID", "txtAnesthesiologist",
                          "txtNurse", "txtProcedure"})
      r.save.push_back(box(QString::fromLatin1(b)));
    // Box and column numbers do not run in step: box 0 is in Result1 but box 1 in result8, because
    // Result2 holds the anesthesia choice and result3 to result7 hold five of the tick groups. The
    // sixth, chkOthers, is in result12.
    const std::pair<int, const char*> items[] = {{0, "Result1"}, {1, "result8"}, {2, "result9"}, {3, "result10"}, {4, "result11"}};
    for (const auto& [i, c] : items) r.read.push_back(column(olderResultBox(i), c));
    for (const auto& [b, c] : std::initializer_list<std::pair<const char*, const char*>>{
             {"txtCaseNum", "Casenum"}, {"txtRemarks", "Remarks"}, {"txtFindings", "Findings"}})
      r.read.push_back(column(QString::fromLatin1(b), c));
    r.read.push_back(column(QStringLiteral("txtProcedure"), "Procedurename", true));
    for (const auto& [b, c] : std::initializer_list<std::pair<const char*, const char*>>{{"txtEndoscopistID", "EndoscopistID"},
                                                                                         {"txtEndoscopist", "Endoscopist"},
                                                                                         {"txtAnesthesiologistID", "AnesthesiologistID"},
                                                                                         {"txtAnesthesiologist", "Anesthesiologist"},
                                                                                         {"txtNurse", "nurse"}})
      r.read.push_back(column(QString::fromLatin1(b), c));
    r.bounded = {bounded("txtCaseNum", "Casenum", "Case Number"),
                 bounded("txtEndoscopistID", "EndoscopistID", "Endoscopist code"),
                 bounded("txtEndoscopist", "Endoscopist", "Endoscopist"),
                 bounded("txtAnesthesiologistID", "AnesthesiologistID", "Anesthesiologist code"),
                 bounded("txtAnesthesiologist", "Anesthesiologist", "Anesthesiologist"),
                 bounded("txtNurse", "nurse", "Nurse"),
                 bounded("txtProcedure", "ProcedureName", "Procedure")};
    return r;
  }();
  return f;
}

}  // namespace results
