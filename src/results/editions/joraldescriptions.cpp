// The Joral hospital's three result forms. Positions 11 to 22 take the
// form's sections in order; a form with fewer sends the rest empty. The
// findings box lies out of sight and goes back as it was loaded.
#include "results/descriptionparts.h"
#include "results/editions/editiondescriptions.h"

namespace results::editions {

using namespace parts;

// Built on the first call and kept until the program ends, so a reference such as EditionFlow's
// m_d stays valid. The lambda lets the form be completed before it becomes const, and C++ runs it
// once even when several threads call at the same time.
const ResultFormDescription& joralColonoscopy() {
  static const ResultFormDescription d = [] {
    // Box, column and position go together: txtResult_N has column result N+1 and position 11 + N,
    // so txtResult_8 has result9 and 19. Twelve sections fill 11 to 22 exactly; recommendations
    // take 23 and the hidden findings 24. Around them the frame places the user at 2, the date at
    // 3, exam boxes and answers from 4 to 10, doctors and nurses from 25 to 32, and the verifier
    // at 33. A new section has no free place among these.
    ResultFormDescription r = editionForm(joralFrame(), QStringLiteral("frmColonoscopy_Joral"), QStringLiteral("Colonoscopy Result Entry"),
                                          {
                                              section("txtResult_0", "Pre-Endoscopic Diagnosis", "Result1", 11, 0, AsTyped),
                                              section("txtResult_1", "Post-Endoscopic Diagnosis", "Result2", 12, 0, AsTyped),
                                              section("txtResult_2", "Anus/Rectum", "result3", 13, 0, AsTyped),
                                              section("txtResult_3", "Sigmoid", "result4", 14, 0, AsTyped),
                                              section("txtResult_4", "Descending Colon", "result5", 15, 0, AsTyped),
                                              section("txtResult_5", "Transverse Colon", "result6", 16, 0, AsTyped),
                                              section("txtResult_6", "Ascending Colon", "result7", 17, 0, AsTyped),
                                              section("txtResult_7", "Cecum", "result8", 18, 0, AsTyped),
                                              hiddenFindings(),
                                              section("txtResult_8", "Depth/Anatomic Extent", "result9", 19, 1, AsTyped),
                                              section("txtResult_9", "Therapeutic Intervention", "result10", 20, 1, AsTyped),
                                              // Read back like every other section, so a re-save keeps them.
                                              section("txtResult_10", "Limitations Of Examination", "result11", 21, 1, AsTyped),
                                              section("txtResult_11", "Complications", "result12", 22, 1, AsTyped),
                                              section("txtRecommendation", "RECOMMENDATIONS", "Remarks", 23, 1, AsTyped),
                                          });
    // editionForm sets the name, caption and sections only. The report file is added here, and
    // EditionFlow puts it into the ReportRequest beside the title that comes from the frame.
    r.reportFile = QStringLiteral("Colonoscopy.RPT");
    return r;
  }();
  return d;
}

const ResultFormDescription& joralErcp() {
  static const ResultFormDescription d = [] {
    // Ten sections, txtResult_0 to txtResult_9, take 11 to 20, which leaves 21 and 22 empty. The
    // number after the position is the page: 0 keeps Clinical Impression to Gall Bladder on Screen
    // 1, 1 puts Pancreas and what follows on Screen 2. Column names repeat between forms with
    // another meaning: result7 is Pancreas here but Ascending Colon in the colonoscopy.
    ResultFormDescription r = editionForm(joralFrame(), QStringLiteral("frmERCP_Joral"), QStringLiteral("ERCP Result Entry"),
                                          {
                                              section("txtResult_0", "Clinical Impression", "Result1", 11, 0, AsTyped),
                                              section("txtResult_1", "Esophagus", "Result2", 12, 0, AsTyped),
                                              section("txtResult_2", "Stomach", "result3", 13, 0, AsTyped),
                                              section("txtResult_3", "Ampulla", "result4", 14, 0, AsTyped),
                                              section("txtResult_4", "Common Bile Duct", "result5", 15, 0, AsTyped),
                                              section("txtResult_5", "Gall Bladder", "result6", 16, 0, AsTyped),
                                              hiddenFindings(),
                                              section("txtResult_6", "Pancreas", "result7", 17, 1, AsTyped),
                                              section("txtResult_7", "Right & Left Hepatic Ducts", "result8", 18, 1, AsTyped),
                                              section("txtResult_8", "Intrahepatic Duct", "result9", 19, 1, AsTyped),
                                              section("txtResult_9", "H.Pylori Test", "result10", 20, 1, AsTyped),
                                              section("txtRecommendation", "Remarks / Intervention", "Remarks", 23, 1, AsTyped),
                                          });
    r.reportFile = QStringLiteral("ERCP.RPT");
    return r;
  }();
  return d;
}

const ResultFormDescription& joralSigmoidoscopy() {
  static const ResultFormDescription d = [] {
    // Nine sections take 11 to 19 and leave 20 to 22 empty. Complications is result8 at 18 here
    // but result12 at 22 in the colonoscopy, so a caption does not tell the column; it has to be
    // looked up in the form the result was entered with.
    ResultFormDescription r =
        editionForm(joralFrame(), QStringLiteral("frmSigmoidoscopy_Joral"), QStringLiteral("Flexible Sigmoidoscopy Result Entry"),
                    {
                        section("txtResult_0", "Pre-Endoscopic Diagnosis", "Result1", 11, 0, AsTyped),
                        section("txtResult_1", "Post-Endoscopic Diagnosis", "Result2", 12, 0, AsTyped),
                        section("txtResult_2", "Anus/Rectum", "result3", 13, 0, AsTyped),
                        section("txtResult_3", "Sigmoid", "result4", 14, 0, AsTyped),
                        section("txtResult_4", "Descending Colon", "result5", 15, 0, AsTyped),
                        section("txtResult_5", "Transverse Colon", "result6", 16, 0, AsTyped),
                        hiddenFindings(),
                        section("txtResult_6", "Therapeutic Intervention", "result7", 17, 1, AsTyped),
                        section("txtResult_7", "Complications", "result8", 18, 1, AsTyped),
                        section("txtResult_8", "Limitations Of Examination", "result9", 19, 1, AsTyped),
                        section("txtRecommendation", "RECOMMENDATIONS", "Remarks", 23, 1, AsTyped),
                    });
    r.reportFile = QStringLiteral("FlexibleSigmoidoscopy.RPT");
    return r;
  }();
  return d;
}

}  // namespace results::editions
