#include "clinical/screen/frmfinal.h"

#include "clinical/screen/charttabs.h"
#include "clinical/chart/statementofaccount.h"
#include "core/forms/showreport.h"
#include "platform/ui/afterwait.h"
#include "platform/ui/pageletters.h"
#include "platform/ui/screenfit.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/textboxes.h"
#include "platform/vb/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace clinicalscreen {

using chart::BarDecision;
using chart::BarStep;
using chart::ClinicalFrame;
using chart::ClinicalHooks;
using chart::ClinicalOpening;
using chart::HeaderBoxes;
using chart::kStatementTitle;
using chart::openStatementOfAccount;
using chart::stayOf;
namespace bar = chart::bar;
namespace key = chart::key;

namespace {

using vb::kMessage;

// The header boxes, each with the context value it shows; the last four are
// the profile tab's.
struct Shown {
  const char* name;
  QString HeaderBoxes::*value;
};
const Shown kShown[] = {
    {"txtId", &HeaderBoxes::txtId},
    {"txtPno", &HeaderBoxes::txtPno},
    {"txtPatient", &HeaderBoxes::txtPatient},
    {"txtSex", &HeaderBoxes::txtSex},
    {"txtStatus", &HeaderBoxes::txtStatus},
    {"txtDob", &HeaderBoxes::txtDob},
    {"txtAge", &HeaderBoxes::txtAge},
    {"txtBloodType", &HeaderBoxes::txtBloodType},
    {"txtRoom", &HeaderBoxes::txtRoom},
    {"txtDateAdmitted", &HeaderBoxes::txtDateAdmitted},
    {"txtDateDischarged", &HeaderBoxes::txtDateDischarged},
    {"txtDiagnosis", &HeaderBoxes::txtDiagnosis},
    {"txtHt", &HeaderBoxes::txtHt},
    {"txtWt", &HeaderBoxes::txtWt},
    {"txtAdiet", &HeaderBoxes::txtAdiet},
    {"txtDoctor1", &HeaderBoxes::txtDoctor1},
    {"txtDoctor2", &HeaderBoxes::txtDoctor2},
    {"txtDoctor3", &HeaderBoxes::txtDoctor3},
    {"txtPxAccount", &HeaderBoxes::txtPxAccount},
    {"txtImpression", &HeaderBoxes::txtImpression},
    {"txtChiefComplaints", &HeaderBoxes::txtChiefComplaints},
    {"txtADMDiagnosis", &HeaderBoxes::txtADMDiagnosis},
    {"txtMannerOfAdmission", &HeaderBoxes::txtMannerOfAdmission},
};

// The first control of a page that Tab reaches; a strip of tabs inside it is
// passed over for the control of its page on show.
QWidget* firstControl(QWidget* page) {
  for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
    if (page->isAncestorOf(w) && !qobject_cast<QTabBar*>(w) && w->isVisibleTo(page) && w->isEnabled() && !w->focusProxy() &&
        (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
      return w;
  return nullptr;
}

// The focus goes into the page on show, never into one that does not show
// (a strip inside a page of another tab).
void focusPage(QTabWidget* strip) {
  if (QWidget* page = strip->currentWidget())
    if (QWidget* first = firstControl(page); first && first->isVisibleTo(first->window())) first->setFocus(Qt::TabFocusReason);
}

// A page the nurse shows by its tab's letter or by a click on its tab takes
// the focus, so the keys go on in it; the arrows on the strip itself keep the
// focus on the strip. A page shown by the screen itself (the results back on
// their first page at a new patient's header) leaves the focus where she has
// it: it moves only with the page that held it.
class PageFocus : public QObject {
public:
  explicit PageFocus(QTabWidget* strip) : QObject(strip), m_strip(strip) {
    strip->tabBar()->installEventFilter(this);
    connect(strip, &QTabWidget::tabBarClicked, this, [this] { focusShownPage(); });
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Shortcut) focusShownPage();
    return QObject::eventFilter(watched, event);
  }

private:
  // The page is focused once the strip has shown the tab's (a letter or a
  // click on the tab on show changes no page).
  void focusShownPage() {
    ui::later(this, [this] { focusPage(m_strip); });
  }

  QTabWidget* m_strip;
};

// Save, Delete and Exit stand under the pages: Tab reaches them after the
// page on show, whose controls are made after them.
void putLast(QWidget* window, const std::vector<QWidget*>& last) {
  QWidget* before = window->previousInFocusChain();
  while (before != window && (before->window() != window || std::find(last.begin(), last.end(), before) != last.end()))
    before = before->previousInFocusChain();
  for (QWidget* w : last) {
    QWidget::setTabOrder(before, w);
    before = w;
  }
}

}  // namespace

frmFinal::frmFinal(core::AppState& app, QWidget* parent)
    : ui::UnsavedWorkDialog(parent, {QStringLiteral("Do you want to cancel?"), vb::vbYesNo | vb::vbQuestion, kMessage}),
      m_app(app),
      m_header(app),
      m_bar(app) {
  setObjectName(QStringLiteral("frmFinal"));
  setWindowTitle(QStringLiteral("Clinical Procedures"));
  setModal(true);
  ui::fitToScreen(*this, QSize(1280, 740));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* header = new QGroupBox(this);
  header->setObjectName(QStringLiteral("fraPatientInfo"));
  buildHeader(header);
  top->addWidget(header, 1);
  auto* column = new QVBoxLayout;
  top->addLayout(column);
  layout->addLayout(top);
  buildBar();
  // The discharge order's button stands apart, wider, beside the header.
  cmdNextPatient[bar::ProcessingSheet]->setMinimumWidth(180);
  column->addWidget(cmdNextPatient[bar::ProcessingSheet]);
  column->addSpacing(8);
  for (int index : {bar::PostCharges, bar::Pharmacy, bar::CentralSupply, bar::ProcessingSheetOld, bar::Assessment, bar::AssessmentStatus})
    column->addWidget(cmdNextPatient[index]);
  column->addStretch();
  buildTabs();
  layout->addWidget(tabSSTab1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {cmdSave, cmdDelete, cmdExit}) buttons->addWidget(b);
  layout->addLayout(buttons);
  buildStatusBar();
  layout->addWidget(StatusBar1);
  // The vital signs and the summary of medicines have a Save of their own:
  // on those pages Alt+S is theirs, and the orders' Save shows no letter.
  new ui::PageLetters(tabSSTab1, {cmdSave, cmdDelete, cmdExit});

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  // The keys work wherever the focus is on the screen.
  for (int code = key::F5; code <= key::F11; ++code) {
    auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::Key(Qt::Key_F5 + (code - key::F5)))), this);
    connect(shortcut, &QShortcut::activated, this, [this, code] { Form_KeyDown(code); });
  }
  // Ctrl+Tab and Ctrl+PageDown go to the next tab of the screen, with
  // Shift or PageUp back, from wherever the focus is (a list keeps its own
  // PageDown otherwise).
  const std::pair<QKeySequence, int> moves[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                                {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
  for (const auto& [keys, step] : moves) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, step = step] {
      const int n = tabSSTab1->count();
      tabSSTab1->setCurrentIndex((tabSSTab1->currentIndex() + step + n) % n);
      focusPage(tabSSTab1);
    });
  }
  fillHooks();
}

frmFinal::~frmFinal() = default;

QLineEdit* frmFinal::headerBox(const char* name) {
  auto* b = new QLineEdit(this);
  b->setObjectName(QString::fromLatin1(name));
  b->setReadOnly(true);
  // The header is read, not typed into: Tab passes it by on its way to the pages.
  b->setFocusPolicy(Qt::ClickFocus);
  m_boxes[b->objectName()] = b;
  return b;
}

void frmFinal::buildHeader(QWidget* frame) {
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);
  // label, box, columns the box spans; row by row.
  struct Cell {
    const char* label;
    const char* box;
    int span;
  };
  const std::vector<std::vector<Cell>> rows{
      {{"Adm./Visit No.", "txtId", 1}, {"Hospital No.", "txtPno", 1}, {"Patient", "txtPatient", 5}},
      {{"Sex", "txtSex", 1},
       {"Status", "txtStatus", 1},
       {"Birth Date", "txtDob", 1},
       {"Age", "txtAge", 1},
       {"Blood Type", "txtBloodType", 1}},
      {{"Room", "txtRoom", 1},
       {"Admitted", "txtDateAdmitted", 1},
       {"Discharged", "txtDateDischarged", 1},
       {"Ht.", "txtHt", 1},
       {"Wt.", "txtWt", 1}},
      {{"Diagnosis", "txtDiagnosis", 5}, {"Diet", "txtAdiet", 1}},
      {{"Doctor 1", "txtDoctor1", 3}, {"Doctor 2", "txtDoctor2", 3}},
      {{"Doctor 3", "txtDoctor3", 3}, {"Account", "txtPxAccount", 3}},
  };
  for (int r = 0; r < int(rows.size()); ++r) {
    int c = 0;
    for (const Cell& cell : rows[size_t(r)]) {
      auto* label = new QLabel(QString::fromLatin1(cell.label), frame);
      QLineEdit* box = headerBox(cell.box);
      label->setBuddy(box);
      grid->addWidget(label, r, c);
      grid->addWidget(box, r, c + 1, 1, cell.span);
      c += 1 + cell.span;
    }
  }
  for (int c = 1; c < 10; c += 2) grid->setColumnStretch(c, 1);

  pctMeter = new QWidget(frame);
  pctMeter->setObjectName(QStringLiteral("pctMeter"));
  auto* meter = new QHBoxLayout(pctMeter);
  meter->setContentsMargins(0, 0, 0, 0);
  lblMeter = new QLabel(QStringLiteral("Loading Patient Records"), pctMeter);
  lblMeter->setObjectName(QStringLiteral("lblMeter"));
  ProgressBarMeter = new QProgressBar(pctMeter);
  ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
  ProgressBarMeter->setRange(0, 100);
  meter->addWidget(lblMeter);
  meter->addWidget(ProgressBarMeter, 1);
  grid->addWidget(pctMeter, int(rows.size()), 0, 1, 10);
  pctMeter->hide();
}

void frmFinal::buildBar() {
  const char* captions[] = {"P&rocessing Sheet", "&Pharmacy",    "&Central Supply",   "P&rocessing Sheet",
                            "&Assessment",       "Post Charges", "Assessment &Status"};
  for (int i = 0; i < 7; ++i) {
    cmdNextPatient[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
    cmdNextPatient[i]->setObjectName(QStringLiteral("cmdNextPatient_%1").arg(i));
    cmdNextPatient[i]->setAutoDefault(false);
    connect(cmdNextPatient[i], &QPushButton::clicked, this, [this, i] { cmdNextPatient_Click(i); });
  }
  // These lead nowhere here; enabled, they would answer a click with nothing.
  // The old processing sheet button would also take the Alt+R of the
  // discharge order's own.
  for (int i : {bar::Assessment, bar::PostCharges}) cmdNextPatient[i]->setEnabled(false);
  for (int i : {bar::ProcessingSheetOld, bar::AssessmentStatus}) cmdNextPatient[i]->hide();
  // Tab goes down the column as the buttons stand in it.
  const int column[] = {bar::ProcessingSheet, bar::PostCharges, bar::Pharmacy, bar::CentralSupply, bar::ProcessingSheetOld, bar::Assessment};
  for (size_t i = 1; i < std::size(column); ++i) setTabOrder(cmdNextPatient[column[i - 1]], cmdNextPatient[column[i]]);

  cmdSave = new QPushButton(QStringLiteral("&Save"), this);
  cmdSave->setObjectName(QStringLiteral("cmdSave"));
  cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
  cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
  cmdExit = new QPushButton(QStringLiteral("Exit"), this);
  cmdExit->setObjectName(QStringLiteral("cmdExit"));
  for (QPushButton* b : {cmdSave, cmdDelete, cmdExit}) b->setAutoDefault(false);
  // Saving and deleting orders come with the ordering tab.
  cmdSave->setEnabled(false);
  cmdDelete->setEnabled(false);
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void frmFinal::buildTabs() {
  tabSSTab1 = new QTabWidget(this);
  tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
  // Each tab's letter is its own: Alt+S saves, Alt+P opens the pharmacy,
  // Alt+C the central supply; the results' pages below take theirs too.
  const char* captions[] = {"Se&nd Requests",   "Nurses Activity Re&quest", "&View  Results",        "Vita&L Signs",
                            "Patient Pro&File", "Cl&inical Summary",        "Summary Of &Medicines"};
  for (int i = 0; i < 7; ++i) {
    auto* page = new QWidget(tabSSTab1);
    page->setObjectName(QStringLiteral("tabSSTab1_%1").arg(i));
    tabSSTab1->addTab(page, QString::fromLatin1(captions[i]));
  }
  tabSSTab2 = new QTabWidget(tabPage(ClinicalFrame::kResults));
  tabSSTab2->setObjectName(QStringLiteral("tabSSTab2"));
  for (const char* caption :
       {"X-Ray", "Ultrasound", "CT Scan", "Laboratory", "Heart Station", "Rehabilitation Medicine", "Nuclear Medicine", "Pulmonary"})
    tabSSTab2->addTab(new QWidget(tabSSTab2), QString::fromLatin1(caption));
  (new QVBoxLayout(tabPage(ClinicalFrame::kResults)))->addWidget(tabSSTab2);
  connect(tabSSTab1, &QTabWidget::currentChanged, this, [this] { tabSSTab1_Click(); });
  for (QTabWidget* strip : {tabSSTab1, tabSSTab2}) new PageFocus(strip);
}

void frmFinal::buildStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  for (const char* text : {"F5 - Next Patient", "F6 - Pharmacy Request", "F7 - CSR Request", "F8 - Discharge/Transfer",
                           "F9 - Processing Sheet", "F10 - ICD 10", "F11 - Statement of Account"}) {
    auto* panel = new QLabel(QString::fromLatin1(text), StatusBar1);
    panel->setToolTip(panel->text());
    panel->setFrameShape(QFrame::StyledPanel);
    StatusBar1->addWidget(panel, 1);
  }
}

QWidget* frmFinal::tabPage(int tab) const { return tabSSTab1->widget(tab); }

void frmFinal::addHeaderBox(QLineEdit* box) { m_boxes[box->objectName()] = box; }

void frmFinal::fillHooks() {
  ClinicalHooks& h = m_frame.hooks();
  // The header shows the new stay's numbers first, the tabs their state next.
  h.showNewStay.push_back([this] { showHeader(); });
  new ChartTabs(m_app, *this);  // vital signs, profile, clinical summary
  h.Get_HospitalBillTotal = [this] {
    chart::StayState& stay = m_frame.stay();
    stay.hospitalBillTotal = chart::HospitalBillTotal(m_app.db(), stay.context.header.txtId);
  };
  h.Get_AccountName = [this] {
    chart::ClinicalContext& ctx = m_frame.stay().context;
    m_header.Get_AccountName(ctx, ctx.header.txtId);
  };
  h.startTimer = [this] { Timer1->start(); };
  h.stopTimer = [this] { Timer1->stop(); };
  h.Load_PatientHeader = [this] {
    m_header.Load_PatientHeader(m_frame.stay().context);
    showHeader();
  };
  h.selectFirstTab = [this] { tabSSTab1->setCurrentIndex(ClinicalFrame::kSendRequests); };
  h.selectFirstResultTab = [this] { tabSSTab2->setCurrentIndex(0); };
  h.showMeter = [this] {
    ProgressBarMeter->setValue(0);
    pctMeter->show();
  };
  h.hideMeter = [this] { pctMeter->hide(); };
  h.cmdExit_Click = [this] { cmdExit_Click(); };
}

void frmFinal::showHeader() {
  for (const Shown& s : kShown) {
    QLineEdit* box = m_boxes.at(QString::fromLatin1(s.name));
    box->setText(context().header.*s.value);
    box->setCursorPosition(0);
  }
}

void frmFinal::showFor(const ClinicalOpening& opening) {
  ui::LoadingCursor loading;
  Form_Load(opening);
  exec();
}

void frmFinal::Form_Load(const ClinicalOpening& opening) {
  // Each read of the opening on its own: one that fails is named in one
  // message at the end, and the rest of the screen opens.
  QStringList failed;
  const auto each = [&failed](const QString& what, const std::function<void()>& load) {
    if (const std::optional<QString> reason = ui::failureOf(load))
      failed << what.left(1).toUpper() + what.mid(1) + QStringLiteral(": ") + *reason;
  };
  // Nothing of an earlier patient stays: every opening starts from its own stay.
  m_frame.Form_Load(stayOf(opening), each);
  showHeader();
  // Every page is made by now; the screen opens with the focus on the first tab's.
  putLast(this, {cmdSave, cmdDelete, cmdExit});
  focusPage(tabSSTab1);
  if (!failed.isEmpty())
    m_app.ui->msgBox(kOpenedInPart + QStringLiteral("\r\n\r\n") + failed.join(QStringLiteral("\r\n")), vb::vbCritical, kMessage);
}

void frmFinal::Timer1_Timer() {
  // The tick stops its timer first, so a failing load is not retried in a loop.
  if (!ui::runStep(*m_app.ui, kMessage, [this] { m_frame.Timer1_Timer(); })) {
    Timer1->stop();
    pctMeter->hide();
  }
}

void frmFinal::tabSSTab1_Click() {
  ui::runStep(*m_app.ui, kMessage, [this] { m_frame.tabSSTab1_Click(tabSSTab1->currentIndex()); });
}

void frmFinal::carryOut(const BarDecision& d) {
  switch (d.step) {
    case BarStep::Nothing: break;
    case BarStep::Refused: m_app.ui->msgBox(d.message, d.style, d.title); break;
    case BarStep::PharmacyEntry: Show_PharmacyEntry(); break;
    case BarStep::CentralSupplyEntry: Show_CentralSupplyEntry(); break;
    case BarStep::DischargeOrder: openDischargeOrder(); break;
    case BarStep::ReloadHeader: Timer1->start(); break;
    case BarStep::StatementOfAccount: showStatementOfAccount(); break;
  }
}

void frmFinal::cmdNextPatient_Click(int index) {
  BarDecision d;
  if (ui::runStep(*m_app.ui, kMessage, [&] { d = m_bar.cmdNextPatient_Click(index, context().stay); })) carryOut(d);
}

void frmFinal::Form_KeyDown(int keyCode) {
  BarDecision d;
  if (ui::runStep(*m_app.ui, kMessage, [&] { d = m_bar.Form_KeyDown(keyCode, context().stay); })) carryOut(d);
}

void frmFinal::Show_PharmacyEntry() {
  if (!m_openers.pharmacyEntry) return;
  m_openers.pharmacyEntry();
  ui::runStep(*m_app.ui, kMessage, [this] {
    if (m_frame.hooks().Load_ProcessedRequests) m_frame.hooks().Load_ProcessedRequests();
  });
}

void frmFinal::Show_CentralSupplyEntry() {
  if (!m_openers.centralSupplyEntry) return;
  m_openers.centralSupplyEntry();
  ui::runStep(*m_app.ui, kMessage, [this] {
    if (m_frame.hooks().Load_ProcessedRequests) m_frame.hooks().Load_ProcessedRequests();
  });
}

void frmFinal::openDischargeOrder() {
  if (m_openers.dischargeOrder) m_openers.dischargeOrder(context().stay, m_boxes.at(QStringLiteral("txtPatient"))->text());
}

void frmFinal::showStatementOfAccount() {
  bool opened = false;
  {
    ui::WaitCursor wait;
    ui::runStep(*m_app.ui, kMessage, [&] {
      // The statement's total agrees with the bill lines it prints, charges
      // posted since the screen opened included.
      chart::StayState& stay = m_frame.stay();
      stay.hospitalBillTotal = chart::HospitalBillTotal(m_app.db(), stay.context.header.txtId);
      opened = openStatementOfAccount(m_app, stay.context, stay.hospitalBillTotal);
    });
  }
  if (opened) core::ShowReport(m_app, false, kStatementTitle, false);
}

// Exit asks whether or not anything would be lost, as it always has; the
// other ways out (Esc, the close box, the medicines page's buttons) ask only
// when something would.
void frmFinal::cmdExit_Click() { rejectAskingAlways(); }

void frmFinal::leaving() {
  if (m_openers.unloadExamLists) m_openers.unloadExamLists();
  Timer1->stop();
}

}  // namespace clinicalscreen
