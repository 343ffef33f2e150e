/*
 * Describes the ERCP result form as data: one set of sections, three doctors, one photo, and the
 * positions their values take in the save call. It names the same save procedure as the endoscopy
 * form but numbers its values differently. Result1 is 8 here and 9 there, so a position copied
 * from one description does not fit the other.
 */
#include "results/descriptionparts.h"

namespace results {

using namespace parts;

// Twenty-five values on the shared save procedure, six of them always empty
// (6, 7, 16, 17, 24, 25): no anesthesia, anesthesiologist or technician.
const ResultFormDescription& ercpDescription() {
  static const ResultFormDescription d = [] {
    ResultFormDescription r;
    r.form = QStringLiteral("frmERCP");
    r.caption = QStringLiteral("ERCP Result Entry");
    r.header = withoutExamCode();
    r.columns = 4;
    // The txtResult boxes take 8 plus the number in their name, so txtResult_7 ends the run at 15.
    // Findings resumes at 18, after the two empty positions.
    r.sections = {
        examBox("txtMedication", "Medications", "Medications", 3),
        examBox("txtIndication", "Indication / History", "Indication", 4),
        examBox("txtInstrument", "Instrument", "instrument", 5),
        section("txtResult_0", "Esophagus", "Result1", 8, 0),
        section("txtResult_1", "Stomach", "Result2", 9, 0),
        section("txtResult_2", "Ampulla", "result3", 10, 0),
        section("txtResult_3", "Common Bile Duct", "result4", 11, 0),
        section("txtResult_4", "Gallbladder", "result5", 12, 0),
        section("txtResult_5", "Pancreas", "result6", 13, 0),
        section("txtResult_6", "Right and Left Hepatic Ducts", "result7", 14, 0),
        section("txtResult_7", "Intrahepatic Duct", "result8", 15, 0),
        section("txtFinding", "Findings", "Findings", 18, 0),
        section("txtRecommendation", "RECOMMENDATIONS", "diagnosis", 19, 0),
    };
    // The first number follows the list, the last is the save position: the colonoscopist is
    // listed last but takes 20, ahead of the endoscopist at 21.
    r.doctors = {doctor(0, "Endoscopist", "cmdEndoscopist", "EndoscopistID", "Endoscopist", 21),
                 doctor(1, "Assistant", "cmdAssistant", "AssistantID", "Assistant", 22),
                 doctor(2, "Colonoscopist", "cmdColonoscopist", "colonoscopistID", "colonoscopist", 20)};
    r.photos = {photo(0, 0)};
    r.doctorNamesEditable = true;
    r.saveProcedure = QStringLiteral("Clinical_Area..sp_Save_Endo_Result");
    r.valueCount = 25;
    r.datePosition = 2;
    r.dateColumn = QStringLiteral("ResultDate");
    r.userPosition = 23;
    r.reportFile = QStringLiteral("ERCP.rpt");
    r.reportTitle = QStringLiteral("Result");
    // These three give the text, buttons and title of the message shown after saving; the title is
    // deliberately set to a null string.
    r.savedMessage = QStringLiteral("Schedule Data Successfully Saved!");
    r.savedStyle = vb::vbOKOnly;
    r.savedTitle = QString();
    return r;
  }();
  return d;
}

}  // namespace results
