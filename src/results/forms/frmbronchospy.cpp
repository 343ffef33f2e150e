/*
 * Builds the bronchoscopy entry form in its constructor: a tab for the procedure, one for the
 * check-box groups and one for remarks and specimens. Boxes are made through the base class's
 * helpers under fixed object names, and the form's own code reads them back by name through
 * text(). Renaming a box therefore means changing each place that uses its name. The command
 * buttons and the Enter key handling come last, when the tabs are filled.
 */
#include "results/forms/frmbronchospy.h"

#include "platform/ui/entermoveson.h"
#include "platform/ui/lockedtext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace results::forms {

namespace {}  // namespace

// The base constructor runs first, so the patient boxes, SSTab1 and the page layout used below
// already exist.
frmBronchospy::frmBronchospy(core::AppState& app, QWidget* parent) : frmOlderResult(app, bronchoForm(), true, parent) {
  setWindowTitle(QStringLiteral("Bronchospy Result Entry"));
  QVBoxLayout* layout = pageLayout();
  // Locked, yet read as the other boxes are.
  for (const char* disabled : {"txtOrNo", "txtCompany"})
    if (QLineEdit* box = m_patient.boxes.value(QString::fromLatin1(disabled))) {
      // value() gives null for a name that the patient block does not have, and the box is then
      // passed over.
      box->setEnabled(false);
      ui::keepLockedTextReadable(*box);
    }

  // The procedure: case, indication, anesthesia, the people, free findings.
  auto* first = new QWidget(SSTab1);
  auto* g1 = new QGridLayout(first);
  // The next grid row. It is raised by the last widget of a row, so a label and its box share one
  // number: Case Number is row 0, Indication 1, Anesthesia 2, the two doctors 3 and 4, Nurse 5 and
  // Findings 6.
  int r = 0;
  g1->addWidget(new QLabel(QStringLiteral("Case Number"), first), r, 0);
  g1->addWidget(addLine(first, QStringLiteral("txtCaseNum"), 15), r++, 1, 1, 3);
  g1->addWidget(new QLabel(QStringLiteral("Indication :"), first), r, 0);
  auto* indication = addLine(first, olderResultBox(0));
  keepApostropheAsBackquote(indication);
  g1->addWidget(indication, r++, 1, 1, 3);
  g1->addWidget(new QLabel(QStringLiteral("Anesthesia :"), first), r, 0);
  // Both radio buttons have the same parent, which is what makes Qt clear one when the other is
  // chosen.
  auto* local = new QRadioButton(QStringLiteral("&Local"), first);
  local->setObjectName(QStringLiteral("optAnesthesia_0"));
  auto* general = new QRadioButton(QStringLiteral("&General"), first);
  general->setObjectName(QStringLiteral("optAnesthesia_1"));
  addAnesthesia(local, general);
  g1->addWidget(local, r, 1);
  g1->addWidget(general, r++, 2);
  for (const auto& [caption, code, button, name] :
       {std::tuple{" Endoscopist : ", "txtEndoscopistID", "cmdEndoscopist", "txtEndoscopist"},
        std::tuple{"Anesthesiologist", "txtAnesthesiologistID", "cmdAnesthesiologist", "txtAnesthesiologist"}}) {
    g1->addWidget(new QLabel(QString::fromLatin1(caption), first), r, 0);
    auto* codeBox = addLine(first, QString::fromLatin1(code));
    codeBox->setMaximumWidth(90);
    g1->addWidget(codeBox, r, 1);
    auto* pick = addButton(first, QString::fromLatin1(button), QStringLiteral("..."));
    g1->addWidget(pick, r, 2);
    g1->addWidget(addLine(first, QString::fromLatin1(name)), r++, 3);
    // The click comes long after this loop has ended, so the lambda holds its own copies of the
    // two names.
    const QString codeName = QString::fromLatin1(code), nameName = QString::fromLatin1(name);
    connect(pick, &QPushButton::clicked, this, [this, codeName, nameName] {
      // The typed name is the search text, and the code is used when the name is empty. Both box
      // names go along with it to pickDoctor().
      const QString n = text(nameName);
      pickDoctor(n.isEmpty() ? text(codeName) : n, codeName, nameName);
    });
    addDoctorRow(pick, {codeName, nameName});
  }
  g1->addWidget(new QLabel(QStringLiteral(" Nurse: "), first), r, 0);
  g1->addWidget(addLine(first, QStringLiteral("txtNurse")), r++, 1, 1, 3);
  auto* findingsFrame = new QGroupBox(QStringLiteral("Findings"), first);
  auto* fl = new QVBoxLayout(findingsFrame);
  auto* findings = addText(findingsFrame, QStringLiteral("txtFindings"), false, 15, QStringLiteral("Findings"));
  fl->addWidget(findings);
  g1->addWidget(findingsFrame, r, 0, 1, 4);
  SSTab1->addTab(first, QStringLiteral("Procedure"));

  // The five groups under their six headings.
  auto* second = new QWidget(SSTab1);
  auto* g2 = new QGridLayout(second);
  // A heading is what the user sees, a group is the name its boxes are made under. They are not
  // one to one: the first two headings share chkBronchus, so Redness is the sixth box of that
  // group, after RUL to LLL.
  struct Heading {
    const char* caption;
    const char* group;
    QStringList boxes;
  };
  const Heading headings[] = {
      {" AFFECTED BRONCHUS", "chkBronchus", {"RUL", "RML", "RLL", "LUL", "LLL"}},
      {" BRONCHIAL MUCOSA",
       "chkBronchus",
       {"Redness", "Swelling", "Irregularity", "Vascular engorgement", "Indistinct bronchial cartilage", "Longitudinal relief"}},
      {" TUMOR",
       "chkTumor",
       {"Smooth Surface", "Irregular Surface ", "Necrosis", "Vascular engorgement", "Infiltration engorgement", "Bleeding"}},
      {" CARINA", "chkCarina", {"Sharp", "Blunt", "Mobile", "Fixed", "Deviation"}},
      {" BRONCHUS", "chkBronx", {"Narrowing", "Stenosis", "Compression"}},
      {" SECRETIONS", "chkSecretions", {"Purulent", "Serous", "Mucoid", "Bloody"}}};
  int n = 0;
  for (const Heading& h : headings) {
    auto* frame = new QGroupBox(QString::fromLatin1(h.caption), second);
    auto* hl = new QVBoxLayout(frame);
    // addCheck() is told the group and caption but no index, so keep the headings and captions in
    // their order.
    for (const QString& caption : h.boxes) hl->addWidget(addCheck(frame, QString::fromLatin1(h.group), caption));
    // The lists differ in length; the stretch keeps the boxes at the top of each frame.
    hl->addStretch();
    // Three frames to a row: SECRETIONS has n = 5 and lands in row 1, column 2.
    g2->addWidget(frame, n / 3, n % 3);
    ++n;
  }
  SSTab1->addTab(second, QStringLiteral("Findings"));

  // Remarks and the specimen grid: box index = column x 4 + row.
  auto* third = new QWidget(SSTab1);
  auto* g3 = new QVBoxLayout(third);
  auto* remarksFrame = new QGroupBox(QStringLiteral("Remarks"), third);
  auto* rl = new QVBoxLayout(remarksFrame);
  auto* remarks = addText(remarksFrame, QStringLiteral("txtRemarks"), false);
  keepApostropheAsBackquote(remarks);
  rl->addWidget(remarks);
  g3->addWidget(remarksFrame, 1);
  auto* specimens = new QWidget(third);
  auto* sg = new QGridLayout(specimens);
  const char* const rows[] = {" IMPRESSION  :", " BRUSHINGS   :", " WASHING     :", " BIOPSY         :"};
  for (int row = 0; row < 4; ++row) {
    sg->addWidget(new QLabel(QString::fromLatin1(rows[row]), specimens), row, 0);
    // Box 0 is the indication on the first tab, so the four specimen rows use boxes 1 to 4.
    auto* box = addLine(specimens, olderResultBox(row + 1));
    keepApostropheAsBackquote(box);
    sg->addWidget(box, row, 1);
  }
  // Listed column by column, four captions each, to match the index order of the loop below.
  const char* const captions[] = {"CA ",        "Not performed", "Not performed", "Not performed", "TB",    "Performed ",
                                  "Performed ", "Performed ",    "Others",        "(br.)",         "(br.)", "(br.)"};
  // Columns 0 and 1 hold the label and the text box, so the checks start at 2. Index 6 gives row 6
  // % 4 = 2 and column 2 + 6 / 4 = 3, the "Performed " box of the WASHING row.
  for (int index = 0; index < 12; ++index)
    sg->addWidget(addCheck(specimens, QStringLiteral("chkOthers"), QString::fromLatin1(captions[index])), index % 4, 2 + index / 4);
  g3->addWidget(specimens);
  // "&&" shows one ampersand; a single one would underline the blank after it.
  SSTab1->addTab(third, QStringLiteral("Findings && Remarks "));
  layout->addWidget(SSTab1, 1);
  SSTab1->setCurrentIndex(0);

  addCommandButtons();
  ui::installEnterMovesOn(this, doctorBoxes());
}

}  // namespace results::forms
