/*
 * Describes the endoscopy result form as data: its boxes and captions, the column each value
 * belongs to, and the position each value takes in the call of the save procedure. Sections,
 * doctors, date and user share one numbering up to valueCount, so a position must not be given
 * twice across those separate lists. The description is built at the first call and shared by
 * later ones.
 */
#include "results/descriptionparts.h"

namespace results {

using namespace parts;

// The endoscopist is the one doctor shown; the assistant is typed as a free
// text. Values 27 and 28, the answers on other forms, go empty.
const ResultFormDescription& endoscopyDescription() {
  static const ResultFormDescription d = [] {
    ResultFormDescription r;
    r.form = QStringLiteral("frmEndoscopy");
    r.caption = QStringLiteral("Endoscopy Result Entry");
    r.header = newerPatientBlock();
    r.pages = {QStringLiteral("Screen 1"), QStringLiteral("Screen 2")};
    r.columns = 3;
    // The list does not follow the save positions: txtResult_2 (11) stands before txtResult_1
    // (10). The explicit number ties a box to its value, 9 plus the number in the name for the
    // txtResult boxes, so txtResult_6 is 15. Moving an entry leaves its position as it is.
    r.sections = {
        examBox("txtTech", "Endoscopist's Assistant", "TECH", 26, AsTyped),
        examBox("txtMedication", "Relevant Medical History and PE", "Medications", 3),
        examBox("txtInstrument", "Sedation", "instrument", 5),
        examBox("txtIndication", "Indication", "Indication", 4),
        examBox("txtAnesthesia", "Anesthesia", "Anesthesia", 6, Trimmed, Hidden),
        section("txtPreDiagnosis", "Pre-OP Diagnosis", "PreDiagnosis", 7, 0),
        section("txtResult_2", "Limitations of Examination", "result3", 11, 0),
        section("txtResult_1", "Anatomic Extent of Examination", "Result2", 10, 0),
        section("txtResult_0", "Techniques", "Result1", 9, 0),
        section("txtResult_4", "Videotaped Study", "result5", 13, 0),
        section("txtResult_3", "Biopsy Taken From", "result4", 12, 0),
        section("txtPostDiagnosis", "Endoscopic Diagnosis", "PostDiagnosis", 8, 0),
        section("txtResult_5", "Therapeutic Intervention", "result6", 14, 0),
        section("txtResult_6", "Complications (if any)", "result7", 15, 0),
        section("txtRecommendation", "RECOMMENDATIONS", "diagnosis", 20, 1),
        section("txtFinding", "Findings", "Findings", 19, 1),
        section("txtResult_7", "Caption", "result8", 16, 1),
        section("txtResult_8", "Caption", "result9", 17, 1),
        section("txtResult_9", "Caption", "result10", 18, 1),
    };
    // The hidden doctors keep their entries because positions 21, 22 and 24 are theirs. The
    // numbers 0 to 3 run in list order, while the positions do not.
    r.doctors = {doctor(0, "Endoscopist", "cmdEndoscopist", "EndoscopistID", "Endoscopist", 23),
                 doctor(1, "", "cmdAssistant", "AssistantID", "Assistant", 24, Hidden),
                 doctor(2, "", "cmdColonoscopist", "colonoscopistID", "colonoscopist", 21, Hidden),
                 doctor(3, "", "cmdAnesthesiologist", "AnesthesiologistID", "Anesthesiologist", 22, Hidden)};
    r.photos = {photo(0, 1), photo(1, 1), photo(2, 1)};
    r.saveProcedure = QStringLiteral("Clinical_Area..sp_Save_Endo_Result");
    r.valueCount = 28;
    r.datePosition = 2;
    r.dateColumn = QStringLiteral("ResultDate");
    // The user fills the gap between the assistant doctor at 24 and the typed assistant, txtTech,
    // at 26.
    r.userPosition = 25;
    r.timeShown = false;
    r.reportFile = QStringLiteral("Endoscopy.RPT");
    r.reportTitle = QStringLiteral("Colonoscopy Report");
    return r;
  }();
  return d;
}

}  // namespace results
