/*
 * Lays out the upper GI result form on top of frmOlderResult: three result tabs and a row of
 * command buttons. The boxes are created under names, and the later methods reach them by those
 * names through text() and pickDoctor(), so a renamed box must be renamed in each place. Saving,
 * printing and the doctor search are left to the base class; what is added here is the
 * endoscopist, whose code box starts a search whenever its text changes.
 */
#include "results/forms/frmuppergas.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace results::forms {

namespace {

// Adding the box to the frame's layout makes the frame its Qt parent, so callers may create it
// under the page first and it is still deleted with the frame.
QGroupBox* framed(QWidget* parent, const QString& caption, QWidget* box) {
  auto* frame = new QGroupBox(caption, parent);
  auto* l = new QVBoxLayout(frame);
  l->setContentsMargins(4, 2, 4, 2);
  l->addWidget(box);
  return frame;
}

}  // namespace

// The base constructor runs first, with the upper GI description, and SSTab1 is used below as the
// parent of the pages, so it has to exist by then.
frmUpperGas::frmUpperGas(core::AppState& app, QWidget* parent) : frmOlderResult(app, upperGiForm(), false, parent) {
  setWindowTitle(QStringLiteral("Upper GI Endoscopy Result Entry"));
  QVBoxLayout* layout = pageLayout();

  auto* first = new QWidget(SSTab1);
  auto* g1 = new QVBoxLayout(first);
  auto* endoscopist = new QHBoxLayout;
  endoscopist->addWidget(new QLabel(QStringLiteral("Endoscopist : "), first));
  auto* code = addLine(first, QStringLiteral("txtEndoscopistID"));
  code->setMaximumWidth(90);
  endoscopist->addWidget(code);
  endoscopist->addWidget(addLine(first, QStringLiteral("txtEndoscopist")), 1);
  auto* cmdEndoscopist = addButton(first, QStringLiteral("cmdEndoscopist"), QStringLiteral("..."));
  endoscopist->addWidget(cmdEndoscopist);
  g1->addLayout(endoscopist);
  auto* lines = new QGroupBox(first);
  auto* ll = new QGridLayout(lines);
  int r = 0;
  // Each pair is a box name and its caption, and r moves down one grid row per pair: txtCaseNum
  // lands in row 0, txtPreImpression in row 2.
  for (const auto& [name, caption] : {std::pair{"txtCaseNum", "  Case No."}, std::pair{"txtIndication", "  Indication"},
                                      std::pair{"txtPreImpression", "  Pre-endoscopy Impression"}}) {
    ll->addWidget(new QLabel(QString::fromLatin1(caption), lines), r, 0);
    ll->addWidget(addLine(lines, QString::fromLatin1(name)), r, 1);
    ++r;
  }
  g1->addWidget(lines);
  auto* findings = addText(first, QStringLiteral("txtFindings"), false);
  findings->setFont(QFont(QStringLiteral("Century Gothic"), 10));
  // The stretch of 1 gives the findings the page's spare height; the rows above keep their own.
  g1->addWidget(framed(first, QStringLiteral("  FINDINGS"), findings), 1);
  SSTab1->addTab(first, QStringLiteral("Result 1"));

  // Each tuple makes one tab with two framed boxes, the first above the second: "Result 3" shows
  // txtBiopsy over txtOther.
  for (const auto& [page, a, captionA, b, captionB] :
       {std::tuple{"Result 2", "txtImpression", "  IMPRESSION", "txtSuggestion", "  SUGGESTION"},
        std::tuple{"Result 3", "txtBiopsy", "  BIOPSY", "txtOther", "  OTHER PROCEDURE"}}) {
    auto* w = new QWidget(SSTab1);
    auto* l = new QVBoxLayout(w);
    l->addWidget(framed(w, QString::fromLatin1(captionA), addText(w, QString::fromLatin1(a), false)));
    l->addWidget(framed(w, QString::fromLatin1(captionB), addText(w, QString::fromLatin1(b), false)));
    SSTab1->addTab(w, QString::fromLatin1(page));
  }
  layout->addWidget(SSTab1, 1);
  SSTab1->setCurrentIndex(0);

  auto* buttons = new QHBoxLayout;
  auto* ToolbarButton2 = addButton(this, QStringLiteral("ToolbarButton2"), QStringLiteral("X"));
  auto* btnSave = addButton(this, QStringLiteral("btnSave"), QStringLiteral(" &Save"));
  // In spite of its name this button saves and prints; it is wired to SavePrint below.
  auto* btnClear = addButton(this, QStringLiteral("btnClear"), QStringLiteral(" Save/&Print"));
  auto* btnClose = addButton(this, QStringLiteral("btnClose"), QStringLiteral(" &Close"));
  buttons->addWidget(ToolbarButton2);
  // The stretch keeps the X at the left edge and pushes the other three buttons to the right.
  buttons->addStretch();
  for (QPushButton* b : {btnSave, btnClear, btnClose}) buttons->addWidget(b);
  commandLayout()->addLayout(buttons);
  connect(btnSave, &QPushButton::clicked, this, [this] { SaveResult(); });
  connect(btnClear, &QPushButton::clicked, this, [this] { SavePrint(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
  connect(ToolbarButton2, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdEndoscopist, &QPushButton::clicked, this, [this] { cmdEndoscopist_Click(); });
  addDoctorRow(cmdEndoscopist, {QStringLiteral("txtEndoscopistID"), QStringLiteral("txtEndoscopist")});
  // textChanged fires for text set by code as well as for typing, so a code filled in by the
  // program runs the handler too.
  connect(code, &QLineEdit::textChanged, this, [this] { txtEndoscopistID_Change(); });
}

// The doctor's code counts as search text only while the name box is filled: code "12" beside an
// empty name gives an empty string.
QString frmUpperGas::doctorSearchText() const {
  return text(QStringLiteral("txtDoctor")).isEmpty() ? QString() : text(QStringLiteral("txtDoctorID"));
}

// Passes the current code as the text to search, then the names of the code box and the name box.
void frmUpperGas::cmdEndoscopist_Click() {
  pickDoctor(text(QStringLiteral("txtEndoscopistID")), QStringLiteral("txtEndoscopistID"), QStringLiteral("txtEndoscopist"));
}

// Runs on each change, not on Enter: typing "105" key by key searches for "1", "10" and "105".
// Emptying the box starts no search and leaves the name box untouched here.
void frmUpperGas::txtEndoscopistID_Change() {
  // A pick that puts another code into the box changes it once more, which
  // picks that code exactly and changes nothing: no loop.
  if (text(QStringLiteral("txtEndoscopistID")).isEmpty()) return;
  cmdEndoscopist_Click();
}

}  // namespace results::forms
