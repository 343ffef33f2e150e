#include "lookup/forms/patientpickdialog.h"

#include "lookup/forms/grid.h"
#include "platform/ui/keypress.h"
#include "platform/ui/screenstep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lookup::forms {

PatientPickDialog::PatientPickDialog(core::AppState& app, const QString& objectName, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(objectName);
  setModal(true);
  resize(720, 480);
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < 2; ++i) {
    m_lblHeading[i] = new QLabel(this);
    m_lblHeading[i]->setObjectName(QStringLiteral("lblHeading"));
    layout->addWidget(m_lblHeading[i]);
  }
  QFont f = m_lblHeading[0]->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  m_lblHeading[0]->setFont(f);
  m_lblHeading[1]->hide();  // the old heading's shadow label

  m_frame = new QGroupBox(QStringLiteral("Patient List"), this);
  auto* frameLayout = new QVBoxLayout(m_frame);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(QStringLiteral("Search"), m_frame));
  txtSearch = new QLineEdit(m_frame);
  txtSearch->setObjectName(QStringLiteral("txtSearch"));
  KeyPress().attach(txtSearch);
  txtSearch->installEventFilter(this);
  searchRow->addWidget(txtSearch, 1);
  cmbSearch = new QComboBox(m_frame);
  cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
  searchRow->addWidget(cmbSearch);
  chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), m_frame);
  chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
  searchRow->addWidget(chkCurrent);
  frameLayout->addLayout(searchRow);
  grdTable = makeGrid(m_frame, QStringLiteral("grdTable"));
  grdTable->installEventFilter(this);
  frameLayout->addWidget(grdTable, 1);
  layout->addWidget(m_frame, 1);

  m_buttons = new QHBoxLayout;
  m_buttons->addStretch();
  cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
  cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
  cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  m_buttons->addWidget(cmdSelect);
  m_buttons->addWidget(cmdClose);
  layout->addLayout(m_buttons);
  cmdSelect->setAutoDefault(false);
  cmdClose->setAutoDefault(false);

  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(chkCurrent, &QCheckBox::clicked, this, [this] { Load_PatientList(); });
  connect(grdTable, &QTableWidget::cellDoubleClicked, this, [this] {
    if (cmdSelect->isEnabled()) cmdSelect_Click();
  });
}

void PatientPickDialog::showModal() {
  Form_Load();
  exec();
}

void PatientPickDialog::Form_Load() {
  m_valid = false;
  m_resultCode.clear();
  cmbSearch->clear();
  cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
  cmbSearch->setCurrentIndex(0);
  chkCurrent->setChecked(true);
  txtSearch->setText(m_patientRecord);
  Load_PatientList();
  txtSearch->setFocus();
}

void PatientPickDialog::Initialize_Grid() {
  grdTable->setColumnCount(6);
  // Wide enough for a visit number and a date with its time.
  setColumnWidthsTwips(grdTable, {200, 1300, 1900, 1900, 1900, 2500});
  cmdSelect->setEnabled(false);
}

void PatientPickDialog::Load_PatientList() {
  sql::Rows rows;
  {
    ui::WaitCursor wait;
    // A failing search leaves the list as it was.
    if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { rows = listStatement().run(m_app.db()); })) return;
  }
  if (rows.empty()) {
    clearToEmptyRow(grdTable);
    Initialize_Grid();
    return;
  }
  bindRows(grdTable, rows, -1, m_headersFromRows);
  Initialize_Grid();
  cmdSelect->setEnabled(true);
}

void PatientPickDialog::cmdSelect_Click() {
  const int row = grdTable->currentRow() < 0 ? 0 : grdTable->currentRow();
  m_valid = true;
  m_resultCode = cellText(grdTable, row, 1);
  QDialog::accept();
}

void PatientPickDialog::cmdClose_Click() {
  m_valid = false;
  QDialog::reject();
}

// The close box and Escape leave the values set at load (Valid False).
void PatientPickDialog::reject() { QDialog::reject(); }

bool PatientPickDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == txtSearch) {
    if (enter) {
      Load_PatientList();
      return true;
    }
    if (key->key() == Qt::Key_Down && grdTable->isVisible()) {
      if (grdTable->rowCount() > 0) grdTable->setCurrentCell(0, 1);
      grdTable->setFocus();
      return true;
    }
  } else if (watched == grdTable && enter) {
    if (cmdSelect->isEnabled()) cmdSelect_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace lookup::forms
