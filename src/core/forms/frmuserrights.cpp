/*
 * Finds a user, ticks the rights that user holds and hands the ticked set to the store. A search
 * fills the grid and m_users in the same order, and a double-click on a row sets m_picked, loads
 * the saved rights and enables the ticks and Save. Save writes under m_picked, so it is emptied
 * when the search text is edited or a save succeeds. The catalogue must be loaded before a pick,
 * since LoadUserRights only selects items already in the list.
 */
#include "core/forms/frmuserrights.h"

#include "core/forms/frmprogsettings.h"
#include "core/userrightsstore.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/keypress.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/searchlist.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

namespace {

// Holds the right's id behind the visible description, so matching and saving do not depend on the
// wording.
constexpr int kRightIdRole = Qt::UserRole;

// Returns the widget with its own type, so it can be created and named within the initialiser
// list.
template <typename T>
T* named(T* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

}  // namespace

// The group boxes come before the widgets placed in them: m_grdUsers takes m_fmeUsers as its
// parent, and m_lstRights and m_chkSelectAll take m_frame2. Members are initialised in the
// header's declaration order, so that order must keep this too.
frmUserRights::frmUserRights(AppState& app, QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_txtEmployeeID(named(new QLineEdit(this), "txtEmployeeID")),
      m_cmdSearch(named(new QPushButton(QStringLiteral("..."), this), "cmdSearch")),
      m_txtEmployee(named(new QLineEdit(this), "txtEmployee")),
      m_fmeUsers(named(new QGroupBox(this), "fmeUsers")),
      m_grdUsers(new ui::ListGrid(m_fmeUsers, QStringLiteral("grdUsers"))),
      m_frame2(named(new QGroupBox(QStringLiteral("2. Select User Rights"), this), "Frame2")),
      m_lstRights(named(new QListWidget(m_frame2), "lstRights")),
      m_chkSelectAll(named(new QCheckBox(QStringLiteral("Select &All"), m_frame2), "chkSelectAll")),
      m_cmdSave(named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave")),
      m_cmdClose(named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose")) {
  setObjectName(QStringLiteral("frmUserRights"));
  setWindowTitle(QStringLiteral("User Rights"));

  auto* heading = named(new QLabel(QStringLiteral("Add/ Edit User Rights "), this), "lblHeading");
  QFont hf = heading->font();
  hf.setBold(true);
  hf.setPointSize(hf.pointSize() + 4);
  heading->setFont(hf);

  // Enter in a box must not press a button by itself.
  for (QPushButton* b : {m_cmdSearch, m_cmdSave, m_cmdClose}) b->setAutoDefault(false);
  KeyPress().attach(m_txtEmployeeID);
  m_txtEmployee->setReadOnly(true);
  ui::enterDoubleClicks(m_grdUsers);
  ui::stepListFromBox(m_txtEmployeeID, m_grdUsers, {[this] { cmdSearch_Click(); }, [this] { return m_searched; }});
  (new QVBoxLayout(m_fmeUsers))->addWidget(m_grdUsers);

  auto* search = named(new QGroupBox(QStringLiteral("1. Search User"), this), "Frame1");
  auto* searchLayout = new QGridLayout(search);
  searchLayout->addWidget(m_txtEmployeeID, 0, 0);
  searchLayout->addWidget(m_cmdSearch, 0, 1);
  searchLayout->addWidget(m_txtEmployee, 0, 2);
  searchLayout->setColumnStretch(2, 1);
  searchLayout->addWidget(m_fmeUsers, 1, 0, 1, 3);

  // Each click toggles one row, so the selected rows serve as the ticks.
  m_lstRights->setSelectionMode(QAbstractItemView::MultiSelection);
  m_lstRights->setFont(QFont(QStringLiteral("Courier New")));
  auto* rightsLayout = new QVBoxLayout(m_frame2);
  rightsLayout->addWidget(m_lstRights);
  rightsLayout->addWidget(m_chkSelectAll);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_cmdSave);
  buttons->addWidget(m_cmdClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(search);
  layout->addWidget(m_frame2, 1);
  layout->addLayout(buttons);
  resize(620, 560);

  connect(m_cmdSearch, &QPushButton::clicked, this, &frmUserRights::cmdSearch_Click);
  connect(m_txtEmployeeID, &QLineEdit::returnPressed, this, &frmUserRights::cmdSearch_Click);
  // Typing a new search text lets go of the user shown: Save must never write
  // one user's ticks under another user's code.
  connect(m_txtEmployeeID, &QLineEdit::textEdited, this, [this] {
    if (!m_picked.isEmpty()) unpick();
  });
  connect(m_grdUsers, &ui::ListGrid::cellDoubleClicked, this, [this] { grdUsers_DblClick(); });
  // clicked is not emitted by setChecked, so the code can untick the box without running
  // chkSelectAll_Click.
  connect(m_chkSelectAll, &QCheckBox::clicked, this, &frmUserRights::chkSelectAll_Click);
  connect(m_cmdSave, &QPushButton::clicked, this, &frmUserRights::cmdSave_Click);
  connect(m_cmdClose, &QPushButton::clicked, this, &frmUserRights::cmdClose_Click);

  Form_Load();
}

QString frmUserRights::currentEmployee() const { return m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString(); }

void frmUserRights::Form_Load() {
  m_fmeUsers->hide();
  LoadRightsList();
  m_frame2->setEnabled(false);
  m_cmdSave->setEnabled(false);
}

void frmUserRights::LoadRightsList() {
  m_lstRights->clear();
  m_chkSelectAll->setChecked(false);
  for (const RightItem& r : UserRightsStore(m_app.db()).catalogue()) {
    auto* item = new QListWidgetItem(r.description, m_lstRights);
    item->setData(kRightIdRole, r.id);
  }
}

void frmUserRights::cmdSearch_Click() {
  // The list is shown even when the search finds nobody; it then still holds the users of the
  // earlier search, or none.
  m_fmeUsers->show();
  SearchEndoUsers();
  m_fmeUsers->setEnabled(true);
  m_grdUsers->setEnabled(true);
}

void frmUserRights::SearchEndoUsers() {
  const QString searched = m_txtEmployeeID->text();
  auto users = UserRightsStore(m_app.db()).searchUsers(m_app.DeptRevenueID, searched);
  // A search without result leaves the list as it was.
  if (users.empty()) return;
  // Set only once there is a result, so it keeps describing the users in the grid after a search
  // that finds none.
  m_searched = searched;
  InitUsersGrid();
  std::vector<QStringList> lines;
  lines.reserve(users.size());
  for (const DepartmentUser& u : users) lines.push_back({QString(), u.code, u.name, u.position});
  ui::setCells(m_grdUsers, lines);
  // The move comes after the lines are built, because they read from users. Row n of the grid is
  // m_users[n], which grdUsers_DblClick relies on, so neither may be sorted or filtered alone.
  m_users = std::move(users);
  m_grdUsers->setCurrentCell(0, 1);
  m_grdUsers->setEnabled(true);
}

void frmUserRights::InitUsersGrid() {
  m_grdUsers->clear();
  m_grdUsers->setRowCount(0);
  m_grdUsers->setColumnCount(4);
  m_grdUsers->setHorizontalHeaderLabels(
      {QString(), QStringLiteral("Employee Code"), QStringLiteral("Employee Name"), QStringLiteral("Position")});
  ui::setColumnWidthsTwips(m_grdUsers, {80, 1100, 3000, 2000});
}

void frmUserRights::grdUsers_DblClick() {
  if (!ui::showsTypedSearch(m_grdUsers)) return;
  const int row = m_grdUsers->currentRow();
  // currentRow is -1 when no cell is current; with three users listed, rows 0 to 2 pass.
  if (row < 0 || row >= int(m_users.size())) return;
  const DepartmentUser& user = m_users[size_t(row)];
  const QString& code = user.code;
  if (!UserRightsStore::isEmployeeCode(UserRightsStore::normalizedCode(code))) return;
  // The code the pick writes into the box is the list's own, not a search
  // typed over it.
  m_searched = code;
  // setText does not emit textEdited, so writing the code here does not set off the handler that
  // calls unpick.
  m_txtEmployeeID->setText(code);
  m_txtEmployee->setText(user.name);
  // The normalised code is kept because it is the key for both savedRights and save; the box shows
  // the code as listed.
  m_picked = UserRightsStore::normalizedCode(code);
  LoadUserRights();
  m_fmeUsers->hide();
  m_frame2->setEnabled(true);
  m_cmdSave->setEnabled(true);
}

void frmUserRights::LoadUserRights() {
  // Start from nothing ticked, so the user shown before lends no rights.
  m_lstRights->clearSelection();
  m_chkSelectAll->setChecked(false);
  // Ids are compared as text, and the first match ends the inner loop. A saved id with no item in
  // the catalogue ticks nothing.
  for (const QString& right : UserRightsStore(m_app.db()).savedRights(m_picked)) {
    for (int i = 0; i < m_lstRights->count(); ++i) {
      QListWidgetItem* item = m_lstRights->item(i);
      if (item->data(kRightIdRole).toString() == right) {
        item->setSelected(true);
        break;
      }
    }
  }
}

void frmUserRights::chkSelectAll_Click() {
  if (m_chkSelectAll->isChecked())
    m_lstRights->selectAll();
  else
    m_lstRights->clearSelection();
}

void frmUserRights::cmdSave_Click() {
  if (m_picked.isEmpty()) return;
  QStringList rights;
  for (int i = 0; i < m_lstRights->count(); ++i)
    if (m_lstRights->item(i)->isSelected()) rights.append(m_lstRights->item(i)->data(kRightIdRole).toString());
  try {
    UserRightsStore(m_app.db()).save(m_picked, rights, currentEmployee());
  } catch (const sql::SqlError& e) {
    // A failed save keeps the pick and the ticks, so the user can press Save again.
    m_app.ui->msgBox(e.message(), vb::vbCritical);
    return;
  }
  m_app.ui->msgBox(QStringLiteral("User Rights Updated"), vb::vbInformation, QStringLiteral("Message"));
  LoadRightsList();
  m_txtEmployeeID->clear();
  m_txtEmployee->clear();
  // Clearing the box does not emit textEdited, so the pick has to be dropped explicitly.
  unpick();
}

void frmUserRights::cmdClose_Click() { reject(); }

void frmUserRights::unpick() {
  m_picked.clear();
  m_lstRights->clearSelection();
  m_chkSelectAll->setChecked(false);
  m_txtEmployee->clear();
  m_frame2->setEnabled(false);
  m_cmdSave->setEnabled(false);
}

void frmUserRights::openProgramSettings() {
  // The editor gives way to the access settings and closes behind them.
  hide();
  // The settings take the editor's parent as theirs, since the editor itself is hidden by now.
  frmProgSettings settings(m_app, parentWidget());
  settings.exec();
  done(QDialog::Rejected);
}

void frmUserRights::keyPressEvent(QKeyEvent* event) {
  // Only a bare F12 counts; with Shift or Ctrl held it goes to the base class.
  if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::NoModifier) {
    openProgramSettings();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace core
