/*
 * Describes one result form as data: its boxes, doctor slots, answer group and photo, and the
 * position each value takes in the save procedure's list. The description is built on the first
 * call and shared by every later one. Code that saves by position relies on these numbers, so they
 * must match the procedure's parameters.
 */
#include "results/descriptionparts.h"

namespace results {

using namespace parts;

// One page, no exam code box; the endoscopist and the anesthesiologist are
// shown, the H. pylori test kept as "P", "N" or "X".
const ResultFormDescription& upperGastroDescription() {
  // The static lives until the program ends, which ResultRecord needs because it keeps only a
  // reference to its description.
  static const ResultFormDescription d = [] {
    ResultFormDescription r;
    r.form = QStringLiteral("frmUpperGastro_QMTR");
    r.caption = QStringLiteral("Upper Gastrointestinal Result Entry");
    r.header = withoutExamCode();
    r.columns = 3;
    // List order is not value order: txtPreDiagnosis stands ninth but fills value 6. A box must
    // keep its number when the list is rearranged.
    r.sections = {
        examBox("txtMedication", "Medications", "Medications", 3),
        examBox("txtIndication", "Indication / History", "Indication", 4),
        examBox("txtInstrument", "Instrument", "instrument", 5),
        examBox("txtTech", "TECH", "TECH", 19, AsTyped),
        section("txtResult_0", "Esophagus", "Result1", 8, 0),
        section("txtResult_1", "Stomach", "Result2", 9, 0),
        section("txtResult_2", "Doudenum - 1st Portion", "result3", 10, 0),
        section("txtResult_3", "Doudenum - 2nd Portion", "result4", 11, 0),
        section("txtPreDiagnosis", "Pre-Endoscopic Diagnosis", "PreDiagnosis", 6, 0),
        section("txtPostDiagnosis", "Post-Endoscopic Diagnosis", "PostDiagnosis", 7, 0),
        section("txtFinding", "Findings", "Findings", 12, 0),
        section("txtRecommendation", "Recommendations", "diagnosis", 13, 0),
    };
    // Hidden slots still own their positions, 17 and 14, so the four doctors fill 14 to 17 without
    // a gap.
    r.doctors = {doctor(0, "Endoscopist", "cmdEndoscopist", "EndoscopistID", "Endoscopist", 16),
                 doctor(1, "Assistant", "cmdAssistant", "AssistantID", "Assistant", 17, Hidden),
                 doctor(2, "Colonoscopist", "cmdColonoscopist", "colonoscopistID", "colonoscopist", 14, Hidden),
                 doctor(3, "Anesthesiologist", "cmdAnesthesiologist", "AnesthesiologistID", "Anesthesiologist", 15)};
    r.answers = {{QStringLiteral("pylori"),
                  QStringLiteral("H.pylori"),
                  QStringLiteral("pylori"),
                  20,
                  {{QStringLiteral("Positive"), QStringLiteral("P")},
                   {QStringLiteral("Negative"), QStringLiteral("N")},
                   {QStringLiteral("Not Done"), QStringLiteral("X")}},
                  QStringLiteral("H.pylori"),
                  0}};
    r.photos = {photo(0, 0)};
    r.doctorNamesEditable = true;
    r.timeShown = false;
    r.saveProcedure = QStringLiteral("Clinical_Area..sp_Save_Endo_Result_UpperGastro");
    // Must cover the highest position used, here 20 for the H. pylori answer; a further value
    // needs a new position and a higher count.
    r.valueCount = 20;
    r.datePosition = 2;
    r.dateColumn = QStringLiteral("ResultDate");
    r.userPosition = 18;
    r.reportFile = QStringLiteral("UpperGastro.RPT");
    r.reportTitle = QStringLiteral("Statistical Report");
    return r;
  }();
  return d;
}

}  // namespace results
