// The KOVA hospital's three result forms. Every free text goes with a typed
// apostrophe as a back-quote; the colonoscopy sends 42 values (its second
// page's "up to" last), the other two 41.
#include "results/descriptionparts.h"
#include "results/editions/editiondescriptions.h"

namespace results::editions {

using namespace parts;

namespace {

// Adds a form's sections after the frame's exam boxes and marks them for the back-quote, which
// kovaFrame can do only for the boxes it holds itself. Unlike editionForm it sets neither name nor
// caption, so each form below sets both.
ResultFormDescription withSections(ResultFormDescription r, std::initializer_list<SectionDef> sections) {
  // Taken by value, because the elements of an initializer list are const and the mark has to be
  // written.
  for (SectionDef s : sections) {
    // Overwrites whatever mark the section came with. The hidden findings are marked too;
    // txtPage2_0 alone keeps a typed apostrophe.
    s.backticked = s.box != QLatin1String("txtPage2_0");
    r.sections.push_back(s);
  }
  return r;
}

}  // namespace

const ResultFormDescription& kovaEsophagoGastro() {
  static const ResultFormDescription d = [] {
    // Columns result1 to result12 sit at 10 plus their number, 11 to 22. From result13 on it is 22
    // plus the number, because recommendations, findings, doctors, the nurse, fixed values and the
    // end of the exam lie between: result13 goes at 35 and result14 at 36. Indication is an exam
    // box although its column is one of the results; History, from the frame, has a column of its
    // own.
    ResultFormDescription r =
        withSections(kovaFrame(41), {
                                        examBox("txtResult_13", "Indication", "result14", 36, AsTyped),
                                        section("txtResult_0", "Pre-Endoscopic Diagnosis", "Result1", 11, 0, AsTyped),
                                        section("txtResult_1", "Post-Endoscopic Diagnosis", "Result2", 12, 0, AsTyped),
                                        section("txtResult_2", "Esophagus", "result3", 13, 0, AsTyped),
                                        section("txtResult_3", "Cardia and Fundus", "result4", 14, 0, AsTyped),
                                        section("txtResult_4", "Body", "result5", 15, 0, AsTyped),
                                        section("txtResult_5", "Antrum", "result6", 16, 0, AsTyped),
                                        section("txtResult_6", "Doudenum", "result7", 17, 0, AsTyped),
                                        section("txtResult_7", "Pylorus", "result8", 18, 0, AsTyped),
                                        hiddenFindings(),
                                        section("txtResult_8", "Extend of Procedure", "result9", 19, 1, AsTyped),
                                        section("txtResult_9", "Tolerance", "result10", 20, 1, AsTyped),
                                        section("txtResult_10", "Complications", "result11", 21, 1, AsTyped),
                                        section("txtResult_11", "Limitations Of Examination", "result12", 22, 1, AsTyped),
                                        section("txtResult_12", "Therapeutic Intervention", "result13", 35, 1, AsTyped),
                                        section("txtRecommendation", "RECOMMENDATIONS", "Remarks", 23, 1, AsTyped),
                                    });
    r.form = QStringLiteral("frmEsophagoGastro_KOVA");
    r.caption = QStringLiteral("Esophagogastroduodenoscopy");
    // Joins the frame's Sedation and Biopsy answers instead of replacing them. It takes 41, the
    // last of the values asked for with kovaFrame(41).
    r.answers.push_back(
        yesNoChoice(QStringLiteral("optRapid"), QStringLiteral("Rapid Urease "), QStringLiteral("rapidurease"), 41, QString(), 1));
    // Save on a KOVA form opens no report, so this file comes into use when rePrint asks for the
    // stored result's report.
    r.reportFile = QStringLiteral("Esophagogastro_KOVA.RPT");
    return r;
  }();
  return d;
}

// A caption can stand for another column than in the other two KOVA forms: Tolerance is result11
// here, result10 in the esophagogastro form and result8 in the sigmoidoscopy. Whatever reads these
// columns must know the form first.
const ResultFormDescription& kovaColonoscopy() {
  static const ResultFormDescription d = [] {
    // This form uses the most result columns, seventeen: result1 to result12 at 11 to 22, and
    // result13 to result17 at 35 to 39, where Indication is the last. Place 40 is the frame's
    // sedation answer and 41 a fixed value, so the one-line box of the narrative page comes at 42.
    ResultFormDescription r =
        withSections(kovaFrame(42), {
                                        examBox("txtResult_16", "Indication", "result17", 39, AsTyped),
                                        section("txtResult_0", "Pre-Endoscopic Diagnosis", "Result1", 11, 0, AsTyped),
                                        section("txtResult_1", "Post-Endoscopic Diagnosis", "Result2", 12, 0, AsTyped),
                                        section("txtResult_2", "Transverse Colon", "result3", 13, 0, AsTyped),
                                        section("txtResult_3", "Descending Colon", "result4", 14, 0, AsTyped),
                                        section("txtResult_4", "Ascending Colon", "result5", 15, 0, AsTyped),
                                        section("txtResult_5", "Sigmoid", "result6", 16, 0, AsTyped),
                                        section("txtResult_6", "Cecum &/Terminal ileum:", "result7", 17, 0, AsTyped),
                                        section("txtResult_7", "Rectum colon", "result8", 18, 0, AsTyped),
                                        section("txtResult_8", "Anus:", "result9", 19, 0, AsTyped),
                                        hiddenFindings(),
                                        section("txtResult_9", "Visualization", "result10", 20, 1, AsTyped),
                                        section("txtResult_10", "Tolerance", "result11", 21, 1, AsTyped),
                                        section("txtResult_11", "Complications", "result12", 22, 1, AsTyped),
                                        section("txtResult_12", "Extent of Procedure", "result13", 35, 1, AsTyped),
                                        section("txtResult_13", "Limitations Of Examination", "result14", 36, 1, AsTyped),
                                        section("txtResult_14", "Therapeutic Intervention", "result15", 37, 1, AsTyped),
                                        section("txtResult_15", "Specimen:", "result16", 38, 1, AsTyped),
                                        section("txtRecommendation", "RECOMMENDATIONS", "Remarks", 23, 1, AsTyped),
                                        section("txtPage2_0", "", "UpTo", 42, kNarrativePage, AsTyped, OneLine),
                                    });
    r.form = QStringLiteral("frmColonoscopy_KOVA");
    r.caption = QStringLiteral("Colonoscopy");
    // Appended so that the frame's fixed values at 9 and 30 to 32 remain. In the esophagogastro
    // form 41 is the Rapid Urease answer; this form has no such box and sends N.
    r.constants.push_back({41, QStringLiteral("N")});
    // The sentences follow the course of the examination. The fifth stops at "up to " with a blank
    // after it, because the UpTo box holds the rest; new wording must still read on into that
    // text.
    r.narrative = {QStringLiteral("Vital signs taken and endoscopy preparation confirmed from the patient"),
                   QStringLiteral("Monitoring device attached to the patient and oxygen supplementation given"),
                   QStringLiteral("Patient then placed comfortably in a left sided position and intravenous sedation given"),
                   QStringLiteral("Digital rectal examination done prior to scope insertion"),
                   QStringLiteral("Scope is inserted starting from the anus and advanced under direct visualization up to "),
                   QStringLiteral("Scope then withdrawn slowly while examining the mucosa"),
                   QStringLiteral("Patient then transferred to the recovery room for post procedural monitoring prior to discharge")};
    r.reportFile = QStringLiteral("Colonoscopy_KOVA.RPT");
    return r;
  }();
  return d;
}

const ResultFormDescription& kovaSigmoidoscopy() {
  static const ResultFormDescription d = [] {
    // The list is not in save order: Rectum, result6 at 16, stands before Anus, result5 at 15, and
    // the second page opens with Specimen, result13 at 35. Position and column must therefore be
    // read from each entry, not counted on from the one above. The box number is still one less
    // than the column's, as txtResult_5 with result6 and txtResult_12 with result13 show.
    ResultFormDescription r =
        withSections(kovaFrame(41), {
                                        examBox("txtResult_13", "Indication", "result14", 36, AsTyped),
                                        section("txtResult_0", "Pre-Endoscopic Diagnosis", "Result1", 11, 0, AsTyped),
                                        section("txtResult_1", "Post-Endoscopic Diagnosis", "Result2", 12, 0, AsTyped),
                                        hiddenFindings(),
                                        section("txtResult_2", "Descending Colon", "result3", 13, 0, AsTyped),
                                        section("txtResult_3", "Sigmoid Colon", "result4", 14, 0, AsTyped),
                                        section("txtResult_5", "Rectum", "result6", 16, 0, AsTyped),
                                        section("txtResult_4", "Anus", "result5", 15, 0, AsTyped),
                                        section("txtResult_12", "Specimen:", "result13", 35, 1, AsTyped),
                                        section("txtResult_9", "Extent of Procedure", "result10", 20, 1, AsTyped),
                                        section("txtResult_6", "Visualization", "result7", 17, 1, AsTyped),
                                        section("txtResult_7", "Tolerance", "result8", 18, 1, AsTyped),
                                        section("txtResult_8", "Complications", "result9", 19, 1, AsTyped),
                                        section("txtResult_11", "Therapeutic Intervention", "result12", 22, 1, AsTyped),
                                        section("txtResult_10", "Limitations Of Examination", "result11", 21, 1, AsTyped),
                                        section("txtRecommendation", "RECOMMENDATIONS", "Remarks", 23, 1, AsTyped),
                                    });
    r.form = QStringLiteral("frmSigmoidoscopy_KOVA");
    r.caption = QStringLiteral("Flexible Sigmoidoscopy");
    r.reportFile = QStringLiteral("Flexi_KOVA.RPT");
    return r;
  }();
  return d;
}

}  // namespace results::editions
