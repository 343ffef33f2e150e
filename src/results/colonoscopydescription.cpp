#include "results/resultdescription.h"

namespace results {

namespace {

SectionDef section(const char* box, const char* caption, const char* column, int position, int page, bool trimmed = true,
                   bool multiLine = true) {
  return {QString::fromLatin1(box), QString::fromLatin1(caption), QString::fromLatin1(column), position, trimmed, page, multiLine};
}

DoctorSlotDef doctor(int index, const char* caption, const char* button, const char* code, const char* name, int position) {
  return {index, QString::fromLatin1(caption), QString::fromLatin1(button), QString::fromLatin1(code), QString::fromLatin1(name), position};
}

}  // namespace

const ResultFormDescription& colonoscopyDescription() {
  static const ResultFormDescription d = [] {
    ResultFormDescription r;
    r.form = QStringLiteral("frmColonoscopy");
    r.caption = QStringLiteral("Colonoscopy Result Entry");
    r.header = newerPatientBlock();
    r.pages = {QStringLiteral("Screen 1"), QStringLiteral("Screen 2")};
    r.sections = {
        section("txtTech", "TECH", "TECH", 26, -1, false, false),
        section("txtAnesthesia", "Anesthesia", "Anesthesia", 6, -1, true, false),
        section("txtMedication", "Medications", "Medications", 3, -1, true, false),
        section("txtInstrument", "Instrument", "instrument", 5, -1, true, false),
        section("txtIndication", "Indication / History", "Indication", 4, -1, true, false),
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
    r.doctors = {doctor(0, "Endoscopost", "cmdEndoscopist", "EndoscopistID", "Endoscopist", 23),
                 doctor(1, "Assistant", "cmdAssistant", "AssistantID", "Assistant", 24),
                 doctor(2, "Colonoscopist", "cmdColonoscopist", "colonoscopistID", "colonoscopist", 21),
                 doctor(3, "Anesthesiologist", "cmdAnesthesiologist", "AnesthesiologistID", "Anesthesiologist", 22)};
    r.answers = {{QStringLiteral("optBiopsy"), QStringLiteral("Biopsy Taken"), QStringLiteral("Biopsy"), 27},
                 {QStringLiteral("optRectal"), QStringLiteral("Rectal Smear"), QStringLiteral("rectal"), 28}};
    r.photos = {{0, QStringLiteral("txtpicture"), QStringLiteral("imgPhoto"), QStringLiteral("cmdSearch"), 0}};
    r.saveProcedure = QStringLiteral("Clinical_Area..sp_Save_Endo_Result");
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

}  // namespace results
