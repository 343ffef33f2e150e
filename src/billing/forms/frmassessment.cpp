/*
 * Runs one cash assessment from finding the patient to saving and printing the slip. openEmpty
 * resets the screen and shows it; a found patient unlocks the exams frame and gives the pricing
 * its facts, and a chosen doctor leads on to the first line. The grid view, the line entry, the
 * pricing and the mark-ups share m_lines, which saveAssessment then checks and stores. Steps that
 * may fail run through guarded, whose answer tells the caller whether to go on. Form_Load has to
 * run before the mark-up controls are used, because it makes their panel object.
 */
#include "billing/forms/frmassessment.h"

#include "billing/assessmentslip.h"
#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/buttons.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/keypress.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "requests/forms/lineeditors.h"
#include "requests/forms/requestgridview.h"
#include "requests/requestposting.h"
#include "requests/revenuelegend.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace billing::forms {

namespace {

using requests::RequestEntry;
namespace col = requests::col;

using vb::kMessage;

// Answers whether the step went through. The step's own result has to come out through captured
// variables, so callers set those to a sensible failure value first.
template <typename Fn>
bool guarded(core::AppState& app, Fn&& fn) {
  return ui::runStep(*app.ui, kMessage, std::forward<Fn>(fn));
}

// A locked box also refuses focus, so neither Tab nor a click lands on it. Callers that want
// something else change the focus policy after this call.
QLineEdit* box(QWidget* parent, const QString& name, bool locked) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  b->setReadOnly(locked);
  if (locked) b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

// The members are built in the order the class declares them: m_lines comes before the pricing and
// the entry that take it. The entry receives this screen as its view before a single widget
// exists, so a view method it calls that early must not count on the widgets.
frmAssessment::frmAssessment(core::AppState& app, lookup::PickLists& lists, QWidget* parent)
    : ui::UnsavedWorkDialog(parent),
      m_app(app),
      m_pricing(app, m_lines),
      m_revenueCode(app.db(), lists, *app.ui),
      m_entry(app, m_lines, m_pricing, m_revenueCode, *this),
      m_header(app, lists) {
  setObjectName(QStringLiteral("frmAssessment"));
  setWindowTitle(QStringLiteral("Assessment Entry"));
  m_pricing.setMessageTitle(windowTitle());
  // The lines get their assessment layout before buildControls makes the grid view that shows
  // them.
  m_lines.Initialize_PackageGrid(requests::Screen::Assessment);
  buildControls();
  wire();
}

frmAssessment::~frmAssessment() = default;

// --- controls ---------------------------------------------------------------

void frmAssessment::buildControls() {
  resize(980, 640);
  auto* layout = new QVBoxLayout(this);
  lblHeading = new QLabel(QStringLiteral("Assessment Entry"), this);
  lblHeading->setObjectName(QStringLiteral("lblHeading"));
  QFont f = lblHeading->font();
  f.setBold(true);
  f.setPointSize(14);
  lblHeading->setFont(f);
  layout->addWidget(lblHeading);
  layout->addWidget(buildHeader());

  auto* middle = new QHBoxLayout;
  middle->addWidget(buildExams(), 1);
  auto* legend = new QVBoxLayout;
  legend->addWidget(new QLabel(QStringLiteral("Dept. Codes :"), this));
  lblCaption = new QLabel(this);
  lblCaption->setObjectName(QStringLiteral("lblCaption"));
  lblCaption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  legend->addWidget(lblCaption, 1);
  middle->addLayout(legend);
  layout->addLayout(middle, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // Despite its name this is the Print button: its click saves first and then prints, and clears
  // nothing.
  btnClear = ui::makeButton(this, QStringLiteral("btnClear"), QStringLiteral("P&rint"));
  btnSave = ui::makeButton(this, QStringLiteral("btnSave"), QStringLiteral("&Save"));
  cmdClose = ui::makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
  for (QPushButton* b : {btnClear, btnSave, cmdClose}) buttons->addWidget(b);
  layout->addLayout(buttons);

  // The order is set last because it links widgets made by buildHeader and buildExams, and
  // setTabOrder needs both ends to exist. It leads from patient to doctor to lines, and leaves the
  // out-patient choice until after the grid.
  setTabOrder(optType_2, txtSname);
  setTabOrder(txtSname, txtDoctorID);
  setTabOrder(txtDoctorID, cmdDoctor);
  setTabOrder(cmdDoctor, grdTable);
  setTabOrder(grdTable, optType_1);
  setTabOrder(optType_1, btnClear);
  setTabOrder(btnClear, btnSave);
  setTabOrder(btnSave, cmdClose);
  setTabOrder(cmdClose, chkStatFee);
}

QWidget* frmAssessment::buildHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  auto* kind = new QGroupBox(QStringLiteral("Patient Type"), header);
  auto* kindLayout = new QVBoxLayout(kind);
  optType_2 = new QRadioButton(QStringLiteral("&In - Patient"), kind);
  optType_2->setObjectName(QStringLiteral("optType_2"));
  optType_1 = new QRadioButton(QStringLiteral("&Out - Patient"), kind);
  optType_1->setObjectName(QStringLiteral("optType_1"));
  optType = new QButtonGroup(this);
  optType->addButton(optType_1, 1);
  optType->addButton(optType_2, 2);
  kindLayout->addWidget(optType_2);
  kindLayout->addWidget(optType_1);
  row->addWidget(kind);

  auto* name = new QGroupBox(QStringLiteral("Patient's Name"), header);
  auto* grid = new QGridLayout(name);
  txtSname = box(name, QStringLiteral("txtSname"), false);
  txtFname = box(name, QStringLiteral("txtFname"), true);
  txtMname = box(name, QStringLiteral("txtMname"), true);
  txtAccountNum = box(name, QStringLiteral("txtAccountNum"), true);
  const std::pair<const char*, QLineEdit*> boxes[] = {
      {"Last Name ", txtSname}, {"First Name  ", txtFname}, {"Middle Name ", txtMname}, {"AccountNum", txtAccountNum}};
  int r = 0;
  // Two label and box pairs go on a grid row. For r = 1 (First Name) that is row 0, columns 2 and
  // 3; for r = 2 (Middle Name) it is row 1, columns 0 and 1.
  for (auto [text, b] : boxes) {
    grid->addWidget(new QLabel(QString::fromLatin1(text), name), r / 2, (r % 2) * 2);
    grid->addWidget(b, r / 2, (r % 2) * 2 + 1);
    ++r;
  }
  txtHospnum = box(name, QStringLiteral("txtHospnum"), true);
  txtIdnum = box(name, QStringLiteral("txtIdnum"), true);
  txtRoomClassID = box(name, QStringLiteral("txtRoomClassID"), true);
  chkSenior = new QCheckBox(QStringLiteral("&Senior Citizen"), name);
  chkSenior->setObjectName(QStringLiteral("chkSenior"));
  // Hidden but still in use: showPatient fills these, and input() reads the hospital and admission
  // numbers back from them when saving.
  for (QWidget* w : std::initializer_list<QWidget*>{txtHospnum, txtIdnum, txtRoomClassID, chkSenior}) w->setVisible(false);
  row->addWidget(name, 1);
  return header;
}

QWidget* frmAssessment::buildExams() {
  fraExams = new QGroupBox(QStringLiteral("Examinations"), this);
  fraExams->setObjectName(QStringLiteral("fraExams"));
  auto* layout = new QVBoxLayout(fraExams);
  auto* doctor = new QHBoxLayout;
  doctor->addWidget(new QLabel(QStringLiteral("Requesting Doctor"), fraExams));
  txtDoctorID = box(fraExams, QStringLiteral("txtDoctorID"), false);
  txtDoctorID->setMaximumWidth(120);
  txtDoctor = box(fraExams, QStringLiteral("txtDoctor"), false);
  // Tab passes over the name and goes from the code to the button, while a click still lets the
  // clerk type a name to search by.
  txtDoctor->setFocusPolicy(Qt::ClickFocus);
  cmdDoctor = ui::makeButton(fraExams, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
  doctor->addWidget(txtDoctorID);
  doctor->addWidget(txtDoctor, 1);
  doctor->addWidget(cmdDoctor);
  layout->addLayout(doctor);

  auto* area = new QWidget(fraExams);
  auto* stack = new QGridLayout(area);
  stack->setContentsMargins(0, 0, 0, 0);
  grdTable = new requests::forms::RequestGridView(m_lines, area, QStringLiteral("grdTable"));
  stack->addWidget(grdTable, 0, 0);
  m_editors = std::make_unique<requests::forms::LineEditors>(grdTable, QStringLiteral("rgb(255, 255, 192)"), m_entry, *m_app.ui);
  // Both editors come from m_editors; the screen keeps plain pointers so that keyFilter can pass
  // keys on to the text one.
  txtEntry = m_editors->text();
  cboEntry = m_editors->type();
  m_markupWidgets = requests::forms::buildMarkupPanel(area);
  pctMarkup = m_markupWidgets.pctMarkup;
  ToolbarButton1 = m_markupWidgets.ToolbarButton1;
  // Placed in the same layout cell as the grid, so the panel lies over the grid's lower right
  // corner instead of taking space from it.
  stack->addWidget(pctMarkup, 0, 0, Qt::AlignRight | Qt::AlignBottom);
  layout->addWidget(area, 1);

  auto* bottom = new QHBoxLayout;
  chkStatFee = new QCheckBox(QStringLiteral("Mark-up Fee"), fraExams);
  chkStatFee->setObjectName(QStringLiteral("chkStatFee"));
  chkHoliday = new QCheckBox(QStringLiteral("&Holiday/Stat/Sunday/After 5 P.M."), fraExams);
  chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
  chkHoliday->setVisible(false);
  txtGross = box(fraExams, QStringLiteral("txtGross"), true);
  // box() took the focus away because the total is locked; this lets Tab reach it again while it
  // stays read-only.
  txtGross->setFocusPolicy(Qt::TabFocus);
  txtGross->setAlignment(Qt::AlignRight);
  bottom->addWidget(chkStatFee);
  bottom->addWidget(chkHoliday);
  bottom->addWidget(new QLabel(QStringLiteral("F3 - Delete Line"), fraExams));
  bottom->addStretch();
  bottom->addWidget(new QLabel(QStringLiteral("Total Charges:"), fraExams));
  bottom->addWidget(txtGross);
  layout->addLayout(bottom);
  return fraExams;
}

// The doctor button's handler is guarded here because cmdDoctor_Click does not guard itself;
// saveAssessment guards its own saving and printing steps. The event filters send key presses in
// the three header controls through keyFilter before the controls see them.
void frmAssessment::wire() {
  KeyPress().attach(txtDoctorID);
  for (QObject* o : std::initializer_list<QObject*>{txtSname, txtDoctorID, cmdDoctor}) o->installEventFilter(this);
  connect(cmdDoctor, &QPushButton::clicked, this, [this] { guarded(m_app, [this] { cmdDoctor_Click(); }); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
  connect(btnClear, &QPushButton::clicked, this, [this] { btnClear_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  // The clicked signal answers the user and not setChecked, so resetting the box in Form_Load does
  // not run the mark-up step. The panel is redrawn outside the guard, so it shows the current
  // mark-up state even after a failed step.
  connect(chkStatFee, &QCheckBox::clicked, this, [this](bool ticked) {
    guarded(m_app, [&] { m_markups->chkStatFee_Click(ticked); });
    showMarkupPanel();
  });
  connect(chkHoliday, &QCheckBox::clicked, this, [this](bool ticked) {
    guarded(m_app, [&] { m_markups->chkHoliday_Click(ticked); });
    showMarkupPanel();
  });
  // A click on a mark-up's line (the grid's row 1 is the first mark-up).
  connect(m_markupWidgets.grdMarkup, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
    // The view counts rows from 0 and the handler from 1: a click on the first mark-up has row 0
    // and is passed on as 1.
    guarded(m_app, [&] { m_markups->grdMarkup_Click(at.row() + 1); });
    showMarkupPanel();
  });
  connect(ToolbarButton1, &QToolButton::clicked, this, [this] {
    m_markups->ToolbarButton1_Click();
    const QSignalBlocker block(chkStatFee);
    // The tick is put back after the toolbar button's step, with the box's signals held so that
    // nothing listening to it runs.
    chkStatFee->setChecked(true);
    showMarkupPanel();
  });
}

// --- opening ----------------------------------------------------------------

int frmAssessment::openEmpty() {
  // Everything is reset before the modal loop starts. The answer is an Outcome value: 0 for
  // closed, 1 for printed, 2 for saved with a fresh screen wanted.
  Form_Load();
  move(0, 0);
  return exec();
}

// Brings a screen back to its empty state. The entry is reset before the lines it works on are
// emptied, and a new mark-up object is made over the empty lines, so no mark-up state of an
// earlier assessment is carried over.
void frmAssessment::Form_Load() {
  m_entry.reset();
  m_lines.Initialize_PackageGrid(requests::Screen::Assessment);
  m_markups = std::make_unique<requests::MarkupPanel>(m_app.db(), m_lines, m_app.SectionCode);
  m_patient = AssessmentPatient{};
  m_patientName.clear();
  // Showing the empty patient also gives the pricing empty facts, so the last patient's room class
  // or senior flag cannot affect new lines.
  showPatient();
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while both are cleared. The clerk then starts with no patient kind chosen.
  optType->setExclusive(false);
  optType_1->setChecked(false);
  optType_2->setChecked(false);
  optType->setExclusive(true);
  txtSname->setReadOnly(false);
  txtDoctorID->clear();
  txtDoctor->clear();
  for (QCheckBox* c : {chkStatFee, chkHoliday}) {
    const QSignalBlocker block(c);
    c->setChecked(false);
  }
  pctMarkup->setVisible(false);
  m_markupWidgets.grdMarkup->setRowCount(0);
  txtGross->setText(QStringLiteral("0.00"));
  // No lines can be entered until txtSname_Enter finds a patient and enables the frame again.
  fraExams->setEnabled(false);
  // The database read comes last, so if it fails the rest of the screen is already reset.
  guarded(m_app, [this] { lblCaption->setText(requests::loadRevenueLegend(m_app.db())); });
}

void frmAssessment::showPatient() {
  const std::pair<QLineEdit*, const QString*> boxes[] = {{txtHospnum, &m_patient.hospNum},        {txtIdnum, &m_patient.idNum},
                                                         {txtSname, &m_patient.lastName},         {txtFname, &m_patient.firstName},
                                                         {txtMname, &m_patient.middleName},       {txtAccountNum, &m_patient.accountNum},
                                                         {txtRoomClassID, &m_patient.roomClassId}};
  for (auto [b, text] : boxes) b->setText(*text);
  // The boxes and the pricing facts are filled from the same m_patient in one place, which keeps
  // what is shown and what is priced in step.
  chkSenior->setChecked(m_patient.senior);
  requests::PatientFacts facts;
  facts.idNum = m_patient.idNum;
  facts.hospNum = m_patient.hospNum;
  facts.accountNum = m_patient.accountNum;
  facts.roomClassCode = m_patient.roomClassId;
  facts.seniorCitizen = m_patient.senior;
  m_pricing.setPatient(facts);
}

// --- the header -------------------------------------------------------------

void frmAssessment::txtSname_Enter() {
  // The search works on a copy, so a search that fails or finds nobody leaves m_patient and the
  // boxes as they were.
  AssessmentPatient found = m_patient;
  // The box holds the search text until a patient is found.
  found.lastName = txtSname->text();
  // Stays false when no patient kind is chosen, when the search finds nobody and when the step
  // fails; in each case the name box stays open for another try.
  bool ok = false;
  guarded(m_app, [&] {
    if (optType_1->isChecked())
      ok = m_header.Search_OutPatient(txtSname->text(), found);
    else if (optType_2->isChecked())
      ok = m_header.Search_InPatient(txtSname->text(), found);
  });
  if (ok) {
    m_patient = found;
    showPatient();
    // Locks the name once it belongs to a found patient: keyFilter stops inserting typed
    // characters, and the shown name stays that of m_patient.
    txtSname->setReadOnly(true);
    fraExams->setEnabled(true);
    txtDoctorID->setFocus();
  }
  // Built from the boxes on each call, found or not, as "LAST, FIRST MIDDLE". printSlip prefers
  // this text over the name it would build from the input.
  m_patientName = txtSname->text() + QStringLiteral(", ") + txtFname->text() + QStringLiteral(" ") + txtMname->text();
}

void frmAssessment::cmdDoctor_Click() {
  AssessmentDoctor doctor{txtDoctorID->text(), txtDoctor->text()};
  // With both code and name present there is nothing to look up, so the button just moves the
  // focus on. To choose another doctor, one of the two boxes has to be emptied first.
  if (!doctor.name.isEmpty() && !doctor.code.isEmpty()) {
    focusNextChild();
    return;
  }
  // The list of the name typed, or of every doctor when there is none.
  if (m_header.cmdDoctor_Search(doctor)) {
    txtDoctorID->setText(doctor.code);
    txtDoctor->setText(doctor.name);
  }
}

void frmAssessment::cmdClose_Click() { reject(); }

vb::Messages& frmAssessment::messages() const { return *m_app.ui; }

// --- saving -----------------------------------------------------------------

AssessmentInput frmAssessment::input() const {
  // Taken from the boxes and not from m_patient, so an edited doctor code or name is saved as it
  // stands on the screen.
  AssessmentInput in;
  in.hospNum = txtHospnum->text();
  in.idNum = txtIdnum->text();
  in.lastName = txtSname->text();
  in.firstName = txtFname->text();
  in.middleName = txtMname->text();
  in.doctorId = txtDoctorID->text();
  in.doctorName = txtDoctor->text();
  return in;
}

// The checks run from cheap to costly: settle the open cell, require a doctor, ask for a refusal,
// and then write. Each early return leaves the screen open with its lines; once the save succeeds
// the screen closes in either mode.
void frmAssessment::saveAssessment(bool print) {
  // What is saved is what the screen shows: a cell still being typed is
  // taken as Enter takes it.
  if (!m_editors->cells().settle()) return;
  // Both code and name are needed, and blanks count as empty. A code typed without Enter has no
  // name yet, so it stops here.
  if (vb::Trim(txtDoctorID->text()).isEmpty() || vb::Trim(txtDoctor->text()).isEmpty()) {
    m_app.ui->msgBox(QStringLiteral("Please enter requesting doctor before saving"), vb::vbInformation, QString());
    return;
  }
  AssessmentSave save(m_app, input());
  if (const QString why = save.refusal(m_lines); !why.isEmpty()) {
    m_app.ui->msgBox(why, vb::vbExclamation, kMessage);
    return;
  }
  AssessmentResult saved;
  const bool ok = guarded(m_app, [&] {
    // The wait cursor lives inside the step only, so it is gone before a message box opens.
    ui::WaitCursor wait;
    saved = save.save(m_lines);
  });
  // A failed save keeps every line on the screen for another try.
  if (!ok) return;
  m_assessmentNum = saved.assessmentNum;
  m_app.ui->msgBox(savedText(saved.assessmentNum), vb::vbOKOnly, kMessage);
  if (!print) {
    closeSaved(SavedForNext);
    return;
  }
  // Printing guards itself, and its outcome is not looked at here: the assessment is already
  // stored, so the screen closes as printed even when the slip fails.
  printSlip(saved);
  closeSaved(Printed);
}

void frmAssessment::printSlip(const AssessmentResult& saved) {
  const AssessmentInput in = input();
  guarded(m_app, [&] {
    AssessmentSlip slip;
    slip.printLog = printLogText(in);
    slip.assessmentNum = saved.assessmentNum;
    // The name is empty if txtSname_Enter has not run since the reset; the saved input's name then
    // stands in.
    slip.patientName = m_patientName.isEmpty() ? in.patientName() : m_patientName;
    slip.idNum = in.idNum;
    slip.doctorName = in.doctorName;
    slip.lines = savedSlipLines(saved.lines, m_app.SectionCode);
    // The report window opens only when printAssessmentSlip answers true.
    if (printAssessmentSlip(m_app, slip)) core::ShowReport(m_app, false, QStringLiteral("Charge Slip Printing"), false);
  });
}

// --- the lines' editors -----------------------------------------------------

void frmAssessment::showTotal(const QString& text) {
  // The grid's first layout comes before the box is built; the box starts at 0.00.
  if (txtGross) txtGross->setText(text);
}

bool frmAssessment::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return ui::UnsavedWorkDialog::eventFilter(watched, event);
  // A key whose step failed is consumed: the step has said why.
  bool handled = true;
  guarded(m_app, [&] { handled = keyFilter(watched, static_cast<QKeyEvent*>(event)); });
  return handled;
}

// Answers true when the key is used up and false when the control should handle it itself. Enter
// leads the clerk along: name to doctor code, code to the doctor button, button to the first line.
bool frmAssessment::keyFilter(QObject* watched, QKeyEvent* key) {
  const int ascii = ui::keyAscii(key);
  if (watched == txtSname) {
    if (ascii == RequestEntry::kEnter) {
      guarded(m_app, [this] { txtSname_Enter(); });
      return true;
    }
    // Control keys such as Backspace keep the box's normal handling, and so does any key but Enter
    // once the name is locked.
    if (txtSname->isReadOnly() || ascii < 32) return false;
    // Names are kept upper case, with a backtick for an apostrophe.
    const int typed = ascii == '\'' ? '`' : KeyPress().AllUppers(ascii);
    // The key is consumed, so the changed character has to be inserted here. An apostrophe (39)
    // goes in as a backtick (96), so D'A becomes D`A.
    txtSname->insert(QString(QChar(char16_t(typed))));
    return true;
  }
  if (watched == txtDoctorID && ascii == RequestEntry::kEnter) {
    // A doctor already complete skips the look-up and opens the first line at once.
    if (!txtDoctorID->text().isEmpty() && !txtDoctor->text().isEmpty()) {
      m_entry.grdPackage_EnterCell();
      return true;
    }
    guarded(m_app, [this] {
      AssessmentDoctor doctor{txtDoctorID->text(), txtDoctor->text()};
      // The boxes change only when a doctor is found. Focus then goes to the button, where another
      // Enter or the first typed character starts the lines.
      if (m_header.txtDoctorID_Enter(doctor)) {
        txtDoctorID->setText(doctor.code);
        txtDoctor->setText(doctor.name);
        cmdDoctor->setFocus();
      }
    });
    return true;
  }
  const bool doctorChosen = !txtDoctorID->text().isEmpty() && !txtDoctor->text().isEmpty();
  if (watched == cmdDoctor && ascii == RequestEntry::kEnter) {
    if (doctorChosen) m_entry.grdPackage_EnterCell();
    // Consumed even without a doctor, so Enter does not press the button; a mouse click or Space
    // still does.
    return true;
  }
  // Space (32) is left out because it presses the button, and Alt or Ctrl combinations are left to
  // shortcuts such as Alt+S for Save.
  if (watched == cmdDoctor && doctorChosen && ascii > 32 && !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
    // A clerk types the first line's department straight after the doctor:
    // the keys go to the line's editor instead of being lost on the button.
    if (!m_entry.textEditorShown()) m_entry.grdPackage_EnterCell();
    // If no editor opened, there is nowhere to put the character, and it is dropped.
    if (!txtEntry->isVisible()) return true;
    txtEntry->setFocus();
    // A copy of the key is sent to the editor, so the first character is typed there like the ones
    // after it; answering true keeps the original from the button.
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(txtEntry, &typed);
    return true;
  }
  return false;
}

// --- mark-ups ---------------------------------------------------------------

void frmAssessment::showMarkupPanel() { requests::forms::showMarkupPanel(*m_markups, m_markupWidgets); }

}  // namespace billing::forms
