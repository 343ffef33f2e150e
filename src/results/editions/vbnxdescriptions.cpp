// The VBNX hospital's three result forms. The endoscopy and PEG forms have
// no seventh section (position 17 goes empty); the PEG form keeps four
// sections out of sight and sends them back as they were loaded.
#include "results/descriptionparts.h"
#include "results/editions/editiondescriptions.h"

namespace results::editions {

using namespace parts;

namespace {

// The endoscopy form's sections; the PEG form is the same with other captions.
ResultFormDescription upperForm(const char* form, const char* caption, bool peg) {
  // One switch for the four sections that both forms carry but the PEG form does not show:
  // Gastric, Pylorus, Duodenum and Cecum. They stay in the list as Hidden instead of being left
  // out, so their columns and positions 14, 15, 16 and 18 still belong to the PEG form.
  const Shown pegHidden = peg ? Hidden : Visible;
  // Within this list peg changes captions and visibility, not columns or positions. A txtResult
  // box's position is 11 plus the number in its name, so txtResult_8 goes to 19. txtResult_6 would
  // take 17 and is left out, so the list steps from 16 to 18; renumbering the later boxes to close
  // that gap would move their values. The form name and caption arrive as char pointers and go
  // through fromLatin1, because QStringLiteral takes literals only.
  ResultFormDescription r =
      editionForm(vbnxFrame(), QString::fromLatin1(form), QString::fromLatin1(caption),
                  {
                      section("txtResult_0", peg ? "Pre-OP Diagnosis" : "Pre-Endoscopic Diagnosis", "Result1", 11, 0, AsTyped),
                      section("txtResult_1", peg ? "Findings" : "Post-Endoscopic Diagnosis", "Result2", 12, 0, AsTyped),
                      section("txtResult_2", peg ? "Post PEG Insertion Examination" : "Esophagus", "result3", 13, 0, AsTyped),
                      section("txtResult_3", "Gastric", "result4", 14, 0, AsTyped, MultiLine, pegHidden),
                      section("txtResult_4", "Pylorus", "result5", 15, 0, AsTyped, MultiLine, pegHidden),
                      section("txtResult_5", "Duodenum", "result6", 16, 0, AsTyped, MultiLine, pegHidden),
                      section("txtResult_7", "Cecum", "result8", 18, 0, AsTyped, MultiLine, pegHidden),
                      hiddenFindings(),
                      section("txtResult_8", "Depth/Anatomic Extent", "result9", 19, 1, AsTyped),
                      section("txtResult_9", peg ? "Endoscopic Diagnosis" : "Therapeutic Intervention", "result10", 20, 1, AsTyped),
                      section("txtResult_10", "Complications", "result11", 21, 1, AsTyped),
                      section("txtResult_11", "Limitations Of Examination", "result12", 22, 1, AsTyped),
                      section("txtRecommendation", "RECOMMENDATIONS", "Remarks", 23, 1, AsTyped),
                  });
  // The endoscopy form keeps the column count that editionForm() gave it, so this override has to
  // follow that call.
  if (peg) r.columns = 1;
  return r;
}

}  // namespace

// Has its own section list, since it fills the position that upperForm() skips: txtResult_6, the
// ascending colon, goes with result7 to 11 + 6 = 17.
const ResultFormDescription& vbnxColonoscopy() {
  // The lambda runs once, at the first call. Later calls return the same object, so callers may
  // keep the reference while the program runs.
  static const ResultFormDescription d = [] {
    ResultFormDescription r = editionForm(vbnxFrame(), QStringLiteral("frmColonoscopy_VBNX"), QStringLiteral("Colonoscopy"),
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
                                              section("txtResult_10", "Complications", "result11", 21, 1, AsTyped),
                                              section("txtResult_11", "Limitations Of Examination", "result12", 22, 1, AsTyped),
                                              section("txtRecommendation", "RECOMMENDATIONS", "Remarks", 23, 1, AsTyped),
                                          });
    // Set after editionForm(), which returns a whole description. The endoscopy and PEG forms set
    // no rePrintTitle and keep what that call gave them.
    r.reportFile = QStringLiteral("Colonoscopy_VBNX.RPT");
    r.rePrintTitle = QStringLiteral("Colonoscopy Report");
    return r;
  }();
  return d;
}

const ResultFormDescription& vbnxEndoscopy() {
  static const ResultFormDescription d = [] {
    // With false the four sections tied to pegHidden are visible and the endoscopy captions are
    // chosen.
    ResultFormDescription r = upperForm("frmEndoscopy_VBNX", "ENDOSCOPY", false);
    r.reportFile = QStringLiteral("Endoscopy_VBNX.RPT");
    return r;
  }();
  return d;
}

const ResultFormDescription& vbnxPeg() {
  static const ResultFormDescription d = [] {
    // The form name lacks the _VBNX ending of the other two, although the report file has it, so
    // neither name can be derived from the other.
    ResultFormDescription r = upperForm("frmPEG", "PEG", true);
    r.reportFile = QStringLiteral("PEG_VBNX.RPT");
    return r;
  }();
  return d;
}

}  // namespace results::editions
