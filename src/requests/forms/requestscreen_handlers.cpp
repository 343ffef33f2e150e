// The request screens' handlers: the floating editors, the doctor boxes, the
// mark-up panel, the package button, the save and the closing question.
#include "requests/forms/requestscreen.h"

#include "core/forms/showreport.h"
#include "platform/sql/sqlerror.h"
#include "platform/ui/afterwait.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/keypress.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/messages.h"
#include "requests/chargeslip.h"
#include "requests/forms/communicationscreens.h"
#include "requests/forms/lineeditors.h"
#include "requests/forms/requestgridview.h"
#include "requests/revenuelegend.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QToolButton>

namespace requests::forms {

namespace {

using vb::kMessage;

// A failing look-up, or an amount beyond what money holds, ends the step with
// its reason instead of the program.
template <typename Fn>
void guarded(core::AppState& app, Fn&& fn) {
  ui::runStep(*app.ui, kMessage, std::forward<Fn>(fn));
}

}  // namespace

// --- opening ---------------------------------------------------------------

void RequestScreen::beginOpening() {
  m_entry.reset();
  m_session = RequestSession{};
  m_postingCompleted = false;
  m_markupApplied = false;
  m_markups = std::make_unique<MarkupPanel>(m_app.db(), m_lines, m_app.SectionCode);
  m_packageItems.clear();
  for (QCheckBox* c : {chkStatFee, chkHoliday, chkPackage}) {
    const QSignalBlocker block(c);
    c->setChecked(false);
  }
  pctMarkup->setVisible(false);
  grdMarkup->clear();
  grdMarkup->setRowCount(0);
  txtGross->setText(QStringLiteral("0.00"));
  for (QPushButton* b : {cmdSave, cmdSavePrint, cmdClose}) b->setEnabled(true);
  showHeader(RequestHeader{});
  lblSeniorCitizen->setVisible(false);
}

void RequestScreen::finishOpening() {
  showHeader(m_session.header);
  lblSeniorCitizen->setVisible(m_session.seniorCitizen);
  m_pricing.setPatient(m_session.patientFacts());
  m_pricing.setMessageTitle(windowTitle());
  Load_RevenueLegend();
}

void RequestScreen::showOpened(bool modal, QWidget* focusFirst) {
  move(0, 0);
  // The lines take the focus once the window is laid out, so the editor
  // covers the right cell; grdInput lies covered and typing there would be
  // lost to the user.
  ui::later(this, [this, focusFirst] {
    if (!isVisible()) return;
    widenForLines();
    if (focusFirst) {
      focusFirst->setFocus();
      return;
    }
    m_entry.grdPackage_EnterCell();
  });
  if (modal) {
    exec();
  } else {
    show();
    raise();
    activateWindow();
  }
}

void RequestScreen::widenForLines() {
  // The lines show through their amount without scrolling sideways: a ward
  // nurse's lines are laid out wider than typed ones, past the window's
  // first width. Measured as shown, with a scroll bar's room to spare.
  const int amountEnd = grdPackage->columnViewportPosition(col::Amount) + grdPackage->horizontalScrollBar()->value() +
                        grdPackage->columnWidth(col::Amount) + grdPackage->verticalScrollBar()->sizeHint().width();
  const int shortBy = amountEnd - grdPackage->viewport()->width();
  if (shortBy <= 0) return;
  // Never past the screen: beyond its room the lines scroll sideways.
  const QRect room = screen() ? screen()->availableGeometry() : QRect();
  const int frame = frameGeometry().width() - width();
  const int widest = room.isValid() ? room.right() + 1 - std::max(x(), room.left()) - frame : width() + shortBy;
  const int wanted = std::min(width() + shortBy, widest);
  if (wanted > width()) resize(wanted, height());
}

bool RequestScreen::refuseWhileOpen() {
  if (!isVisible()) return false;
  m_app.ui->msgBox(
      QStringLiteral("The ") + windowTitle() + QStringLiteral(" screen is still open for another request. Please save or close it first."),
      vb::vbExclamation, kMessage);
  raise();
  activateWindow();
  return true;
}

void RequestScreen::showHeader(const RequestHeader& h) {
  const std::pair<QLineEdit*, const QString*> boxes[] = {
      {txtHospnum, &h.HospNum}, {txtIdnum, &h.IdNum},         {txtAdmDate, &h.AdmDate}, {txtRoom, &h.Room},
      {txtCompany, &h.Company}, {txtDoctorID, &h.DoctorID},   {txtDoctor, &h.Doctor},   {txtLname, &h.LastName},
      {txtFname, &h.FirstName}, {txtMname, &h.MiddleName},    {txtBdate, &h.BirthDate}, {txtAge, &h.Age},
      {txtSex, &h.Sex},         {txtBloodType, &h.BloodType}, {txtWeight, &h.Weight},   {txtHeight, &h.Height}};
  for (auto [b, text] : boxes) b->setText(*text);
}

void RequestScreen::Load_RevenueLegend() { lblCaption->setText(loadRevenueLegend(m_app.db())); }

bool RequestScreen::event(QEvent* e) {
  // The legend is read again whenever the screen becomes active.
  if (e->type() == QEvent::WindowActivate && m_app.conEndo) m_legendRefresh.run(*m_app.ui, kMessage, [this] { Load_RevenueLegend(); });
  return ui::UnsavedWorkDialog::event(e);
}

// --- the floating editors ---------------------------------------------------

void RequestScreen::wireEntry() {
  txtDoctor->installEventFilter(this);
  txtDoctorID->installEventFilter(this);
  connect(txtDoctorID, &QLineEdit::textEdited, this, [this] {
    DoctorBoxes boxes = doctorBoxes();
    RequestingDoctor::codeEdited(boxes);
    setDoctorBoxes(boxes);
  });
  // A name chosen from the list is set, not edited; any other change of the
  // name (a paste, a cut) leaves it naming no doctor on file.
  connect(txtDoctor, &QLineEdit::textEdited, this, [this] {
    DoctorBoxes boxes = doctorBoxes();
    RequestingDoctor::nameEdited(boxes);
    setDoctorBoxes(boxes);
  });
  connect(cmdDoctor, &QPushButton::clicked, this, [this] { guarded(m_app, [this] { cmdDoctor_Click(); }); });
  connect(cmdPackage, &QPushButton::clicked, this, [this] { guarded(m_app, [this] { cmdPackage_Click(); }); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { guarded(m_app, [this] { cmdSave_Click(); }); });
  connect(cmdSavePrint, &QPushButton::clicked, this, [this] { guarded(m_app, [this] { cmdSavePrint_Click(); }); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  connect(grdInput, &ui::EntryGrid::EnterCell, this, [this] { guarded(m_app, [this] { inputEnterCell(); }); });
  connect(grdInput, &ui::EntryGrid::Click, this, [this] { guarded(m_app, [this] { inputClick(); }); });
  connect(grdInput, &ui::EntryGrid::AfterEdit, this, [this] { guarded(m_app, [this] { inputAfterEdit(); }); });
  connect(grdInput, &ui::EntryGrid::CellChange, this, [this] { guarded(m_app, [this] { inputCellChange(); }); });
  connect(grdInput, &ui::EntryGrid::KeyPress, this, [this](int& key) { guarded(m_app, [&] { inputKeyPress(key); }); });
}

bool RequestScreen::inputCommittedByEnter() const { return grdInput->committedByEnter(); }

void RequestScreen::packageEditorEnter() {
  int key = RequestEntry::kEnter;
  m_entry.txtEntry_KeyPress(key);
}

void RequestScreen::enableSave() { cmdSave->setEnabled(true); }
void RequestScreen::enableSavePrint() { cmdSavePrint->setEnabled(true); }
void RequestScreen::showTotal(const QString& text) {
  // The grid's first layout comes before the box is built; the box starts at 0.00.
  if (txtGross) txtGross->setText(text);
}
bool RequestScreen::packageTicked() const { return chkPackage->isChecked(); }

// --- the doctor boxes -------------------------------------------------------

DoctorBoxes RequestScreen::doctorBoxes() const { return DoctorBoxes{txtDoctorID->text(), txtDoctor->text(), m_session.requestingDoctorId}; }

void RequestScreen::setDoctorBoxes(const DoctorBoxes& boxes) {
  txtDoctorID->setText(boxes.code);
  txtDoctor->setText(boxes.name);
  // A name the screen put there reads from its start, whatever its length.
  if (!txtDoctor->hasFocus()) txtDoctor->setCursorPosition(0);
  m_session.requestingDoctorId = boxes.keptCode;
}

void RequestScreen::doctorChosen() {
  // On to the request lines (grdInput lies covered under them).
  m_entry.grdPackage_EnterCell();
}

void RequestScreen::cmdDoctor_Click() {
  DoctorBoxes boxes = doctorBoxes();
  const RequestingDoctor::Outcome outcome = m_doctor.cmdDoctor_Click(boxes);
  setDoctorBoxes(boxes);
  if (outcome == RequestingDoctor::Outcome::Chosen) doctorChosen();
}

bool RequestScreen::doctorNameKey(QKeyEvent* key) {
  const int ascii = ui::keyAscii(key);
  if (ascii < 32 && ascii != 8) return false;
  // Each key may open the doctors' list: the keys typed on are its search,
  // and those after its pick find the box the pick leads to. The key itself
  // goes into the box once the step knows it is to be typed.
  guarded(m_app, [this, ascii] {
    DoctorBoxes boxes = doctorBoxes();
    const bool keep = m_doctor.txtDoctor_KeyPress(boxes);
    setDoctorBoxes(boxes);
    if (!keep) return;
    if (ascii == 8)
      txtDoctor->backspace();
    else if (ascii == 127)
      txtDoctor->del();
    else
      txtDoctor->insert(QString(QChar(char16_t(KeyPress().AllUppers(ascii)))));
  });
  return true;
}

bool RequestScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return ui::UnsavedWorkDialog::eventFilter(watched, event);
  // A key whose step failed is consumed: the step has said why.
  bool handled = true;
  guarded(m_app, [&] { handled = keyFilter(watched, static_cast<QKeyEvent*>(event)); });
  return handled;
}

bool RequestScreen::keyFilter(QObject* watched, QKeyEvent* key) {
  if (watched == txtDoctor) return doctorNameKey(key);
  if (watched == txtDoctorID && ui::keyAscii(key) == 13) {
    guarded(m_app, [this] {
      DoctorBoxes boxes = doctorBoxes();
      const RequestingDoctor::Outcome outcome = m_doctor.txtDoctorID_Enter(boxes);
      setDoctorBoxes(boxes);
      if (outcome == RequestingDoctor::Outcome::Chosen) doctorChosen();
    });
    return true;
  }
  return ui::UnsavedWorkDialog::eventFilter(watched, key);
}

// --- mark-ups and packages --------------------------------------------------

void RequestScreen::wireMarkups() {
  connect(chkStatFee, &QCheckBox::clicked, this, [this](bool ticked) {
    guarded(m_app, [&] { m_markups->chkStatFee_Click(ticked); });
    if (!ticked) m_markupApplied = false;
    showMarkupPanel();
  });
  connect(chkHoliday, &QCheckBox::clicked, this, [this](bool ticked) {
    guarded(m_app, [&] { m_markups->chkHoliday_Click(ticked); });
    if (!ticked) m_markupApplied = false;
    showMarkupPanel();
  });
  connect(grdMarkup, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
    guarded(m_app, [&] {
      if (m_markups->grdMarkup_Click(at.row() + 1)) m_markupApplied = true;
    });
    showMarkupPanel();
  });
  connect(ToolbarButton1, &QToolButton::clicked, this, [this] {
    m_markups->ToolbarButton1_Click();
    const QSignalBlocker block(chkStatFee);
    chkStatFee->setChecked(true);
    showMarkupPanel();
  });
}

void RequestScreen::showMarkupPanel() { requests::forms::showMarkupPanel(*m_markups, {pctMarkup, grdMarkup, ToolbarButton1}); }

void RequestScreen::cmdPackage_Click() {
  // The picker may write into the very cell the editor covers; the editor is
  // opened again afterwards so it shows what the line now holds.
  m_entry.grdPackage_LeaveCell();
  const bool applied = showPackagePicker(m_app, m_lines, m_packageItems, m_session.package, [this] {
    enableSave();
    enableSavePrint();
  });
  // What is typed after Accept starts a line of its own, never over one of
  // the package's.
  if (applied) m_entry.toFirstEmptyLine();
  m_entry.grdPackage_EnterCell();
}

// --- saving and closing -----------------------------------------------------

PostingInput RequestScreen::commonPostingInput(bool cashBasis, bool nurseCommunication) const {
  PostingInput in;
  in.mode = cashBasis ? PostingMode::Cash : nurseCommunication ? PostingMode::NurseCommunication : PostingMode::Normal;
  in.hospNum = txtHospnum->text();
  in.idNum = txtIdnum->text();
  in.room = txtRoom->text();
  in.doctorId = txtDoctorID->text();
  in.doctorName = txtDoctor->text();
  in.lastName = txtLname->text();
  in.firstName = txtFname->text();
  in.requestingDoctorId = m_session.requestingDoctorId;
  in.nurseRequestNum = m_session.nurseRequestNum;
  in.keptChargeSlipNo = m_chargeSlipNo;
  in.package = m_session.package;
  in.refusesZeroTotal = refusesZeroTotal();
  return in;
}

void RequestScreen::saveRequest(bool print) {
  // What is posted is what the screen shows: a cell still being typed is
  // taken as Enter takes it (the total box follows the lines by itself).
  if (!m_editors->cells().settle()) return;
  if (txtDoctorID->text().trimmed().isEmpty() || txtDoctor->text().trimmed().isEmpty()) {
    m_app.ui->msgBox(QStringLiteral("Please enter requesting doctor before saving"), vb::vbInformation, QString());
    return;
  }
  const PostingInput input = postingInput();
  RequestPosting posting(m_app, input);
  const QString refusal = posting.refusal(m_lines);
  if (!refusal.isEmpty()) {
    // A total of nothing is told as it always was; the rest name the line.
    if (refusal == zeroTotalText())
      m_app.ui->msgBox(refusal, vb::vbCritical, QStringLiteral("Important!"));
    else
      m_app.ui->msgBox(refusal, vb::vbExclamation, kMessage);
    return;
  }
  PostingResult result;
  try {
    ui::WaitCursor wait;
    result = posting.post(m_lines);
  } catch (const PostingRefused& e) {
    // Nothing was kept: the lines stay for the clerk.
    m_app.ui->msgBox(e.refusal().text, e.refusal().style, e.refusal().title);
    return;
  } catch (const sql::SqlError& e) {
    // Nothing was kept: the lines stay for another try. A posting whose
    // answer was lost is no failure of it: its own words say what the next
    // Save does.
    if (!ui::toldAsItself(*m_app.ui, e.message(), kMessage)) m_app.ui->msgBox(e.message(), vb::vbCritical, kMessage);
    return;
  }
  m_chargeSlipNo = result.chargeSlipNo;
  m_postingCompleted = true;
  m_session.askOnExit = false;
  m_app.ui->msgBox(QStringLiteral("Data Successfully Saved!"), vb::vbOKOnly, kMessage);
  if (print) ui::runStep(*m_app.ui, kMessage, [&] { printChargeSlip(input, result); });
  closeAfterPosting();
}

void RequestScreen::printChargeSlip(const PostingInput& input, const PostingResult& result) {
  if (Print_ChargeSlip(m_app, input, result)) core::ShowReport(m_app, false, kChargeSlipTitle, false);
}

void RequestScreen::closeAfterPosting() {
  closeSaved(QDialog::Accepted);
  if (m_afterPosting) m_afterPosting();
}

void RequestScreen::cmdClose_Click() { close(); }

// The package belongs to this opening: it goes with the screen.
void RequestScreen::leaving() {
  hideEditors();
  m_session.package = PackageState{};
}

}  // namespace requests::forms
