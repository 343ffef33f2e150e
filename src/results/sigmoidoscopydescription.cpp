#include "results/descriptionparts.h"

namespace results {

using namespace parts;

// The colonoscopy's sections under the sigmoidoscopy's own procedure: the
// bowel preparation where the colonoscopy keeps the anesthesia, and the OR
// number as a twenty-ninth value. Only the colonoscopist and the
// anesthesiologist are shown.
const ResultFormDescription& sigmoidoscopyDescription() {
  static const ResultFormDescription d = [] {
    ResultFormDescription r = colonoscopyDescription();
    r.form = QStringLiteral("frmSigmoidoscopy");
    r.caption = QStringLiteral("Sigmoidoscopy Result Entry");
    r.columns = 3;  // the OR number makes a fifth row of two
    for (SectionDef& s : r.sections) {
      if (s.box == QLatin1String("txtAnesthesia"))
        s = examBox("txtBowel", "Bowel Preparation", "Bowel", 6);
      else if (s.box == QLatin1String("txtPreDiagnosis"))
        s.caption = QStringLiteral("Pre-Sigmoidoscopic Diagnosis");
      else if (s.box == QLatin1String("txtPostDiagnosis"))
        s.caption = QStringLiteral("Post-Sigmoidoscopic Diagnosis");
    }
    r.sections.push_back(section("txtORNumber", "OR Number", "ORNumber", 29, 0, Trimmed, OneLine));
    for (DoctorSlotDef& doc : r.doctors) doc.visible = doc.index == 2 || doc.index == 3;
    r.saveProcedure = QStringLiteral("Clinical_Area..sp_Save_Endo_Result_Sigmoidoscopy");
    r.valueCount = 29;
    r.timeShown = false;
    r.doctorNamesEditable = false;
    r.reportFile = QStringLiteral("Sigmoidoscopy.RPT");
    r.reportTitle = QStringLiteral("Colonoscopy Report");
    return r;
  }();
  return d;
}

}  // namespace results
