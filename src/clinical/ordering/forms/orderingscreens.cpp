#include "clinical/ordering/forms/orderingscreens.h"

#include "clinical/ordering/forms/examlistview.h"
#include "clinical/ordering/forms/frmremarks.h"
#include "clinical/ordering/forms/otherdeptscreens.h"
#include "clinical/ordering/forms/requestgridbuttons.h"
#include "clinical/ordering/labrequestform.h"
#include "core/forms/frmuservalidation.h"
#include "core/forms/showreport.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowpanel.h"
#include "platform/vb/messages.h"

#include <QDialog>
#include <QFontMetrics>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

namespace ordering::forms {

namespace {

using vb::kMessage;
const QString kDeptName = QStringLiteral("ENDOSCOPY");

}  // namespace

QString UserValidationApproval::approve() {
  core::frmUserValidation dialog(m_app, m_parent);
  dialog.exec();
  return dialog.approved() ? dialog.approved()->userID.trimmed() : QString();
}

namespace {

// The width a cell needs for any date and time of the tracking lists.
int stampWidth(const QWidget& grid) {
  const QFontMetrics metrics(grid.font());
  int text = 0;
  for (const QString& widest : {QStringLiteral("00/00/0000 00:00:00 AM"), QStringLiteral("00/00/0000 00:00:00 PM")})
    text = std::max(text, metrics.horizontalAdvance(widest));
  // The item's text margins on both sides, and the grid line.
  return text + 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
}

// A date and time shows whole ("03/04/2026 08:00:00 AM"): the old width was
// made for a narrower font. Every stamp has one shape, so its widest form is
// measured instead of every row of a long stay. The request's own date and
// time reads whole where the list shows it, without scrolling sideways,
// whatever room the list has (a vertical scroll bar takes some): the columns
// before it give up what it lacks, the quantity and department first, then
// the description, none narrower than its caption.
void fitStamps(ui::FlexGrid& grid) {
  const int stamp = stampWidth(grid);
  for (int c : track::STAMPS)
    if (!grid.isColumnHidden(c)) grid.setColumnWidth(c, std::max(grid.columnWidth(c), stamp));
  if (grid.isColumnHidden(track::DATE)) return;
  const QHeaderView& header = *grid.horizontalHeader();
  const auto own = [&](int c) { return std::max(ui::twipsToPixels(grid.model().ColWidth(c)), header.sectionSizeHint(c)); };
  // The caption's words, without the blanks the old format padded it with.
  const auto least = [&](int c) {
    QStyleOptionHeader caption;
    caption.initFrom(&header);
    caption.text = grid.model().headerData(c, Qt::Horizontal).toString().trimmed();
    return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &caption, QSize(), &header).width();
  };
  int lacking = header.sectionPosition(track::DATE) + grid.columnWidth(track::DATE) - grid.viewport()->width();
  for (int c : {track::QTY, track::DEPT, track::DESCRIPTION})
    if (!grid.isColumnHidden(c)) lacking += own(c) - grid.columnWidth(c);
  for (int c : {track::QTY, track::DEPT, track::DESCRIPTION}) {
    const int given = grid.isColumnHidden(c) ? 0 : std::clamp(lacking, 0, std::max(own(c) - least(c), 0));
    if (!grid.isColumnHidden(c)) grid.setColumnWidth(c, own(c) - given);
    lacking -= given;
  }
}

// Fits the stamps again whenever the list's room changes: the window is
// resized, or a scroll bar comes or goes.
class StampFit : public QObject {
public:
  explicit StampFit(ui::FlexGrid& grid) : QObject(&grid), m_grid(grid) { grid.viewport()->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const auto* resize = static_cast<QResizeEvent*>(event);
      if (resize->size().width() != resize->oldSize().width()) fitStamps(m_grid);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  ui::FlexGrid& m_grid;
};

}  // namespace

OrderingScreens::OrderingScreens(core::AppState& app) : m_app(app), m_tracking(app) {}
OrderingScreens::~OrderingScreens() {
  // The pick lists show lists of this object's: they go first.
  if (m_others) m_others->unloadAll();
  delete m_remarks;
}

frmRemarks& OrderingScreens::remarks() {
  if (!m_remarks) {
    m_remarks = new frmRemarks(m_app, m_screen.window);
    if (m_screen.context) m_remarks->setStay(&m_screen.context->stay);
    m_remarks->setAcceptedListener([this](const RemarksModel& m) {
      if (m.package() && m_screen.window) m_screen.window->setWindowTitle(packageCaption(kDeptName, *m.package()));
    });
  }
  return *m_remarks;
}

OtherDeptScreens* OrderingScreens::otherDepts() { return m_others; }

core::CancelApproval& OrderingScreens::approval() {
  if (m_approvalOverride) return *m_approvalOverride;
  if (!m_approval) m_approval = std::make_unique<UserValidationApproval>(m_app, m_screen.window);
  return *m_approval;
}

RequestDetailsAsker& OrderingScreens::asker() { return m_askerOverride ? *m_askerOverride : *this; }

// Asked as a panel of the screen's window (frmRemarks::ask), whether from a
// list's tick, a department's list or the request grid's Enter: the keys
// typed on after them are its own.
std::optional<RequestDetails> OrderingScreens::ask(const DetailsRequest& request) { return remarks().ask(request); }

// Before the screen is first shown its grids have no width of their own
// yet; they are laid out for the screen's usual width then.
int OrderingScreens::widthTwips(QWidget* w) const { return std::max(w && w->isVisible() ? w->width() : 0, 1100) * 15; }

void OrderingScreens::attach(const Screen& screen) {
  m_screen = screen;
  if (screen.window) m_title = screen.window->windowTitle();
  buildSendRequests(screen.sendRequestsPage);
  buildTracking(screen.trackingPage);
  chart::ClinicalHooks& h = screen.frame->hooks();
  h.showNewStay.push_back([this] {
    // The screen opens on a stay: nothing said, ordered or kept of the last
    // one, its caption the screen's own until this stay's package is read.
    if (m_others) m_others->unloadAll();
    if (m_gridButtons) m_gridButtons->screenOpened();
    showStatus(QString());
    if (m_screen.window) m_screen.window->setWindowTitle(m_title);
    m_ordersTwips = widthTwips(mshflexOrders);
    m_send.newStay(m_ordersTwips);
    // The last stay's requests go before anything is read: the lists fill
    // at the header's tick, which a failed read would never reach.
    m_tracking.clear(widthTwips(mshflexProcessed[track::Pending]));
    showTracking();
  });
  h.Form_Initialize = [this] { Form_Initialize(); };
  h.Load_ProcessedRequests = [this] { Load_ProcessedRequests(); };
  h.holdsUnsentOrders = [this] { return !m_send.orders().empty(); };
  if (screen.cmdSave) {
    screen.cmdSave->setEnabled(true);
    connect(screen.cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  }
  if (screen.cmdDelete) {
    screen.cmdDelete->setEnabled(true);
    connect(screen.cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  }
}

void OrderingScreens::buildSendRequests(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* frame = new QGroupBox(QStringLiteral("Common Diagnostic Exams"), page);
  frame->setObjectName(QStringLiteral("fraCommonExams"));
  auto* lists = new QGridLayout(frame);
  const struct {
    const char* list;
    const char* caption;
  } shown[] = {{"lstListLaboratory", "Laboratory"}, {"lstListXray", "Xray"}, {"lstListUltra", "Ultrasound"}, {"lstListOthers", "Others"}};
  int c = 0;
  for (const auto& s : shown) {
    const QString name = QLatin1String(s.list);
    auto* view = new ExamListView(m_send.list(name), frame);
    m_views[name] = view;
    lists->addWidget(new QLabel(QLatin1String(s.caption), frame), 0, c);
    lists->addWidget(view, 1, c);
    // As wide as the others: a department's name shows whole.
    lists->setColumnStretch(c, 1);
    ++c;
    if (deptPick(name))
      connect(view, &ExamListView::Click, this, [this, name](int index) { list_Click(name, index); });
    else
      // The other departments' lists open from here with their own screens.
      m_others = new OtherDeptScreens(m_app, *this, m_screen, view);
  }
  auto* grid =
      new RequestGridButtons(m_app, {m_screen.context, &m_send, [this]() -> RequestDetailsAsker& { return asker(); }}, frame, lists, 2);
  m_gridButtons = grid;
  if (m_others) m_others->setRequestGridOpener([grid](const QString& caption, const QString& dept) { grid->openGrid(caption, dept); });
  layout->addWidget(frame, 3);
  mshflexOrders = new ui::FlexGrid(m_send.orders().model(), page, QStringLiteral("mshflexOrders"));
  // Tab goes on to the screen's buttons rather than round the cells.
  mshflexOrders->setTabKeyNavigation(false);
  connect(mshflexOrders, &ui::FlexGrid::DblClick, this, [this] { mshflexOrders_DblClick(); });
  // The status line says what the last save sent only while nothing has
  // come since: an order put on the grid after it is not among the sent.
  const auto ordersChanged = [this] {
    if (!m_send.orders().empty()) showStatus(QString());
  };
  QAbstractItemModel* orders = &m_send.orders().model();
  connect(orders, &QAbstractItemModel::dataChanged, this, ordersChanged);
  connect(orders, &QAbstractItemModel::rowsInserted, this, ordersChanged);
  connect(orders, &QAbstractItemModel::modelReset, this, ordersChanged);
  layout->addWidget(mshflexOrders, 2);
  lblSent = new QLabel(page);
  lblSent->setObjectName(QStringLiteral("lblSent"));
  lblSent->setWordWrap(true);
  layout->addWidget(lblSent);
}

void OrderingScreens::buildTracking(QWidget* page) {
  auto* layout = new QGridLayout(page);
  const char* headings[] = {"List of Processed Requests", "List of Pending Requests", "List of Exams with Results"};
  const int places[][2] = {{0, 0}, {0, 1}, {2, 0}};
  for (int i = 0; i < 3; ++i) {
    auto* heading = new QLabel(QLatin1String(headings[i]), page);
    heading->setObjectName(QStringLiteral("imgRequest_%1").arg(i + 1));
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    mshflexProcessed[i] = new ui::FlexGrid(m_tracking.grid(i), page, QStringLiteral("mshflexProcessed_%1").arg(i));
    new StampFit(*mshflexProcessed[i]);
    layout->addWidget(heading, places[i][0], places[i][1]);
    layout->addWidget(mshflexProcessed[i], places[i][0] + 1, places[i][1]);
    // The reprint shows on a laboratory request however the row got there.
    if (i == track::Pending) {
      connect(mshflexProcessed[i]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
              [this, i] { mshflexProcessed_Click(i); });
      // Enter or Delete on the highlighted request cancels it, asking as a
      // double click does.
      ui::enterDoubleClicks(mshflexProcessed[i]);
      ui::keyDoubleClicks(mshflexProcessed[i], Qt::Key_Delete);
    }
    connect(mshflexProcessed[i], &ui::FlexGrid::DblClick, this, [this, i] { mshflexProcessed_DblClick(i); });
  }
  auto* side = new QVBoxLayout;
  auto* reports = new QLabel(QStringLiteral("Reports"), page);
  reports->setObjectName(QStringLiteral("imgRequest_0"));
  side->addWidget(reports);
  for (int i : {1, 2, 3, 4, 5, 0}) {
    const char* captions[] = {"Diet List",
                              "Census Report",
                              "Discharges for the Day",
                              "List of Requests / Orders",
                              "List of Medicines Posted",
                              "List of Supplies Posted"};
    auto* label = new QLabel(QLatin1String(captions[i]), page);
    label->setObjectName(QStringLiteral("lblReports_%1").arg(i));
    label->setStyleSheet(QStringLiteral("QLabel { color: #0000c0; } QLabel:hover { color: #c0a000; }"));
    side->addWidget(label);
  }
  side->addStretch();
  auto* buttons = new QHBoxLayout;
  cmdReprintLabRequest = new QPushButton(QStringLiteral("Reprint la&b Request"), page);
  cmdReprintLabRequest->setObjectName(QStringLiteral("cmdReprintLabRequest"));
  auto* refresh = new QPushButton(QStringLiteral("R&efresh"), page);
  refresh->setObjectName(QStringLiteral("cmdView_0"));
  auto* exit = new QPushButton(QStringLiteral("E&xit"), page);
  exit->setObjectName(QStringLiteral("cmdView_1"));
  for (QPushButton* b : {cmdReprintLabRequest, refresh, exit}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  side->addLayout(buttons);
  layout->addLayout(side, 2, 1, 2, 1);
  connect(cmdReprintLabRequest, &QPushButton::clicked, this, [this] { cmdReprintLabRequest_Click(); });
  connect(refresh, &QPushButton::clicked, this, [this] { cmdView_Click(0); });
  connect(exit, &QPushButton::clicked, this, [this] { cmdView_Click(1); });
}

void OrderingScreens::Form_Initialize() {
  m_send.Form_Initialize(m_app.db(), m_ordersTwips > 0 ? m_ordersTwips : widthTwips(mshflexOrders));
  showPackageCaption();
}

void OrderingScreens::showPackageCaption() {
  // The caption tells this stay's package and VIP tag, never the last patient's.
  if (!m_screen.window || !m_screen.context) return;
  const auto info = LoadPatientPackageInfo(m_app.db(), m_screen.context->stay.idNum);
  m_screen.window->setWindowTitle(info && (info->VIP || !info->Package.isEmpty()) ? packageCaption(kDeptName, *info) : m_title);
}

void OrderingScreens::showStatus(const QString& text) {
  // Kept until the orders change, the next save or the next opening: a
  // nurse who looked away still finds it, and the status bar keeps showing
  // the keys.
  if (lblSent) lblSent->setText(text);
}

void OrderingScreens::Load_ProcessedRequests() {
  const auto progress = [this](int percent) {
    if (m_screen.meter) m_screen.meter->setValue(percent);
  };
  m_tracking.Load_ProcessedRequests(m_screen.context->stay.idNum, widthTwips(mshflexProcessed[1]), progress);
  showTracking();
}

void OrderingScreens::showTracking() {
  for (int i = 0; i < 3; ++i)
    if (ui::FlexGrid* grid = mshflexProcessed[i]) {
      grid->setEnabled(m_tracking.enabled(i));
      fitStamps(*grid);
    }
  // A reload may put another request under the same row.
  if (mshflexProcessed[track::Pending]) mshflexProcessed_Click(track::Pending);
}

void OrderingScreens::list_Click(const QString& listName, int index) {
  const DeptPick* dept = deptPick(listName);
  if (!dept || !m_screen.context) return;
  ExamList& list = m_send.list(listName);
  ExamPick pick(m_app, asker());
  if (!ui::runStep(*m_app.ui, kMessage, [&] { pick.click(*dept, list, index, m_send.orders(), *m_screen.context); }))
    // A pick that failed half-way orders nothing.
    if (index >= 0 && index < list.count() && !m_send.orders().holds(list.name(), list.line(index))) list.setTicked(index, false);
}

void OrderingScreens::mshflexOrders_DblClick() { m_send.removeOrder(m_send.orders().model().Row()); }

void OrderingScreens::cmdDelete_Click() { mshflexOrders_DblClick(); }

void OrderingScreens::cmdSave_Click() {
  SaveOutcome outcome = SaveOutcome::Failed;
  OrderSave save(m_app, approval());
  if (!ui::runStep(*m_app.ui, kMessage, [&] { outcome = save.cmdSave_Click(m_send.orders(), *m_screen.context); })) return;
  if (outcome == SaveOutcome::Saved && m_others) m_others->unloadAfterSave();
  if (outcome == SaveOutcome::Saved) {
    // The grid empties next: the status line says what went.
    if (m_gridButtons) m_gridButtons->ordersSent();
    showStatus(OrderSave::sentText(save.sentRequests()));
    ui::runStep(*m_app.ui, kMessage, [this] { m_screen.frame->loadProcessedRequestsWithMeter(); });
  }
  if (outcome == SaveOutcome::Saved || outcome == SaveOutcome::Moved) ui::runStep(*m_app.ui, kMessage, [this] { Form_Initialize(); });
}

void OrderingScreens::mshflexProcessed_Click(int) {
  const int row = m_tracking.grid(track::Pending).RowSel();
  cmdReprintLabRequest->setVisible(m_tracking.isLaboratory(row));
}

void OrderingScreens::mshflexProcessed_DblClick(int index) {
  if (index == track::Pending) {
    CancelOutcome outcome = CancelOutcome::Failed;
    if (!ui::runStep(*m_app.ui, kMessage, [&] { outcome = m_tracking.cancel(m_tracking.grid(track::Pending).Row(), *m_screen.context, approval()); }))
      return;
    if (outcome == CancelOutcome::NotApproved || outcome == CancelOutcome::Failed) return;
  }
  ui::runStep(*m_app.ui, kMessage, [this] { Load_ProcessedRequests(); });
}

void OrderingScreens::cmdReprintLabRequest_Click() {
  const int row = m_tracking.grid(track::Pending).RowSel();
  const SentRequest* request = m_tracking.request(track::Pending, row);
  if (!request || !m_tracking.isLaboratory(row)) return;
  bool opened = false;
  ui::runStep(*m_app.ui, kMessage, [&] {
    const auto line = findLabRequest(m_app, m_screen.context->stay.idNum, request->code, request->requested);
    if (!line) {
      m_app.ui->msgBox(QStringLiteral("This request is no longer on file."), vb::vbExclamation, kMessage);
      return;
    }
    opened = Print_LabRequestForm(m_app, *m_screen.context, *line);
  });
  if (opened) core::ShowReport(m_app, false, kLabRequestFormTitle, false);
}

void OrderingScreens::cmdView_Click(int index) {
  if (index == 0) {
    ui::runStep(*m_app.ui, kMessage, [this] { Load_ProcessedRequests(); });
    return;
  }
  if (m_screen.frame && m_screen.frame->hooks().cmdExit_Click)
    m_screen.frame->hooks().cmdExit_Click();
  else if (m_screen.window)
    m_screen.window->reject();
}

}  // namespace ordering::forms
