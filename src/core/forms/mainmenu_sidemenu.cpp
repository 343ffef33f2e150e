// The main window's side menu: group buttons, the item buttons of the open
// group, and the dispatcher behind them.
#include "core/forms/frmmainmenu.h"
#include "core/forms/mainmenuicons.h"
#include "core/requeststay.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace core {

namespace {

// Disables a button while the screen it opened is up.
class DisabledWhileOpen {
public:
  // The guard spans the opener's call, and the destructor gives the button back even if the opener
  // throws. It doesn't own the widget, which must outlive it.
  explicit DisabledWhileOpen(QWidget* w) : m_w(w) { m_w->setEnabled(false); }
  // Enables outright instead of restoring an earlier state, so the guard suits only a button that
  // was enabled when it was clicked.
  ~DisabledWhileOpen() { m_w->setEnabled(true); }
  // A copy would enable the button when the first of the two ends, while the screen may still be
  // up.
  DisabledWhileOpen(const DisabledWhileOpen&) = delete;
  DisabledWhileOpen& operator=(const DisabledWhileOpen&) = delete;

private:
  QWidget* m_w;
};

constexpr int kGroupButtonHeight = 450;  // twips

}  // namespace

void frmMainMenu::LoadGroupButtons() { CreateGroupButtons(SideMenu::groupCaptions()); }

// Makes six slots, each a group button, an item button and a label, all children of the panel,
// which deletes them. The arrays must be filled here before ArrangeGroupButtons or
// LayoutGroupItems uses them. The first stacking is plain: button 2 starts at 2 * 450 = 900 twips.
void frmMainMenu::CreateGroupButtons(const QStringList& Captions) {
  for (int k = 0; k < 6; ++k) {
    auto* b = new QPushButton(m_picMainMenu);
    b->setObjectName(QStringLiteral("cmdMainMenu_%1").arg(k));
    ui::placeTwips(b, 0, k * kGroupButtonHeight, SideMenu::kPanelWidth, kGroupButtonHeight);
    b->setCheckable(true);
    // ArrangeGroupButtons decides which button is checked, so Qt's own exclusive handling is kept
    // out of it.
    b->setAutoExclusive(false);
    if (k < Captions.size()) b->setText(Captions.at(k));
    // A slot without a caption is still created, only hidden, so the arrays hold no null pointers.
    b->setVisible(k < Captions.size());
    // k is captured by value, which gives each button its own index; a reference would dangle once
    // the loop ends.
    connect(b, &QPushButton::clicked, this, [this, k] { cmdMainMenu_Click(k); });
    m_cmdMainMenu[size_t(k)] = b;

    auto* item = new QToolButton(m_picMainMenu);
    item->setObjectName(QStringLiteral("fltSubMenu_%1").arg(k));
    item->setAutoRaise(true);
    item->setIconSize(QSize(32, 32));
    item->setVisible(false);
    item->setCursor(Qt::PointingHandCursor);
    connect(item, &QToolButton::clicked, this, [this, k] { fltSubMenu_Click(k); });
    m_fltSubMenu[size_t(k)] = item;

    auto* label = new QLabel(m_picMainMenu);
    label->setObjectName(QStringLiteral("lblSubMenus_%1").arg(k));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setVisible(false);
    m_lblSubMenus[size_t(k)] = label;
  }
}

void frmMainMenu::ArrangeGroupButtons(int Index) {
  // Qt gives the height in pixels, while the arrangement is reckoned in twips.
  const int panelTwips = m_picMainMenu->height() * ui::kTwipsPerPixel;
  const auto tops = SideMenu::arrangeGroupButtons(Index, kGroupButtonHeight, panelTwips);
  for (int k = 0; k < SideMenu::kGroups; ++k) {
    ui::placeTwips(m_cmdMainMenu[size_t(k)], 0, tops[size_t(k)], SideMenu::kPanelWidth, kGroupButtonHeight);
    // Exactly one button ends up checked when Index is a valid group, whatever the click itself
    // toggled.
    m_cmdMainMenu[size_t(k)]->setChecked(k == Index);
  }
}

void frmMainMenu::cmdMainMenu_Click(int Index) {
  if (Index == m_currentGroup) {
    // The click has already unchecked this checkable button, so the open group's mark is put back.
    // Nothing else needs laying out again.
    m_cmdMainMenu[size_t(Index)]->setChecked(true);
    return;
  }
  m_currentGroup = Index;
  // The order matters: ShowGroupItems reads m_currentGroup, and LayoutGroupItems reads the open
  // button's position, so the group buttons must have moved first.
  ArrangeGroupButtons(Index);
  ShowGroupItems();
}

void frmMainMenu::ShowGroupItems() {
  // m_currentGroup serves as an array index further on, so nothing is laid out while it names no
  // group.
  if (m_currentGroup < 0 || m_currentGroup >= SideMenu::kGroups) return;
  // Must be set before LayoutGroupItems, which adds the item's position to it: with a base of 10,
  // the third item gets picture 12.
  m_groupIconBase = SideMenu::groupIconBase(m_currentGroup);
  LayoutGroupItems(SideMenu::captions(m_currentGroup));
  SetItemToolTips(SideMenu::toolTips(m_currentGroup));
  updateAvailability();
}

// Places the open group's items from the top of its button and hides the slots left over. With
// four places, slots 0 to 3 are shown and 4 and 5 hidden. Captions is indexed by place, so there
// must be a caption for every place.
void frmMainMenu::LayoutGroupItems(const QStringList& Captions) {
  const int groupTop = m_cmdMainMenu[size_t(m_currentGroup)]->y() * ui::kTwipsPerPixel;
  const auto places = SideMenu::layoutGroupItems(groupTop, int(Captions.size()));
  const int width = SideMenu::kPanelWidth;
  for (size_t i = 0; i < m_fltSubMenu.size(); ++i) {
    QToolButton* b = m_fltSubMenu[i];
    QLabel* l = m_lblSubMenus[i];
    if (i < places.size()) {
      // Centres the 900-twip button: a panel 1500 wide would put its left edge at 300.
      ui::placeTwips(b, (width - 900) / 2, places[i].buttonTop, 900, SideMenu::kItemButtonHeight);
      b->setIcon(mainMenuIcon(m_groupIconBase + int(i)));
      l->setText(Captions.at(qsizetype(i)));
      // The label gets what the button leaves of the item's pitch, so the two fill one pitch
      // together.
      ui::placeTwips(l, 0, places[i].labelTop, width, SideMenu::kItemPitch - SideMenu::kItemButtonHeight);
      b->setVisible(true);
      l->setVisible(true);
    } else {
      b->setVisible(false);
      l->setVisible(false);
    }
  }
}

// Buttons beyond the group's tips keep the tip they had.
void frmMainMenu::SetItemToolTips(const QStringList& Tips) {
  for (qsizetype k = 0; k < Tips.size() && k < qsizetype(m_fltSubMenu.size()); ++k) m_fltSubMenu[size_t(k)]->setToolTip(Tips.at(k));
}

// The panel follows the window's height; the groups after the open one stay
// at its bottom edge.
bool frmMainMenu::eventFilter(QObject* watched, QEvent* event) {
  // A resize can come before the buttons exist or a group is open; both are tested because the
  // calls below use them as pointer and index. Only places need renewing, but LayoutGroupItems
  // also sets icons and captions again, from the same group and m_groupIconBase.
  if (watched == m_picMainMenu && event->type() == QEvent::Resize && m_cmdMainMenu[0] && m_currentGroup >= 0 &&
      m_currentGroup < SideMenu::kGroups) {
    ArrangeGroupButtons(m_currentGroup);
    LayoutGroupItems(SideMenu::captions(m_currentGroup));
  }
  // The event is passed on, so the panel still handles its own resize.
  return QMainWindow::eventFilter(watched, event);
}

// An opener that is filled converts to true. Reports, report menus and Quit need no opener from
// m_screens and are always available. DispatchSubMenu relies on this test, since calling an empty
// std::function throws.
bool frmMainMenu::available(SideMenuAction action) const {
  const MainMenuScreens& s = m_screens;
  using A = SideMenuAction;
  switch (action) {
    case A::Assessment: return bool(s.frmAssessment);
    // OpenOutPatientRequest calls both in turn, so one without the other is not enough.
    case A::ChargeEntry: return s.OutPatientSearch && s.frmOutRequest;
    case A::InPatientRequest: return bool(s.frmListPatient);
    case A::SendRequest: return bool(s.frmPatients);
    case A::PharmacyRequest: return bool(s.frmPHEntry);
    case A::CsrRequest: return bool(s.frmCSEntry);
    case A::ResultEntry: return s.frmRequestMaster && s.RequestMasterResultEntry;
    case A::ResultEditing: return bool(s.frmResultMaster);
    case A::ResultInquiry: return bool(s.frmOptions);
    // Shares its opener with ResultEntry but doesn't need the result-entry flag.
    case A::RequestCancellation: return bool(s.frmRequestMaster);
    case A::RePrint: return bool(s.frmRePrint);
    case A::AssessmentStatus: return bool(s.frmAssessmentStatus);
    case A::PharmacyStatus: return bool(s.frmPHStatus);
    case A::PatientLedger: return bool(s.frmPatientLedger);
    case A::WalkInMaster: return bool(s.frmWalkInMaster);
    case A::BuildFile: return bool(s.frmBuildFile);
    case A::TransactionReport:
    case A::MonthlyReportMenu:
    case A::StatisticalReport:
    case A::DailyIncomeMenu:
    case A::ListOfExams:
    case A::Quit: return true;
    case A::UserRights: return s.frmAccess && s.frmUserRights;
  }
  return false;
}

void frmMainMenu::fltSubMenu_Click(int Index) { DispatchSubMenu(Index); }

// Goes from position to item, then availability, then rights, and only then runs the action.
// Availability comes first, so an item without a screen ends silently and no right is asked.
void frmMainMenu::DispatchSubMenu(int Index) {
  const auto item = SideMenu::item(m_currentGroup, Index);
  if (!item || !available(item->action)) return;
  SideMenuGate gate = SideMenuGate::Refused;
  // The lambda returns true whatever the gate says, so asked tells only whether the check was
  // completed. The verdict itself travels through gate, which starts as Refused.
  const auto asked = checkRight([&] {
    gate = SideMenu::gate(
        *item, [this](const QString& right) { return hasRight(right); },
        m_app.CurrentUser ? m_app.CurrentUser->PasswordDeptCode : QString(),
        [this] { return m_app.CurrentUser && m_app.CurrentUser->HAVE_RIGHTS(QStringLiteral("A")); });
    return true;
  });
  if (!asked) return;
  if (gate == SideMenuGate::Refused) {
    m_app.ui->msgBox(QStringLiteral("Access denied"), vb::vbCritical, QString());
    return;
  }
  if (gate == SideMenuGate::Restricted) {
    m_app.ui->msgBox(QStringLiteral("Access Denied!"), vb::vbExclamation, QStringLiteral("Restriction"));
    return;
  }
  // The caption doubles as the title for guarded, with a general text for items that have none.
  guarded(item->caption.isEmpty() ? QStringLiteral("Cannot open the screen") : item->caption,
          [&] { runSideMenuAction(item->action, Index); });
}

// Expects an action that available() has accepted; the openers are called here without another
// test. Index is needed only for the actions that disable their button.
void frmMainMenu::runSideMenuAction(SideMenuAction action, int Index) {
  MainMenuScreens& s = m_screens;
  using A = SideMenuAction;
  switch (action) {
    case A::Assessment: {
      ui::LoadingCursor wait;
      DisabledWhileOpen off(m_fltSubMenu[size_t(Index)]);
      s.frmAssessment(m_app, this);
      break;
    }
    case A::ChargeEntry: {
      ui::LoadingCursor wait;
      OpenOutPatientRequest();
      break;
    }
    case A::InPatientRequest: {
      DisabledWhileOpen off(m_fltSubMenu[size_t(Index)]);
      s.frmListPatient(m_app, this);
      break;
    }
    case A::SendRequest: s.frmPatients(m_app, this); break;
    case A::PharmacyRequest: s.frmPHEntry(m_app, this); break;
    case A::CsrRequest: s.frmCSEntry(m_app, this); break;
    case A::ResultEntry: s.frmRequestMaster(m_app, this, QStringLiteral("R")); break;
    case A::ResultEditing: s.frmResultMaster(m_app, this, QStringLiteral("R")); break;
    case A::ResultInquiry: s.frmOptions(m_app, this); break;
    case A::RequestCancellation: s.frmRequestMaster(m_app, this, std::nullopt); break;
    case A::RePrint: s.frmRePrint(m_app, this); break;
    case A::AssessmentStatus: s.frmAssessmentStatus(m_app, this); break;
    case A::PharmacyStatus: s.frmPHStatus(m_app, this); break;
    case A::PatientLedger: s.frmPatientLedger(m_app, this); break;
    case A::WalkInMaster: s.frmWalkInMaster(m_app, this); break;
    case A::BuildFile: s.frmBuildFile(m_app, this); break;
    // Passes through the menu-bar handler, which asks for right 13 itself. StatisticalReport and
    // ListOfExams call runPeriodReport directly, after the gate in DispatchSubMenu.
    case A::TransactionReport: mnuAuditReport_Click(); break;
    // Opens at the mouse pointer, and exec() returns only when the menu has closed.
    case A::MonthlyReportMenu: m_mnuMonthlyReport->exec(QCursor::pos()); break;
    case A::StatisticalReport: runPeriodReport(PeriodReportId::Statistical); break;
    case A::DailyIncomeMenu: m_mnuDailyIncomeReport->exec(QCursor::pos()); break;
    case A::ListOfExams: runPeriodReport(PeriodReportId::ListOfExams); break;
    // Only a Yes closes the window; any other answer leaves it as it was.
    case A::Quit:
      if (m_app.ui->msgBox(QStringLiteral("Are you sure you want to exit the program?"), vb::vbQuestion | vb::vbYesNo,
                           QStringLiteral("Message")) == vb::vbYes)
        close();
      break;
    case A::UserRights: OpenUserRights(); break;
  }
}

void frmMainMenu::OpenOutPatientRequest() {
  // The side menu's step: the visits' list, and a list the visit's doctor
  // may need as the request screen loads, are panels of this window that
  // take the keys typed on; the screen takes them from when it shows, its
  // own lists in steps of their own.
  const std::optional<OutPatientPick> pick = m_screens.OutPatientSearch(m_app, this);
  // No visit picked is a normal outcome, so it ends without a message.
  if (!pick) return;
  // The posting asks the same rule again, under the stay's hold.
  if (const auto refused = requestStayRefusal(RequestOpening::ChargeEntry, RequestStay{!pick->BillingDate.trimmed().isEmpty(), false})) {
    m_app.ui->msgBox(refused->text, refused->style, refused->title);
    return;
  }
  // Only the visit number is set; the other fields keep their defaults, such as CashBasis false
  // and ShowListPatient true.
  OutRequestOpening opening;
  opening.IdNumber = pick->IdNumber;
  m_screens.frmOutRequest(m_app, this, opening);
}

// rightsEditorAllowed() is asked at every opening, on top of the gate an item passes in
// DispatchSubMenu.
void frmMainMenu::OpenUserRights() {
  if (rightsEditorAllowed())
    m_screens.frmUserRights(m_app, this);
  else
    m_app.ui->msgBox(QStringLiteral("Access denied"), vb::vbCritical, QString());
}

}  // namespace core
