/*
 * Builds the request details dialog and keeps its widgets in step with a RemarksModel. What the
 * user does reaches the model through the signal handlers, and refresh() writes the model's state
 * back to the widgets. m_refreshing is set while code writes to them, so that the handlers that
 * test it do not take those writes for typing. ask() carries one request through: it loads the
 * model by Form_Load, runs the dialog and reads the model's answer after cmdEnter_Click has closed
 * it. setStay must come before ask() or Form_Load for the stay to reach the model.
 */
#include "clinical/ordering/forms/frmremarks.h"

#include "platform/ui/listdialog.h"

#include "core/appstate.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/limitedtextedit.h"
#include "platform/ui/listdialog.h"
#include "platform/ui/screenstep.h"

#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordering::forms {

namespace {

const QString kNotification = QStringLiteral("Notification");

// Typed letters in upper case; the model drops apostrophes, typed or pasted.
void upperCaseTyping(ui::LimitedTextEdit* box) {
  // Slots run in the order they were connected. The constructor calls this before it connects
  // syncTexts to the same signal, so syncTexts finds the text already in upper case; the other way
  // round the model would be handed the letters as typed.
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
    const QString t = box->toPlainText();
    const QString u = t.toUpper();
    if (t == u) return;
    const int at = box->textCursor().position();
    // setPlainText raises textChanged again. With the signals blocked the change is not handled a
    // second time; the emission already under way still goes on to syncTexts.
    box->blockSignals(true);
    box->setPlainText(u);
    QTextCursor c = box->textCursor();
    // setPlainText puts the cursor at the start, so its place is restored. Upper case can change
    // the length ("ß" becomes "SS"), hence the limit to the new end.
    c.setPosition(std::min(at, int(u.size())));
    box->setTextCursor(c);
    box->blockSignals(false);
  });
}

}  // namespace

frmRemarks::frmRemarks(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_model(app) {
  setObjectName(QStringLiteral("frmRemarks"));
  setWindowTitle(QStringLiteral("Remarks Entry"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* exam = new QHBoxLayout;
  auto* lblExam = new QLabel(QStringLiteral("Examination Type"), this);
  lblExam->setObjectName(QStringLiteral("lblExam"));
  exam->addWidget(lblExam);
  auto* group = new QButtonGroup(this);
  const char* captions[] = {"&Routine", "&Stat"};
  for (int i = 0; i < 2; ++i) {
    optStat[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
    optStat[i]->setObjectName(QStringLiteral("optStat_%1").arg(i));
    // The id is the index in optStat: 0 is Routine, 1 is Stat. The idClicked handler and refresh()
    // both rely on it.
    group->addButton(optStat[i], i);
    exam->addWidget(optStat[i]);
  }
  chkAMPickUp = new QCheckBox(QStringLiteral("In &AM Pick UP"), this);
  chkAMPickUp->setObjectName(QStringLiteral("chkAMPickUp"));
  exam->addStretch();
  exam->addWidget(chkAMPickUp);
  layout->addLayout(exam);

  auto* specimen = new QHBoxLayout;
  auto* lblSpecimen0 = new QLabel(QStringLiteral("Specimen"), this);
  specimen->addWidget(lblSpecimen0);
  lblSpecimen1 = new QLabel(this);
  lblSpecimen1->setObjectName(QStringLiteral("lblSpecimen_1"));
  lblSpecimen1->setFrameShape(QFrame::Box);
  lblSpecimen1->setMinimumWidth(220);
  specimen->addWidget(lblSpecimen1, 1);
  cmdSpecimen = new QPushButton(QStringLiteral("..."), this);
  cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
  // Push buttons in a QDialog are auto-default, so this one could take an Enter meant for
  // cmdEnter.
  cmdSpecimen->setAutoDefault(false);
  specimen->addWidget(cmdSpecimen);
  chkPortable = new QCheckBox(QStringLiteral("Use &Portable Machine"), this);
  chkPortable->setObjectName(QStringLiteral("chkPortable"));
  specimen->addWidget(chkPortable);
  layout->addLayout(specimen);

  picSpecimen = new QWidget(this);
  picSpecimen->setObjectName(QStringLiteral("picSpecimen"));
  auto* pic = new QVBoxLayout(picSpecimen);
  pic->setContentsMargins(0, 0, 0, 0);
  auto* lblHeading = new QLabel(QStringLiteral("Click on the list to select specimen"), picSpecimen);
  lblHeading->setObjectName(QStringLiteral("lblHeading"));
  pic->addWidget(lblHeading);
  // The model gets no parent here; the destructor deletes it.
  m_specimenGrid = new ui::FlexGridModel(2, 3);
  mshflexSpecimen = new ui::FlexGrid(*m_specimenGrid, picSpecimen, QStringLiteral("mshflexSpecimen"));
  mshflexSpecimen->setMinimumHeight(110);
  pic->addWidget(mshflexSpecimen);
  layout->addWidget(picSpecimen);

  auto* marks = new QGridLayout;
  lblTransplant = new QLabel(QStringLiteral("Transplant"), this);
  cboTransplant = new QComboBox(this);
  cboTransplant->setObjectName(QStringLiteral("cboTransplant"));
  cboTransplant->setEditable(true);
  cboTransplant->addItems(RemarksModel::transplantEntries());
  lblDialysis = new QLabel(QStringLiteral("Dialysis"), this);
  cboDialysis = new QComboBox(this);
  cboDialysis->setObjectName(QStringLiteral("cboDialysis"));
  cboDialysis->setEditable(true);
  cboDialysis->addItems(RemarksModel::dialysisEntries());
  marks->addWidget(lblTransplant, 0, 0);
  marks->addWidget(cboTransplant, 0, 1);
  marks->addWidget(lblDialysis, 0, 2);
  marks->addWidget(cboDialysis, 0, 3);
  layout->addLayout(marks);

  auto* lblRemarks0 = new QLabel(QStringLiteral("Remarks (PLS. CONFIRM TO NURSE ON DUTY)"), this);
  txtRemarks = new ui::LimitedTextEdit(kDetailsTextMax, this);
  txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
  txtRemarks->tellThrough(*app.ui, lblRemarks0->text(), kNotification);
  auto* lblRemarks1 = new QLabel(QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"), this);
  txtReason = new ui::LimitedTextEdit(kDetailsTextMax, this);
  txtReason->setObjectName(QStringLiteral("txtReason"));
  txtReason->tellThrough(*app.ui, lblRemarks1->text(), kNotification);
  for (auto* box : {txtRemarks, txtReason}) {
    // Otherwise Tab would put a tab character in the text instead of moving on.
    box->setTabChangesFocus(true);
    box->setMaximumHeight(60);
    upperCaseTyping(box);
  }
  layout->addWidget(lblRemarks0);
  layout->addWidget(txtRemarks);
  layout->addWidget(lblRemarks1);
  layout->addWidget(txtReason);

  auto* bottom = new QHBoxLayout;
  chkToInclude = new QCheckBox(QStringLiteral("&To Include (Previous Sample)"), this);
  chkToInclude->setObjectName(QStringLiteral("chkToInclude"));
  bottom->addWidget(chkToInclude);
  bottom->addStretch();
  cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
  cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
  bottom->addWidget(cmdEnter);
  layout->addLayout(bottom);

  // idClicked, like clicked below, comes from the user and not from setChecked, so these handlers
  // need no m_refreshing test although they call refresh().
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    m_model.selectStat(id == 1);
    refresh();
  });
  connect(chkAMPickUp, &QCheckBox::clicked, this, [this](bool on) {
    ui::runStep(*m_app.ui, kNotification, [&] { m_model.setAMPickUp(on); });
    // Runs even when the step failed, so the box goes back to what the model holds.
    refresh();
  });
  connect(chkToInclude, &QCheckBox::clicked, this, [this](bool on) {
    m_model.setToInclude(on);
    refresh();
  });
  connect(chkPortable, &QCheckBox::clicked, this, [this](bool on) { m_model.setPortable(on); });
  connect(cboTransplant, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    // currentTextChanged also fires when refresh() sets the text; without the test the dialog's
    // own writes would come back to the model as the user's.
    if (!m_refreshing) m_model.setTransplantText(t);
  });
  connect(cboDialysis, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (!m_refreshing) m_model.setDialysisText(t);
  });
  connect(txtRemarks, &QPlainTextEdit::textChanged, this, [this] { syncTexts(); });
  connect(txtReason, &QPlainTextEdit::textChanged, this, [this] { syncTexts(); });
  connect(cmdSpecimen, &QPushButton::clicked, this, [this] { cmdSpecimen_Click(); });
  // The highlighted specimen is the one taken, however the highlight got
  // there (keys, a press dragged along the rows, a click); the caption says
  // which. A click, Space or Enter also closes the list.
  connect(m_specimenGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    // refresh() clears and refills the grid, which moves the current row; without the test that
    // alone could take a specimen.
    if (m_refreshing || !now.isValid()) return;
    m_model.takeSpecimen(now.row());
    // Just the caption is updated: refresh() would rebuild the grid in the middle of its own
    // selection change.
    lblSpecimen1->setText(m_model.specimenCaption());
  });
  connect(mshflexSpecimen, &ui::FlexGrid::Click, this, [this] { mshflexSpecimen_Click(); });
  ui::onEnter(mshflexSpecimen, [this] { mshflexSpecimen_Click(); });
  ui::onKey(mshflexSpecimen, Qt::Key_Space, [this] { mshflexSpecimen_Click(); });
  connect(cmdEnter, &QPushButton::clicked, this, [this] { cmdEnter_Click(); });
  setMinimumWidth(560);
}

// The view is a child widget and goes later, in the base class destructor.
frmRemarks::~frmRemarks() { delete m_specimenGrid; }

// Hands both texts to the model, whichever box changed, then writes back what the model altered.
void frmRemarks::syncTexts() {
  if (m_refreshing) return;
  m_model.setRemarks(txtRemarks->toPlainText());
  m_model.setReason(txtReason->toPlainText());
  // What the model keeps is what shows: a pasted apostrophe goes.
  for (auto [box, kept] : {std::pair{txtRemarks, m_model.remarks()}, std::pair{txtReason, m_model.reason()}}) {
    if (box->toPlainText() == kept) continue;
    const int at = box->textCursor().position();
    // The write-back raises textChanged, which would enter this method again.
    m_refreshing = true;
    box->setPlainText(kept);
    QTextCursor c = box->textCursor();
    // Example: "PT'" with the cursor at 3 is kept as "PT", so the cursor goes to min(3, 2) = 2.
    c.setPosition(std::min(at, int(kept.size())));
    box->setTextCursor(c);
    m_refreshing = false;
  }
}

// Shows the model's whole state. Handlers change the model first and then call this, so a rule in
// the model that touches several widgets needs no code in the handlers.
void frmRemarks::refresh() {
  m_refreshing = true;
  const RemarksModel& m = m_model;
  optStat[1]->setEnabled(m.statEnabled());
  // The button group is exclusive, so checking one button clears the other.
  optStat[m.stat() ? 1 : 0]->setChecked(true);
  chkAMPickUp->setVisible(m.showsAMPickUp());
  chkAMPickUp->setChecked(m.amPickUp());
  lblSpecimen1->setText(m.specimenCaption());
  lblSpecimen1->setEnabled(m.request().specimenEnabled);
  cmdSpecimen->setEnabled(m.request().specimenEnabled);
  chkPortable->setVisible(m.showsPortable());
  chkPortable->setChecked(m.portable());
  for (QWidget* w : std::initializer_list<QWidget*>{lblTransplant, cboTransplant, lblDialysis, cboDialysis})
    w->setVisible(m.showsStayMarks());
  // The combo boxes are editable, so a text that is not among their entries shows as well.
  cboTransplant->setCurrentText(m.transplantShown());
  cboDialysis->setCurrentText(m.dialysisShown());
  chkToInclude->setVisible(m.showsToInclude());
  chkToInclude->setChecked(m.toInclude());
  // Text the dialog writes (a preset word) leaves the cursor after it, so
  // the keys typed on follow it; setPlainText alone puts the cursor before.
  if (txtRemarks->toPlainText() != m.remarks()) {
    txtRemarks->setPlainText(m.remarks());
    txtRemarks->moveCursor(QTextCursor::End);
  }
  // Written when it differs, since setPlainText would throw away the cursor position and the undo
  // history of a text being typed.
  if (txtReason->toPlainText() != m.reason()) txtReason->setPlainText(m.reason());
  ui::FlexGridModel& g = *m_specimenGrid;
  g.Clear();
  g.setRows(2);
  g.setCols(3);
  // Columns 0 and 1 have no width: the code in column 1 stays with its row while the description
  // shows. At 15 twips to the pixel, 3000 is 200 pixels.
  g.setColWidth(0, 0);
  g.setColWidth(1, 0);
  g.setColWidth(2, 3000);
  g.setTextMatrix(0, 2, QStringLiteral("List of Specimens"));
  // Rows must keep the order of specimens(), because a row less the fixed rows serves as the index
  // into that list. With one fixed row, index 2 is row 3.
  for (const Specimen& s : m.specimens()) {
    const int r = g.rowToWrite(1);
    g.setTextMatrix(r, 1, s.code);
    g.setTextMatrix(r, 2, s.description);
  }
  // The list highlights the specimen the caption names, in the column that
  // shows; none while none is taken.
  if (m.specimenIndex() >= 0)
    g.setCurrentCell(g.FixedRows() + m.specimenIndex(), 2);
  else
    g.setRow(0);
  picSpecimen->setVisible(m.specimenListShown());
  m_refreshing = false;
  // The dialog keeps to what it shows: no gaps where a hidden row stood.
  adjustSize();
}

void frmRemarks::Form_Load(const DetailsRequest& request) {
  // Stands in when no stay was set, so the model is given an empty stay and no null pointer is
  // followed.
  static const chart::Stay none;
  m_model.open(request, m_stay ? *m_stay : none);
  refresh();
}

// Gives no answer when loading fails, in which case the dialog is not shown, or when the dialog is
// closed without being accepted.
std::optional<RequestDetails> frmRemarks::ask(const DetailsRequest& request) {
  bool loaded = false;
  if (!ui::runStep(*m_app.ui, kNotification, [&] {
        Form_Load(request);
        loaded = true;
      }))
    return std::nullopt;
  if (loaded) txtRemarks->setFocus();
  // A panel of the window the user types in, waited for as a pick list is:
  // inside a grid's step the key that closes it runs the step on before the
  // next key is read, so an Enter typed right after it is the grid's next.
  if (!ui::pickThroughDialog(*this)) return std::nullopt;
  // The model outlives the closing of the dialog, and cmdEnter_Click has already passed the texts
  // to it.
  return m_model.answer();
}

void frmRemarks::cmdSpecimen_Click() {
  m_model.openSpecimenList();
  refresh();
  // The model decides whether the list opens, and a hidden grid is no place for the focus.
  if (m_model.specimenListShown()) mshflexSpecimen->setFocus();
}

void frmRemarks::mshflexSpecimen_Click() {
  // Row() counts the fixed rows. With one fixed row, row 3 is specimen 2, and row 0, where
  // refresh() leaves the grid when none is taken, gives -1 and is ignored.
  const int row = m_specimenGrid->Row() - m_specimenGrid->FixedRows();
  if (row < 0) return;
  m_model.pickSpecimen(row);
  refresh();
  // The list may have just been hidden; from here the next Enter accepts the dialog.
  cmdEnter->setFocus();
}

void frmRemarks::cmdEnter_Click() {
  // Texts written by refresh() did not pass through syncTexts, as m_refreshing held it back, and
  // upperCaseTyping may have changed them since. This brings the model level with the boxes before
  // it decides.
  syncTexts();
  RemarksModel::Accepted accepted = RemarksModel::Accepted::NeedsSpecimen;
  // A failed step leaves the dialog open with what was typed.
  if (!ui::runStep(*m_app.ui, kNotification, [&] { accepted = m_model.accept(); })) return;
  if (accepted == RemarksModel::Accepted::NeedsSpecimen) {
    m_app.ui->msgBox(RemarksModel::kSelectSpecimen, vb::vbExclamation, kNotification);
    // Shows whatever the model changed when it refused, such as an opened specimen list, before
    // the focus goes there.
    refresh();
    if (m_model.specimenListShown()) mshflexSpecimen->setFocus();
    return;
  }
  // The listener runs while the dialog is still open and before ask() returns. The accept() after
  // it is QDialog's, not the model's, and ends the wait in ask().
  if (m_accepted) m_accepted(m_model);
  accept();
}

}  // namespace ordering::forms
