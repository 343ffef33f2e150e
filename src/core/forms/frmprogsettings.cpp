/*
 * Lets the user search a list of entries and add or change one in the boxes below it. A search
 * fills the grid, a click on a row copies that row into the boxes, and Add or Edit opens the boxes
 * for typing. Save writes through ProgramAccessSettings and then runs the search again, so the
 * grid shows what the database holds. The enabled buttons carry the mode: Add and Edit go off
 * while an entry is being worked on, and Save stays off until one of them is pressed.
 */
#include "core/forms/frmprogsettings.h"

#include "core/programaccesssettings.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/searchlist.h"
#include "platform/vb/runtime.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

namespace {

// Hands back the same pointer with its own type, so a control can be created and named inside the
// constructor's initialiser list.
template <typename T>
T* named(T* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = named(new QPushButton(caption, parent), name);
  // Enter in a box must not press a button by itself.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Members are initialised in the order the header declares them. m_fmeProperties must stay
// declared ahead of m_txtCode, m_txtDescription and m_chkStatus, which take it as their parent;
// declared after them, it would be read before it has a value.
frmProgSettings::frmProgSettings(AppState& app, QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_txtSearchText(named(new QLineEdit(this), "txtSearchText")),
      m_cmdSearch(button(QStringLiteral("..."), "cmdSearch", this)),
      m_grdAccess(new ui::ListGrid(this, QStringLiteral("grdAccess"))),
      m_fmeProperties(named(new QGroupBox(this), "fmeProperties")),
      m_txtCode(named(new QLineEdit(m_fmeProperties), "txtCode")),
      m_txtDescription(named(new QLineEdit(m_fmeProperties), "txtDescription")),
      m_chkStatus(named(new QCheckBox(QStringLiteral("&Active"), m_fmeProperties), "chkStatus")),
      m_cmdAdd(button(QStringLiteral("A&dd"), "cmdAdd", this)),
      m_cmdEdit(button(QStringLiteral("&Edit"), "cmdEdit", this)),
      m_cmdSave(button(QStringLiteral("&Save"), "cmdSave", this)),
      m_cmdClose(button(QStringLiteral("&Close"), "cmdClose", this)) {
  setObjectName(QStringLiteral("frmProgSettings"));
  setWindowTitle(QStringLiteral("RADIOLOGY: Access Settings"));

  auto* heading = named(new QLabel(QStringLiteral("Add/Edit Program Access Settings"), this), "lblHeading");
  QFont hf = heading->font();
  hf.setBold(true);
  hf.setPointSize(hf.pointSize() + 4);
  heading->setFont(hf);

  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(QStringLiteral(" Search Text : "), this));
  searchRow->addWidget(m_txtSearchText, 1);
  searchRow->addWidget(m_cmdSearch);

  const QFont courier(QStringLiteral("Courier New"));
  m_txtCode->setReadOnly(true);
  m_txtCode->setFont(courier);
  m_txtDescription->setFont(courier);
  m_txtDescription->setMaxLength(100);
  auto* fields = new QGridLayout(m_fmeProperties);
  fields->addWidget(new QLabel(QStringLiteral(" Code : "), m_fmeProperties), 0, 0);
  fields->addWidget(m_txtCode, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral(" Description :"), m_fmeProperties), 1, 0);
  fields->addWidget(m_txtDescription, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral(" Status : "), m_fmeProperties), 2, 0);
  fields->addWidget(m_chkStatus, 2, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {m_cmdAdd, m_cmdEdit, m_cmdSave, m_cmdClose}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(searchRow);
  layout->addWidget(m_grdAccess, 1);
  layout->addWidget(m_fmeProperties);
  layout->addLayout(buttons);
  resize(560, 480);

  connect(m_cmdSearch, &QPushButton::clicked, this, &frmProgSettings::cmdSearch_Click);
  // The second function gives the text the listed rows were found with, which can differ from the
  // box after more typing or after a search without rows.
  ui::stepListFromBox(m_txtSearchText, m_grdAccess, {[this] { cmdSearch_Click(); }, [this] { return m_searched; }});
  connect(m_grdAccess, &ui::ListGrid::Click, this, [this] { grdAccess_Click(); });
  connect(m_cmdAdd, &QPushButton::clicked, this, &frmProgSettings::cmdAdd_Click);
  connect(m_cmdEdit, &QPushButton::clicked, this, &frmProgSettings::cmdEdit_Click);
  connect(m_cmdSave, &QPushButton::clicked, this, &frmProgSettings::cmdSave_Click);
  connect(m_cmdClose, &QPushButton::clicked, this, &frmProgSettings::cmdClose_Click);

  // Comes last because it fills the grid and switches controls set up above. The search box is
  // still empty here, so the first search runs on empty text.
  Form_Load();
}

void frmProgSettings::Form_Load() {
  LoadProgramAccessList();
  m_cmdSave->setEnabled(false);
  m_fmeProperties->setEnabled(false);
}

// Fetches into a local list and touches the grid once there are rows to show. After an SQL error
// or an empty result the grid and m_searched both keep their old values, so they stay a matching
// pair.
void frmProgSettings::LoadProgramAccessList() {
  const QString searched = m_txtSearchText->text();
  std::vector<ProgramAccessEntry> entries;
  try {
    entries = ProgramAccessSettings(m_app.db()).search(searched);
  } catch (const sql::SqlError& e) {
    m_app.ui->msgBox(e.message(), vb::vbCritical);
    return;
  }
  // A search without rows leaves the list as it was.
  if (entries.empty()) return;
  m_searched = searched;
  InitAccessGrid();
  std::vector<QStringList> lines;
  lines.reserve(entries.size());
  // Column 0 stays blank; code, description and status go to columns 1 to 3, where grdAccess_Click
  // reads them back.
  for (const ProgramAccessEntry& e : entries) lines.push_back({QString(), e.code, e.description, e.status});
  ui::setCells(m_grdAccess, lines);
}

void frmProgSettings::InitAccessGrid() {
  m_grdAccess->clear();
  m_grdAccess->setRowCount(0);
  m_grdAccess->setColumnCount(4);
  m_grdAccess->setHorizontalHeaderLabels({QString(), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Status")});
  ui::setColumnWidthsTwips(m_grdAccess, {200, 1000, 2800, 1000});
}

void frmProgSettings::cmdSearch_Click() { LoadProgramAccessList(); }

void frmProgSettings::grdAccess_Click() {
  if (!ui::showsTypedSearch(m_grdAccess)) return;
  const int row = m_grdAccess->currentRow();
  if (row < 0) return;
  const auto cell = [this, row](int col) { return ui::cellText(m_grdAccess, row, col); };
  m_txtCode->setText(vb::Trim(cell(1)));
  m_txtDescription->setText(cell(2));
  // Padding is trimmed before the comparison: "A  " ticks the box, while a blank or any other text
  // clears it.
  m_chkStatus->setChecked(vb::Trim(cell(3)) == QLatin1String("A"));
}

void frmProgSettings::ClearAccessFields() {
  m_txtCode->clear();
  m_txtDescription->clear();
  m_chkStatus->setChecked(true);
}

void frmProgSettings::cmdAdd_Click() {
  // Must run before "(NEW)" is set, since it empties the code box too. That marker is then what
  // Save passes on as the code of an added entry.
  ClearAccessFields();
  m_fmeProperties->setEnabled(true);
  m_cmdEdit->setEnabled(false);
  m_cmdAdd->setEnabled(false);
  m_cmdSave->setEnabled(true);
  m_txtCode->setText(QStringLiteral("(NEW)"));
  m_txtDescription->setFocus();
}

void frmProgSettings::cmdEdit_Click() {
  m_fmeProperties->setEnabled(true);
  m_cmdSave->setEnabled(true);
  m_cmdEdit->setEnabled(false);
  m_cmdAdd->setEnabled(false);
  m_txtDescription->setFocus();
}

void frmProgSettings::cmdSave_Click() {
  try {
    ProgramAccessSettings(m_app.db()).save(m_txtCode->text(), m_txtDescription->text(), m_chkStatus->isChecked());
  } catch (const sql::SqlError& e) {
    m_app.ui->msgBox(e.message(), vb::vbCritical);
    // Leaving here keeps Save enabled and the typed values in place, so the user can try again.
    return;
  }
  m_app.ui->msgBox(QStringLiteral("Record Successfully Added"), vb::vbInformation);
  LoadProgramAccessList();
  m_cmdSave->setEnabled(false);
  m_cmdEdit->setEnabled(true);
  m_cmdAdd->setEnabled(true);
}

void frmProgSettings::cmdClose_Click() { reject(); }

}  // namespace core
