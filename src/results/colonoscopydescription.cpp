/*
 * Describes the colonoscopy result form as data: its boxes, doctors, yes/no answers, photo, and
 * the procedure that saves it. Each entry ties a control to a result column and to a position
 * among the save procedure's values. The description is built once and handed out by reference,
 * and a list gathers it with the other newer forms.
 */
#include "results/descriptionparts.h"

namespace results {

using namespace parts;

// The first text of each pair is the caption, the second the stored value: choosing Yes gives "Y",
// No gives "N".
ChoiceDef yesNoChoice(const QString& group, const QString& caption, const QString& column, int savePosition, const QString& frame,
                      int page) {
  return {group, caption, column, savePosition, {{QStringLiteral("Yes"), QStringLiteral("Y")}, {QStringLiteral("No"), QStringLiteral("N")}},
          frame, page};
}

const ResultFormDescription& colonoscopyDescription() {
  // The lambda runs on the first call only. Later calls return the same object, so references and
  // pointers to it stay valid while the program runs.
  static const ResultFormDescription d = [] {
    ResultFormDescription r;
    r.form = QStringLiteral("frmColonoscopy");
    r.caption = QStringLiteral("Colonoscopy Result Entry");
    r.header = newerPatientBlock();
    r.pages = {QStringLiteral("Screen 1"), QStringLiteral("Screen 2")};
    // The sections take save positions 3 to 20 and 26, in screen order rather than position order.
    // The numbered boxes count from 0 but their columns from 1: txtResult_5 fills result6 at
    // position 14, which is always the box number plus 9. Recommendations go to the diagnosis
    // column. The last argument of section is the page, 0 for the first screen and 1 for the
    // second.
    r.sections = {
        examBox("txtTech", "TECH", "TECH", 26, AsTyped),
        examBox("txtAnesthesia", "Anesthesia", "Anesthesia", 6),
        examBox("txtMedication", "Medications", "Medications", 3),
        examBox("txtInstrument", "Instrument", "instrument", 5),
        examBox("txtIndication", "Indication / History", "Indication", 4),
        section("txtFinding", "Findings", "Findings", 19, 0),
        section("txtPreDiagnosis", "Pre-Colonoscopic Diagnosis", "PreDiagnosis", 7, 0),
        section("txtPostDiagnosis", "Post-Colonoscopic Diagnosis", "PostDiagnosis", 8, 0),
        section("txtResult_0", "Anus/Rectum", "Result1", 9, 0),
        section("txtResult_1", "Sigmoid", "Result2", 10, 0),
        section("txtResult_2", "Descending Colon", "result3", 11, 0),
        section("txtResult_3", "Transverse Colon", "result4", 12, 0),
        section("txtResult_4", "Ascending Colon", "result5", 13, 0),
        section("txtResult_5", "Cecum", "result6", 14, 1),
        section("txtResult_6", "Therapeutic Intervention", "result7", 15, 1),
        section("txtResult_7", "Depth/Anatomic Extent", "result8", 16, 1),
        section("txtResult_8", "Limitations Of Examination", "result9", 17, 1),
        section("txtResult_9", "Complications", "result10", 18, 1),
        section("txtRecommendation", "RECOMMENDATIONS", "diagnosis", 20, 1),
    };
    // The doctors take positions 21 to 24, but not in slot order: slot 0 saves at 23 and slot 2 at
    // 21. Reordering the list must not renumber them.
    r.doctors = {doctor(0, "Endoscopost", "cmdEndoscopist", "EndoscopistID", "Endoscopist", 23),
                 doctor(1, "Assistant", "cmdAssistant", "AssistantID", "Assistant", 24),
                 doctor(2, "Colonoscopist", "cmdColonoscopist", "colonoscopistID", "colonoscopist", 21),
                 doctor(3, "Anesthesiologist", "cmdAnesthesiologist", "AnesthesiologistID", "Anesthesiologist", 22)};
    // Both questions name this same frame, so the text is kept once to keep them together.
    const QString answers = QStringLiteral("Biopsy Taken/ Rectal Smear");
    r.answers = {yesNoChoice(QStringLiteral("optBiopsy"), QStringLiteral("Biopsy Taken"), QStringLiteral("Biopsy"), 27, answers, 1),
                 yesNoChoice(QStringLiteral("optRectal"), QStringLiteral("Rectal Smear"), QStringLiteral("rectal"), 28, answers, 1)};
    // Slot 0 sits on the first page beside the section whose column is "Findings"; that name must
    // match the section's column.
    r.photos = {photo(0, 0, "Findings")};
    r.doctorNamesEditable = true;
    r.saveProcedure = QStringLiteral("Clinical_Area..sp_Save_Endo_Result");
    // Must cover the highest position in use. Date 2, sections 3 to 20 and 26, doctors 21 to 24,
    // user 25 and answers 27 and 28 each have their own; position 1 is assigned by none of these
    // entries. A new control needs a free position and perhaps a higher count.
    r.valueCount = 28;
    r.datePosition = 2;
    r.dateColumn = QStringLiteral("ResultDate");
    r.userPosition = 25;
    r.reportFile = QStringLiteral("Colonoscopy.RPT");
    r.reportTitle = QStringLiteral("Colonoscopy Report");
    return r;
  }();
  return d;
}

// Holds addresses, not copies, so callers must not delete them.
std::vector<const ResultFormDescription*> newerResultForms() {
  return {&colonoscopyDescription(), &ercpDescription(), &upperGastroDescription(), &sigmoidoscopyDescription(), &endoscopyDescription()};
}

}  // namespace results
