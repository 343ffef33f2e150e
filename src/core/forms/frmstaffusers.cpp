/*
 * Lets the user search the staff list and pick one person by double-click. Opening the dialog
 * clears the last pick and searches at once on empty text; later searches use the employee ID box.
 * A double-click stores the code and name in m_picked and closes the dialog as accepted, while
 * Close rejects it. Every search replaces the grid, even one that fails or finds nothing.
 */
#include "core/forms/frmstaffusers.h"

#include "core/staffusersearch.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace core {

// The event filter goes on the child widgets that exist when its loop runs, so a control added to
// this dialog must be created above that loop to have its keys seen.
frmStaffUsers::frmStaffUsers(AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmStaffUsers"));
  setWindowTitle(QStringLiteral("Staff Users"));
  setFixedSize(ui::twipsToPixels(7080), ui::twipsToPixels(5160));

  txtEmployeeID = new QLineEdit(this);
  txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
  ui::placeTwips(txtEmployeeID, 120, 120, 1560, 315);
  txtEmployee = new QLineEdit(this);
  txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
  ui::placeTwips(txtEmployee, 1740, 120, 4320, 315);
  cmdSearch = new QPushButton(this);
  cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
  cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  cmdSearch->setToolTip(QStringLiteral("Search"));
  ui::placeTwips(cmdSearch, 6120, 90, 840, 375);

  auto* Label1 = new QLabel(QStringLiteral("List Of Users"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  ui::placeTwips(Label1, 120, 570, 3000, 285);
  fmeUsers = new QGroupBox(this);
  fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
  ui::placeTwips(fmeUsers, 120, 840, 6840, 3690);
  grdUsers = new ui::ListGrid(fmeUsers, QStringLiteral("grdUsers"));
  ui::placeTwips(grdUsers, 90, 150, 6660, 3450);

  cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  ui::placeTwips(cmdClose, 5700, 4620, 1260, 405);
  for (QPushButton* b : {cmdSearch, cmdClose}) b->setAutoDefault(false);

  // The dialog sees every key before its controls.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  ui::stepListFromBox(txtEmployeeID, grdUsers, {[this] { cmdSearch_Click(); }, [this] { return m_searched; }});
  ui::enterDoubleClicks(grdUsers);

  connect(cmdSearch, &QPushButton::clicked, this, &frmStaffUsers::cmdSearch_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmStaffUsers::cmdClose_Click);
  connect(grdUsers, &ui::ListGrid::cellDoubleClicked, this, &frmStaffUsers::grdUsers_DblClick);
  InitUsersGrid();
}

void frmStaffUsers::showEvent(QShowEvent* event) {
  // The flag keeps a restored window from losing its text and list; unload clears it, so the next
  // opening starts afresh.
  if (!m_loaded) Form_Load();
  QDialog::showEvent(event);
}

void frmStaffUsers::Form_Load() {
  m_loaded = true;
  // Both boxes are emptied before the search, which reads txtEmployeeID; otherwise the list would
  // open on the text of the last pick.
  txtEmployee->clear();
  txtEmployeeID->clear();
  m_picked.reset();
  SearchStaffUsers();
  txtEmployeeID->setFocus();
}

bool frmStaffUsers::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // The search text never carries an apostrophe.
  if (key->text() == QLatin1String("'")) return true;
  // Enter is used up here, so neither the box nor the dialog acts on it after the search.
  if (watched == txtEmployeeID && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    cmdSearch_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmStaffUsers::cmdSearch_Click() { SearchStaffUsers(); }

void frmStaffUsers::InitUsersGrid() {
  grdUsers->clear();
  grdUsers->setRowCount(0);
  grdUsers->setColumnCount(4);
  grdUsers->setHorizontalHeaderLabels(
      {QString(), QStringLiteral("Employee Code"), QStringLiteral("Employee Name"), QStringLiteral("Position")});
  ui::setColumnWidthsTwips(grdUsers, {80, 1200, 3000, 1900});
}

void frmStaffUsers::SearchStaffUsers() {
  // Found or failed, the list is this search's from here on.
  m_searched = txtEmployeeID->text();
  sql::Rows rows;
  try {
    rows = StaffUserSearch(m_app.db()).SearchStaffUsers(m_searched);
  } catch (const sql::SqlError& e) {
    // Carries on after the message with rows still empty, so a failed search ends with the same
    // empty, disabled grid as one without matches.
    m_app.ui->msgBox(e.message(), vb::vbCritical, QStringLiteral("Message"));
  }
  InitUsersGrid();
  if (rows.empty()) {
    // grdUsers_DblClick also checks this state and picks nothing from a disabled grid.
    grdUsers->setEnabled(false);
    grdUsers->setVisible(true);
    return;
  }
  std::vector<QStringList> lines;
  lines.reserve(rows.size());
  for (const sql::Record& rec : rows) {
    QStringList line{QString()};
    // Column 0 is the blank one, so field c lands in column c + 1. With 4 columns c runs from 0 to
    // 2: a record of five fields loses its last two, and a shorter record gives a shorter line.
    for (int c = 0; c < rec.count() && c + 1 < grdUsers->columnCount(); ++c) line << rec.value(c).toString();
    lines.push_back(std::move(line));
  }
  ui::setCells(grdUsers, lines);
  grdUsers->setEnabled(true);
  fmeUsers->setEnabled(true);
  fmeUsers->setVisible(true);
  grdUsers->setVisible(true);
}

void frmStaffUsers::grdUsers_DblClick() {
  if (!ui::showsTypedSearch(grdUsers)) return;
  const int r = grdUsers->currentRow();
  if (r < 0 || !grdUsers->isEnabled()) return;
  auto cell = [this, r](int c) { return ui::cellText(grdUsers, r, c); };
  txtEmployeeID->setText(cell(1));
  txtEmployee->setText(cell(2));
  // Stored before unload, so the pick is ready when the caller sees the dialog accepted.
  m_picked = StaffPick{cell(1), cell(2)};
  unload(true);
}

void frmStaffUsers::cmdClose_Click() { unload(false); }

// Clears m_loaded before closing, which makes the next show run Form_Load again. The result tells
// the caller whether a person was picked.
void frmStaffUsers::unload(bool picked) {
  m_loaded = false;
  if (picked)
    QDialog::accept();
  else
    QDialog::reject();
}

}  // namespace core
