/*
 * Puts a DischargeOrder on screen as a modal dialog and keeps none of the order's rules itself.
 * The constructor builds and wires the widgets; showModal loads the order, runs the two timers and
 * blocks until the dialog ends. Values travel through the order's fields: showFields writes them
 * to the widgets and collectFields reads them back. A user's action collects first, then calls the
 * order, then either shows the fields again or acts on the returned outcome. The m_syncing flag
 * keeps the screen's own updates from being taken for the user's changes.
 */
#include "clinical/chart/forms/frmhbps.h"

#include "core/dbhelpers.h"
#include "core/errornotice.h"
#include "platform/ui/olecolor.h"
#include "platform/ui/screenfit.h"
#include "platform/vb/runtime.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace chart::forms {

namespace {

QPlainTextEdit* textBox(QWidget* parent, const char* name) {
  auto* t = new QPlainTextEdit(parent);
  t->setObjectName(QString::fromLatin1(name));
  // Tab moves on to the next control instead of typing a tab character into the text.
  t->setTabChangesFocus(true);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return t;
}

// Adding the content to the group's layout makes the group its parent, whatever parent it was
// created with.
QGroupBox* frameOf(QWidget* parent, const QString& title, QWidget* content) {
  auto* g = new QGroupBox(title, parent);
  (new QVBoxLayout(g))->addWidget(content);
  return g;
}

// An invalid bound is cleared rather than skipped, so that a limit from an earlier call does not
// linger. The maximum is set last and wins a conflict: with a minimum of 10 May and a maximum of 5
// May, Qt pulls the minimum down and only 5 May can be picked.
void setRange(QDateEdit* picker, const DateRange& range) {
  if (range.min.isValid())
    picker->setMinimumDate(range.min);
  else
    picker->clearMinimumDate();
  if (range.max.isValid())
    picker->setMaximumDate(range.max);
  else
    picker->clearMaximumDate();
}

// The date first, then its bounds: a value outside them comes to the nearest bound.
void showDate(QDateEdit* picker, const QDate& day, const DateRange& range) {
  // The old bounds go first, because setDate forces a date into the range in force. With 1 to 5
  // May still set, a new date of 10 May would become 5 May, and a new range of 8 to 12 May would
  // then move it to 8 May.
  picker->clearMinimumDate();
  picker->clearMaximumDate();
  // An invalid day leaves the picker on the date it had, since a QDateEdit cannot be empty.
  if (day.isValid()) picker->setDate(day);
  setRange(picker, range);
}

}  // namespace

frmHBPS::frmHBPS(core::AppState& app, core::CancelApproval& approval, QWidget* parent)
    : QDialog(parent), m_app(app), m_approval(approval), m_order(app) {
  setObjectName(QStringLiteral("frmHBPS"));
  setModal(true);
  ui::fitToScreen(*this, QSize(820, 720));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  Label4 = new QLabel(QStringLiteral("With Operation?"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  top->addWidget(Label4);
  const char* options[] = {"&Yes", "&No"};
  for (int i = 0; i < 2; ++i) {
    optWithOperation[i] = new QRadioButton(QString::fromLatin1(options[i]), this);
    optWithOperation[i]->setObjectName(QStringLiteral("optWithOperation_%1").arg(i));
    top->addWidget(optWithOperation[i]);
    // Connected to clicked, which setChecked does not emit, so showFields can set the buttons
    // without coming back here. The index is the one the order expects: 0 for Yes, 1 for No.
    connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
  }
  top->addStretch();
  lblServerDateTime = new QLabel(this);
  lblServerDateTime->setObjectName(QStringLiteral("lblServerDateTime"));
  QFont bold = lblServerDateTime->font();
  bold.setBold(true);
  lblServerDateTime->setFont(bold);
  top->addWidget(lblServerDateTime);
  layout->addLayout(top);

  // The pickers start as children of the dialog; the layout of the group box they are added to
  // takes them over.
  const auto datePicker = [this](const char* name) {
    auto* d = new QDateEdit(this);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    // In Qt's formats capital MM is the month; lower-case mm would be minutes.
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return d;
  };
  const auto timePicker = [this](const char* name) {
    auto* t = new QTimeEdit(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return t;
  };

  fraOperation = new QGroupBox(QStringLiteral("Operation Information"), this);
  fraOperation->setObjectName(QStringLiteral("fraOperation"));
  auto* operation = new QGridLayout(fraOperation);
  dtpOperation = datePicker("dtpOperation");
  dtpOperTime = timePicker("dtpOperTime");
  txtOperation = textBox(fraOperation, "txtOperation");
  txtOperation->setMaximumHeight(70);
  operation->addWidget(new QLabel(QStringLiteral("Operation Date"), fraOperation), 0, 0);
  operation->addWidget(dtpOperation, 0, 1);
  operation->addWidget(new QLabel(QStringLiteral("Operation Time"), fraOperation), 0, 2);
  operation->addWidget(dtpOperTime, 0, 3);
  operation->addWidget(new QLabel(QStringLiteral("Operation Procedure "), fraOperation), 1, 0);
  operation->addWidget(txtOperation, 1, 1, 1, 3);
  layout->addWidget(fraOperation);

  fraDcrInfo = new QGroupBox(QStringLiteral("Discharge Information"), this);
  fraDcrInfo->setObjectName(QStringLiteral("fraDcrInfo"));
  auto* dcr = new QGridLayout(fraDcrInfo);
  dtpOrder = datePicker("dtpOrder");
  dtpOrderTime = timePicker("dtpOrderTime");
  lblAuto = new QLabel(QStringLiteral(" Auto (Server Time)"), fraDcrInfo);
  lblAuto->setObjectName(QStringLiteral("lblAuto"));
  dtpBill = datePicker("dtpBill");
  dcr->addWidget(new QLabel(QStringLiteral("Date Ordered"), fraDcrInfo), 0, 0);
  dcr->addWidget(dtpOrder, 0, 1);
  dcr->addWidget(new QLabel(QStringLiteral("Time Ordered"), fraDcrInfo), 0, 2);
  // The label stands exactly where the time picker would.
  dcr->addWidget(dtpOrderTime, 0, 3);
  dcr->addWidget(lblAuto, 0, 3);
  dcr->addWidget(new QLabel(QStringLiteral("Bill Up To"), fraDcrInfo), 0, 4);
  dcr->addWidget(dtpBill, 0, 5);
  layout->addWidget(fraDcrInfo);

  fraMedicalFee = new QGroupBox(QStringLiteral("Medical Fees"), this);
  fraMedicalFee->setObjectName(QStringLiteral("fraMedicalFee"));
  fraMedicalFee->setStyleSheet(QStringLiteral("QGroupBox#fraMedicalFee { color: #0000C0; }"));
  auto* fees = new QVBoxLayout(fraMedicalFee);
  chkNoPF = new QCheckBox(QStringLiteral("No &Medical Fees"), fraMedicalFee);
  chkNoPF->setObjectName(QStringLiteral("chkNoPF"));
  chkNoPF->setEnabled(false);
  // The column header over the fee text: doctor at the left, amount at the right.
  lblMed = new QWidget(fraMedicalFee);
  lblMed->setObjectName(QStringLiteral("lblMed"));
  auto* medHeader = new QHBoxLayout(lblMed);
  medHeader->setContentsMargins(4, 0, 24, 0);
  medHeader->addWidget(new QLabel(QStringLiteral("Doctor Name"), lblMed));
  medHeader->addStretch();
  medHeader->addWidget(new QLabel(QStringLiteral("Amount"), lblMed));
  txtMedicalFees = textBox(fraMedicalFee, "txtMedicalFees");
  fees->addWidget(chkNoPF);
  fees->addWidget(lblMed);
  fees->addWidget(txtMedicalFees, 1);
  layout->addWidget(fraMedicalFee, 2);

  txtRemarks = textBox(this, "txtRemarks");
  txtMedDiagnosis = textBox(this, "txtMedDiagnosis");
  auto* texts = new QHBoxLayout;
  texts->addWidget(frameOf(this, QStringLiteral("Remarks"), txtRemarks));
  texts->addWidget(frameOf(this, QStringLiteral("Final Diagnosis"), txtMedDiagnosis));
  layout->addLayout(texts, 1);

  auto* buttons = new QHBoxLayout;
  cmdRevoke = new QPushButton(QStringLiteral("&Revoke Discharge Order"), this);
  cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
  buttons->addWidget(cmdRevoke);
  buttons->addStretch();
  Command1[1] = new QPushButton(QStringLiteral("&Send Final Discharge Order to Billing"), this);
  Command1[2] = new QPushButton(QStringLiteral("&Close"), this);
  // The index is what the order tells the buttons apart by: 1 sends, 2 closes.
  for (int i : {1, 2}) {
    Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    buttons->addWidget(Command1[i]);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a picker
  // could then click one of them, sending or revoking the order by accident.
  for (QPushButton* b : {cmdRevoke, Command1[1], Command1[2]}) b->setAutoDefault(false);
  connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
  layout->addLayout(buttons);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  const char* captions[] = {"USERID", "", "BILLING DATE", "", "NOTICE DATE", ""};
  // Captions sit at even indexes and their values at the odd ones, which get twice the stretch.
  // Object names count from 1, array indexes from 0: panels[3], the billing date, is named
  // StatusBar1_4.
  for (int i = 0; i < 6; ++i) {
    panels[i] = new QLabel(QString::fromLatin1(captions[i]), StatusBar1);
    panels[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
    panels[i]->setFrameShape(QFrame::StyledPanel);
    StatusBar1->addWidget(panels[i], i % 2 ? 2 : 1);
  }
  layout->addWidget(StatusBar1);

  // Both timers are only prepared here; showModal starts them once the order has loaded.
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  tmrServerDateTime = new QTimer(this);
  tmrServerDateTime->setInterval(1000);
  connect(tmrServerDateTime, &QTimer::timeout, this, [this] { tmrServerDateTime_Timer(); });

  // A typed apostrophe never reaches a box.
  for (QPlainTextEdit* t : {txtOperation, txtMedicalFees, txtRemarks, txtMedDiagnosis}) t->installEventFilter(this);

  // Each picker is paired with the order's method that resets the ranges after it. The lambdas
  // copy validate under its own name because C++17 does not let a lambda capture a structured
  // binding directly.
  for (auto [picker, validate] :
       {std::pair{dtpBill, &DischargeOrder::dtpBill_Validate}, std::pair{dtpOperation, &DischargeOrder::dtpOperation_Validate},
        std::pair{dtpOrder, &DischargeOrder::dtpOrder_Validate}}) {
    // dateChanged also fires when showFields sets a date or a new bound moves it; without the
    // m_syncing test that would re-enter pickerChanged in the middle of a refresh.
    connect(picker, &QDateEdit::dateChanged, this, [this, validate = validate] {
      if (!m_syncing) pickerChanged(validate);
    });
    // editingFinished comes on Enter or loss of focus even when the date is unchanged, so leaving
    // a picker also renews the ranges.
    connect(picker, &QDateEdit::editingFinished, this, [this, validate = validate] {
      if (!m_syncing) pickerChanged(validate);
    });
  }
}

frmHBPS::~frmHBPS() = default;

bool frmHBPS::eventFilter(QObject* watched, QEvent* event) {
  // The test is on the text the key produces, not on a key code, so it holds for any keyboard
  // layout. Returning true ends the event before the box sees it.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QStringLiteral("'")) return true;
  return QDialog::eventFilter(watched, event);
}

void frmHBPS::showModal() {
  // After a failed load the dialog never opens; Form_Load has already reported the error.
  if (!Form_Load()) return;
  // Called once by hand so that the clock is filled before the first tick, a second later.
  tmrServerDateTime_Timer();
  Timer1->start();
  tmrServerDateTime->start();
  txtMedDiagnosis->setFocus();
  // Blocks until the dialog is accepted or rejected; the timers must not go on asking after that.
  exec();
  Timer1->stop();
  tmrServerDateTime->stop();
}

bool frmHBPS::Form_Load() {
  setWindowTitle(m_order.caption());
  try {
    m_order.Form_Load();
  } catch (const sql::SqlError& e) {
    QString user;
    core::ShowErrorNotice(m_app, e.message(), QStringLiteral("frmHBPS"), user);
    return false;
  }
  panels[1]->setText(m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString());
  showFields();
  return true;
}

void frmHBPS::showFields() {
  // The earlier value is kept and put back at the end, so a call made while already syncing does
  // not lift the guard too early.
  const bool wasSyncing = std::exchange(m_syncing, true);
  const OrderFields& f = m_order.fields;
  showDate(dtpOrder, f.dtpOrder, f.orderRange);
  showDate(dtpBill, f.dtpBill, f.billRange);
  showDate(dtpOperation, f.dtpOperation, f.operationRange);
  if (f.dtpOrderTime.isValid()) dtpOrderTime->setTime(f.dtpOrderTime);
  if (f.dtpOperTime.isValid()) dtpOperTime->setTime(f.dtpOperTime);
  // Both calls are needed. Qt ignores unchecking the checked button of an exclusive group, so
  // going from Yes to No takes effect only when the second line checks No.
  optWithOperation[0]->setChecked(f.withOperation);
  optWithOperation[1]->setChecked(!f.withOperation);
  for (QWidget* w : std::initializer_list<QWidget*>{dtpOperation, dtpOperTime, txtOperation}) w->setEnabled(f.operationEnabled);
  QPalette p = txtOperation->palette();
  p.setColor(QPalette::Base, ui::colorFromOle(f.operationBackColor));
  txtOperation->setPalette(p);
  // Only a text that differs is written, because setPlainText resets the cursor and the undo
  // history; changing a date must not disturb a half-written box.
  for (auto [box, text] : {std::pair{txtOperation, &f.txtOperation}, std::pair{txtMedicalFees, &f.txtMedicalFees},
                           std::pair{txtRemarks, &f.txtRemarks}, std::pair{txtMedDiagnosis, &f.txtMedDiagnosis}})
    if (box->toPlainText() != *text) box->setPlainText(*text);
  Command1[1]->setEnabled(f.sendEnabled);
  cmdRevoke->setEnabled(f.revokeEnabled);
  dtpOrderTime->setVisible(f.orderTimeShown);
  lblAuto->setVisible(!f.orderTimeShown);
  panels[3]->setText(f.billingDatePanel);
  panels[5]->setText(f.noticeDatePanel);
  m_syncing = wasSyncing;
}

// Must run before the order is asked anything, or showFields would overwrite what the user has
// just typed with the older fields. The operation choice is not read here: it reaches the order
// through optWithOperation_Click.
void frmHBPS::collectFields() {
  OrderFields& f = m_order.fields;
  f.dtpOrder = dtpOrder->date();
  f.dtpOrderTime = dtpOrderTime->time();
  f.dtpBill = dtpBill->date();
  f.dtpOperation = dtpOperation->date();
  f.dtpOperTime = dtpOperTime->time();
  f.txtOperation = txtOperation->toPlainText();
  f.txtMedicalFees = txtMedicalFees->toPlainText();
  f.txtRemarks = txtRemarks->toPlainText();
  f.txtMedDiagnosis = txtMedDiagnosis->toPlainText();
}

void frmHBPS::pickerChanged(void (DischargeOrder::*validate)()) {
  collectFields();
  (m_order.*validate)();
  // Applies the new ranges to all three pickers. If the bill range now ends on 10 May while the
  // field says 12 May, the picker moves to 10 May, and the field follows at the next
  // collectFields.
  showFields();
}

void frmHBPS::optWithOperation_Click(int index) {
  collectFields();
  m_order.optWithOperation_Click(index);
  showFields();
}

// Outdated is the outcome that redraws, since the order has changed which buttons are enabled;
// Closes ends the exec in showModal.
void frmHBPS::finish(OrderOutcome outcome) {
  switch (outcome) {
    case OrderOutcome::Closes: accept(); break;
    case OrderOutcome::FocusDiagnosis: txtMedDiagnosis->setFocus(); break;
    case OrderOutcome::Stays: break;
    case OrderOutcome::Outdated: showFields(); break;
  }
}

void frmHBPS::Command1_Click(int index) {
  collectFields();
  finish(m_order.Command1_Click(index, m_approval));
}

void frmHBPS::cmdRevoke_Click() {
  collectFields();
  finish(m_order.cmdRevoke_Click(m_approval));
}

void frmHBPS::Timer1_Timer() {
  // False means the order may stay open, and the timer simply ticks again.
  if (!m_order.Timer1_Timer()) return;
  Timer1->stop();
  accept();
}

void frmHBPS::tmrServerDateTime_Timer() {
  QDateTime now;
  try {
    now = core::GetServerDate(m_app);
  } catch (const sql::SqlError&) {
    // Fails silently because this runs every second, and a notice for each failed read would bury
    // the screen.
    return;  // the clock stays as last read
  }
  lblServerDateTime->setText(QStringLiteral(" SERVER DATE/TIME: ") + vb::FormatDate(now, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")));
}

}  // namespace chart::forms
