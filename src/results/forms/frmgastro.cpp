/*
 * Builds the entry form for gastric, colon and rectum endoscopy on four tabs: patient and
 * procedure data, two tabs of long texts, and the histology report. Fourteen boxes are known by
 * number through olderResultBox(), 0 to 13, and the others by name. The numbers are spread over
 * the tabs by subject and not in reading order, so a box may move on the screen but must keep its
 * number. The tabs are filled before the command buttons, the opening tab and the Enter key
 * handling are set up.
 */
#include "results/forms/frmgastro.h"

#include "platform/ui/entermoveson.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace results::forms {

namespace {

// Puts a box alone in a titled frame and returns the frame for the caller's layout. The box
// arrives as a child of the page and is handed over to the frame, which from then on owns it.
QGroupBox* framed(QWidget* parent, const QString& caption, QWidget* box) {
  auto* frame = new QGroupBox(caption, parent);
  auto* l = new QVBoxLayout(frame);
  l->setContentsMargins(4, 2, 4, 2);
  box->setParent(frame);
  l->addWidget(box);
  return frame;
}

}  // namespace

// The base constructor has to run first: SSTab1 and the page layout used here come from it.
frmGastro::frmGastro(core::AppState& app, QWidget* parent) : frmOlderResult(app, gastroForm(), true, parent) {
  setWindowTitle(QStringLiteral("Gastro/Colon/Rectum Endoscopy Result Entry"));
  QVBoxLayout* layout = pageLayout();

  // Allergies and medications, referral, vital signs, the people of the procedure.
  auto* first = new QWidget(SSTab1);
  auto* g1 = new QGridLayout(first);
  g1->addWidget(framed(first, QStringLiteral("Case Number"), addLine(first, QStringLiteral("txtCaseNum"), 15)), 0, 0);
  auto* referral = new QGroupBox(QStringLiteral("Referral"), first);
  auto* rl = new QGridLayout(referral);
  rl->addWidget(new QLabel(QStringLiteral("Referred by :"), referral), 0, 0);
  auto* refName = addLine(referral, QStringLiteral("txtRefName"));
  keepApostropheAsBackquote(refName);
  rl->addWidget(refName, 0, 1);
  rl->addWidget(new QLabel(QStringLiteral("Tel. Num.     :"), referral), 1, 0);
  rl->addWidget(addLine(referral, QStringLiteral("txtTelNum"), 15), 1, 1);
  g1->addWidget(referral, 0, 1);
  auto* vitals = new QGroupBox(QStringLiteral("Vital Signs"), first);
  auto* vl = new QGridLayout(vitals);
  const char* const vitalCaptions[] = {"Height :", "Weight :", "Temp. :", "Pulse :", "B.P. :"};
  for (int i = 0; i < 5; ++i) {
    vl->addWidget(new QLabel(QString::fromLatin1(vitalCaptions[i]), vitals), i, 0);
    // Boxes 0 to 4 are the vital signs in caption order, so Pulse is box 3. Reordering the
    // captions alone would put values under the wrong label.
    auto* box = addLine(vitals, olderResultBox(i), 15);
    keepApostropheAsBackquote(box);
    vl->addWidget(box, i, 1);
  }
  g1->addWidget(vitals, 1, 0);
  auto* people = new QGroupBox(first);
  auto* pl = new QGridLayout(people);
  const char* const peopleCaptions[] = {"Operator :", "Asst. :", "Nurse :"};
  for (int i = 0; i < 3; ++i) {
    pl->addWidget(new QLabel(QString::fromLatin1(peopleCaptions[i]), people), i, 0);
    // The people follow the allergies (5) and medications (6): Operator is 7, Asst. 8 and Nurse 9.
    auto* box = addLine(people, olderResultBox(7 + i));
    keepApostropheAsBackquote(box);
    pl->addWidget(box, i, 1);
  }
  g1->addWidget(people, 1, 1);
  for (const auto& [i, caption] : {std::pair{5, "Allergies"}, std::pair{6, "Medications "}}) {
    auto* box = addText(first, olderResultBox(i), true);
    keepApostropheAsBackquote(box);
    // Row 2 lies below the four frames above, and i - 5 turns box 5 into column 0 and box 6 into
    // column 1.
    g1->addWidget(framed(first, QString::fromLatin1(caption), box), 2, i - 5);
  }
  SSTab1->addTab(first, QStringLiteral("Allergies/Medications"));

  auto* second = new QWidget(SSTab1);
  auto* g2 = new QGridLayout(second);
  // Counts places in the grid apart from the box numbers, which run backwards here: box 13 is at
  // row 0, column 0, box 12 beside it, box 11 at row 1, column 0, and box 10 last.
  int n = 0;
  for (const auto& [i, caption] :
       {std::pair{13, "Pre-Opimpressions"}, std::pair{12, "Indications"}, std::pair{11, "Premedications "}, std::pair{10, "Instrument "}}) {
    auto* box = addText(second, olderResultBox(i), true);
    keepApostropheAsBackquote(box);
    g2->addWidget(framed(second, QString::fromLatin1(caption), box), n / 2, n % 2);
    ++n;
  }
  SSTab1->addTab(second, QStringLiteral("Result1"));

  auto* third = new QWidget(SSTab1);
  auto* g3 = new QVBoxLayout(third);
  // These three have names of their own and lie outside the 0 to 13 numbering.
  for (const auto& [name, caption] : {std::pair{"txtRemarks", "Remarks"}, std::pair{"txtPostOP", "Post-OP Diagnosis"},
                                      std::pair{"txtOperativeFindings", "Operative Findings "}}) {
    auto* box = addText(third, QString::fromLatin1(name), true);
    keepApostropheAsBackquote(box);
    g3->addWidget(framed(third, QString::fromLatin1(caption), box));
  }
  SSTab1->addTab(third, QStringLiteral("Result2"));

  auto* fourth = new QWidget(SSTab1);
  auto* g4 = new QVBoxLayout(fourth);
  auto* endoscopist = new QHBoxLayout;
  endoscopist->addWidget(new QLabel(QStringLiteral("Endoscopist : "), fourth));
  auto* code = addLine(fourth, QStringLiteral("txtEndoscopistID"));
  code->setMaximumWidth(90);
  endoscopist->addWidget(code);
  auto* cmdEndoscopist = addButton(fourth, QStringLiteral("cmdEndoscopist"), QStringLiteral("..."));
  endoscopist->addWidget(cmdEndoscopist);
  endoscopist->addWidget(addLine(fourth, QStringLiteral("txtEndoscopist")), 1);
  g4->addLayout(endoscopist);
  auto* histopath = addText(fourth, QStringLiteral("rtfHistopath"), true);
  keepApostropheAsBackquote(histopath);
  g4->addWidget(histopath, 1);
  SSTab1->addTab(fourth, QStringLiteral("Histology Report"));
  connect(cmdEndoscopist, &QPushButton::clicked, this, [this] {
    // A name in the box is searched for first; with no name, the code is used. pickDoctor() also
    // gets the names of both boxes, so they must match the ones made above.
    const QString name = text(QStringLiteral("txtEndoscopist"));
    pickDoctor(name.isEmpty() ? text(QStringLiteral("txtEndoscopistID")) : name, QStringLiteral("txtEndoscopistID"),
               QStringLiteral("txtEndoscopist"));
  });
  // Ties the button to its code and name boxes, the same two that the click handler passes on.
  addDoctorRow(cmdEndoscopist, {QStringLiteral("txtEndoscopistID"), QStringLiteral("txtEndoscopist")});
  layout->addWidget(SSTab1, 1);

  addCommandButtons();
  // Opens on the last tab, Histology Report, at index 4 - 1 = 3. It has to follow the last
  // addTab(), since count() is taken at this moment.
  SSTab1->setCurrentIndex(SSTab1->count() - 1);
  // Done last, when the tabs and command buttons are in place, with the boxes from doctorBoxes()
  // passed separately.
  ui::installEnterMovesOn(this, doctorBoxes());
}

}  // namespace results::forms
