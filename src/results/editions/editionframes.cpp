// What the forms of each edition share. Every box goes as typed (only the
// request number and the KOVA endoscopist's typed code are trimmed); the
// KOVA forms send a typed apostrophe of a free text as a back-quote.
#include "results/descriptionparts.h"
#include "results/editions/editiondescriptions.h"

namespace results::editions {

using namespace parts;

namespace {

// Copies each box of the newer patient block by value, so the caption changes stay in this
// edition's layout. Boxes that no test names keep their captions and their order.
PatientBlockLayout editionHeader(bool kova) {
  PatientBlockLayout l;
  for (PatientBox b : newerPatientBlock()) {
    // The editions show no charge slip number.
    if (b.box == QLatin1String("txtRefNum")) continue;
    if (b.box == QLatin1String("txtProcedure")) b.caption = kova ? QStringLiteral("Exam :") : QStringLiteral("Exam Name");
    if (kova && b.box == QLatin1String("txtLname")) b.caption = QStringLiteral("Family Name:");
    if (kova && b.box == QLatin1String("txtFname")) b.caption = QStringLiteral("Given Name:");
    if (kova && b.box == QLatin1String("txtMname")) b.caption = QStringLiteral("Middle Name:");
    l.push_back(b);
  }
  return l;
}

// Gives a doctor slot the place of its name, always one after the code: the endoscopist's code at
// 25 puts the name at 26, the anesthesiologist's at 27 puts it at 28. A new slot therefore needs
// two free places in a row.
DoctorSlotDef editionDoctor(int index, const char* caption, const char* button, const char* code, const char* name, int position,
                            DoctorSlotDef::CodeBox codeBox) {
  DoctorSlotDef d = doctor(index, caption, button, code, name, position);
  d.namePosition = position + 1;
  d.codeBox = codeBox;
  // A typed code may carry blanks around it; a picked one never does, and
  // goes as the picker gave it.
  d.trimmed = codeBox == DoctorSlotDef::CodeTyped;
  return d;
}

// Slots count from 0 but names and captions from 1: i = 0 gives Staff Nurse 1, cmdNurse1 and
// position 29. Four nurses fill 29 to 32, right after the doctors, so a fifth would land on 33,
// the Joral approver's place.
std::vector<NurseSlotDef> nurses(int count) {
  std::vector<NurseSlotDef> out;
  for (int i = 0; i < count; ++i) {
    const QString n = QString::number(i + 1);
    out.push_back({i, QStringLiteral("Staff Nurse ") + n, QStringLiteral("cmdNurse") + n, QStringLiteral("NurseID") + n,
                   QStringLiteral("Nurse") + n, 29 + i});
  }
  return out;
}

// The exam information boxes of the Joral and VBNX forms.
std::vector<SectionDef> joralExamBoxes() {
  // The list order is not the save order: the positions run 10, 7, 4, 6, 5. Places 8 and 9 belong
  // to the yes/no answers.
  return {examBox("txtRVU", "RVU Code", "RVUCode", 10, AsTyped), examBox("txtAnesthesia", "Anesthesia", "Anesthesia", 7, AsTyped),
          examBox("txtMedication", "Medications", "Medications", 4, AsTyped),
          examBox("txtInstrument", "Instrument", "instrument", 6, AsTyped),
          examBox("txtIndication", "Indication / History", "History", 5, AsTyped)};
}

// Sets only what the three frames have in common; doctors, nurses, answers and the approver's
// place are left for each frame to fill.
ResultFormDescription editionBase(Edition edition, int valueCount) {
  ResultFormDescription r;
  r.edition = edition;
  r.header = editionHeader(edition == Edition::Kova);
  r.pages = {QStringLiteral("Screen 1"), QStringLiteral("Screen 2")};
  r.saveProcedure = QStringLiteral("Clinical_Area..sp_Save_Endo_Result");
  r.valueCount = valueCount;
  r.datePosition = 3;
  r.dateColumn = QStringLiteral("Examdate");
  return r;
}

}  // namespace

SectionDef hiddenFindings() { return section("txtFinding", "Findings", "Interpretation", 24, 0, AsTyped, MultiLine, Hidden); }

ResultFormDescription editionForm(ResultFormDescription frame, const QString& form, const QString& caption,
                                  std::initializer_list<SectionDef> sections) {
  frame.form = form;
  frame.caption = caption;
  // Appended, because the frame already holds the exam boxes; assigning would drop them.
  frame.sections.insert(frame.sections.end(), sections.begin(), sections.end());
  return frame;
}

ResultFormDescription joralFrame() {
  ResultFormDescription r = editionBase(Edition::Joral, 33);
  r.sections = joralExamBoxes();
  r.doctors = {
      editionDoctor(0, "Endoscopist", "cmdEndoscopist", "EndoscopistID", "Endoscopist", 25, DoctorSlotDef::CodeHidden),
      editionDoctor(1, "Anesthesiologist", "cmdAnesthesiologist", "AnesthesiologistID", "Anesthesiologist", 27, DoctorSlotDef::CodeHidden)};
  r.nurses = nurses(4);
  const QString answers = QStringLiteral("Biopsy Taken/ Rectal Smear");
  r.answers = {yesNoChoice(QStringLiteral("optBiopsy"), QStringLiteral("Biopsy Taken"), QStringLiteral("Biopsy"), 8, answers, 1),
               yesNoChoice(QStringLiteral("optRectal"), QStringLiteral("Rectal Smear"), QStringLiteral("rectal"), 9, answers, 1)};
  r.userPosition = 2;
  r.approverPosition = 33;
  r.reportTitle = QStringLiteral("Colonoscopy Report");
  return r;
}

ResultFormDescription vbnxFrame() {
  // Takes over the Joral exam boxes, doctors, nurses and answers, so a change to joralFrame
  // changes the VBNX frame too. Only the lines below set the two apart.
  ResultFormDescription r = joralFrame();
  r.edition = Edition::Vbnx;
  // One value more than Joral, for the end of the exam at position 34.
  r.valueCount = 34;
  // The approver moves to place 2, which the Joral frame gives to the user; without this reset
  // both would claim it.
  r.userPosition = 0;
  r.approverPosition = 2;
  r.endDatePosition = 34;
  r.endDateColumn = QStringLiteral("Examdate_Ended");
  r.reportTitle = QStringLiteral("Endoscopy Report");
  r.rePrintTitle = QStringLiteral("Endoscopy Report");
  return r;
}

ResultFormDescription kovaFrame(int valueCount) {
  ResultFormDescription r = editionBase(Edition::Kova, valueCount);
  r.sections = {examBox("txtMedication", "Medications", "Medications", 4, AsTyped),
                examBox("txtInstrument", "Instrument", "instrument", 6, AsTyped),
                examBox("txtIndication", "History", "History", 5, AsTyped),
                examBox("txtAnesthesia", "Anesthesia", "Anesthesia", 7, AsTyped), examBox("txtRVU", "RVU Code", "RVUCode", 10, AsTyped)};
  // Reaches just the five exam boxes above. Sections added later are not marked here; withSections
  // marks those of the KOVA forms.
  for (SectionDef& s : r.sections) s.backticked = true;
  r.doctors = {
      editionDoctor(0, "Endoscopist", "cmdEndoscopist", "EndoscopistID", "Endoscopist", 25, DoctorSlotDef::CodeTyped),
      editionDoctor(1, "Anesthesiologist", "cmdAnesthesiologist", "AnesthesiologistID", "Anesthesiologist", 27, DoctorSlotDef::CodeHidden)};
  r.nurses = nurses(1);
  r.answers = {
      yesNoChoice(QStringLiteral("optSedation"), QStringLiteral("Sedation:"), QStringLiteral("sedation"), 40, QString(), kExamInformation),
      yesNoChoice(QStringLiteral("optBiopsy"), QStringLiteral("Biopsy Taken:"), QStringLiteral("Biopsy"), 8, QString(), 1)};
  r.approverPosition = 2;
  r.endDatePosition = 34;
  r.endDateColumn = QStringLiteral("Examdate_Ended");
  // Fixed values for places the Joral frame fills from its boxes: 9 is its Rectal Smear answer, 30
  // to 32 are its nurses 2 to 4. KOVA has one nurse, at 29, and no such answer.
  r.constants = {{9, QStringLiteral("N")}, {30, QStringLiteral("NA")}, {31, QStringLiteral("NA")}, {32, QStringLiteral("NA")}};
  r.reportTitle = QStringLiteral("Colonoscopy Report");
  r.rePrintTitle = QStringLiteral("Colonoscopy Report");
  return r;
}

std::vector<const ResultFormDescription*> editionResultForms() {
  // The pointers lead to descriptions that the called functions keep, so the caller must not
  // delete them.
  return {&joralColonoscopy(), &joralErcp(),          &joralSigmoidoscopy(), &vbnxColonoscopy(),  &vbnxEndoscopy(),
          &vbnxPeg(),          &kovaEsophagoGastro(), &kovaColonoscopy(),    &kovaSigmoidoscopy()};
}

}  // namespace results::editions
