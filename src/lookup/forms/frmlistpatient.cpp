#include "lookup/forms/frmlistpatient.h"

#include "lookup/forms/grid.h"
#include "platform/ui/keypress.h"
#include "platform/ui/screenstep.h"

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

frmListPatient::frmListPatient(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmListPatient"));
  setWindowTitle(QStringLiteral("List of Patients"));
  setModal(true);
  resize(960, 520);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Search Patient"), this);
  heading->setObjectName(QStringLiteral("lblHeading"));
  layout->addWidget(heading);
  auto* searchRow = new QHBoxLayout;
  cmbSearch = new QComboBox(this);
  cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
  txtSearch = new QLineEdit(this);
  txtSearch->setObjectName(QStringLiteral("txtSearch"));
  KeyPress().attach(txtSearch);
  txtSearch->installEventFilter(this);
  searchRow->addWidget(cmbSearch);
  searchRow->addWidget(txtSearch, 1);
  layout->addLayout(searchRow);
  auto* frame = new QGroupBox(QStringLiteral("Patient List"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  grdTable = makeGrid(frame, QStringLiteral("grdTable"));
  grdTable->installEventFilter(this);
  frameLayout->addWidget(grdTable);
  layout->addWidget(frame, 1);
  auto* bottom = new QHBoxLayout;
  auto* hint = new QLabel(QStringLiteral("Double click the patient's name or click Process button."), this);
  hint->setObjectName(QStringLiteral("lblListPatient"));
  bottom->addWidget(hint);
  bottom->addStretch();
  bottom->addWidget(new QLabel(QStringLiteral("LEGEND"), this));
  auto* swatch = new QLabel(this);
  swatch->setObjectName(QStringLiteral("lblLegendColour"));
  swatch->setFixedSize(16, 16);
  swatch->setAutoFillBackground(true);
  QPalette p = swatch->palette();
  p.setColor(QPalette::Window, kCashBasisColour);
  swatch->setPalette(p);
  bottom->addWidget(swatch);
  bottom->addWidget(new QLabel(QStringLiteral("CASH BASIS"), this));
  cmdSelect = new QPushButton(QStringLiteral("Process"), this);
  cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
  cmdClose = new QPushButton(QStringLiteral("Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdSelect->setAutoDefault(false);
  cmdClose->setAutoDefault(false);
  bottom->addWidget(cmdSelect);
  bottom->addWidget(cmdClose);
  layout->addLayout(bottom);

  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] {
    m_valid = false;
    reject();
  });
  connect(grdTable, &QTableWidget::cellDoubleClicked, this, [this] {
    if (cmdSelect->isEnabled()) cmdSelect_Click();
  });
}

void frmListPatient::showModal() {
  Form_Load();
  exec();
}

void frmListPatient::Form_Load() {
  m_resultCode.clear();
  m_valid = false;
  cmbSearch->clear();
  cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission No."), QStringLiteral("Hospital No.")});
  cmbSearch->setCurrentIndex(0);
  cmbSearch->setEnabled(true);
  txtSearch->setText(m_patientRecord);
  grdTable->clearContents();
  grdTable->setRowCount(1);
  grdTable->setColumnCount(8);
  setCaptions(QString());
  setWidths();
  txtSearch->setFocus();
}

void frmListPatient::setCaptions(const QString& lastColumn) {
  setHeaders(grdTable, {QString(), QStringLiteral("Hosp.No."), QStringLiteral("Adm.No."), QStringLiteral("Patient Name"),
                        QStringLiteral("Billed Date"), QStringLiteral("DcrDate"), QString(), lastColumn});
}

void frmListPatient::setWidths() { setColumnWidthsTwips(grdTable, {100, 1100, 1100, 3000, 2500, 0, 0, 2500}); }

void frmListPatient::txtSearch_Enter() {
  const auto kind = static_cast<InPatientSearchKind>(std::max(0, cmbSearch->currentIndex()));
  sql::Rows rows;
  // A failing search leaves the list as it was.
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { rows = inPatientSearch(kind, txtSearch->text()).run(m_app.db()); }))
    return;
  if (rows.empty()) {
    m_app.ui->msgBox(kNoPatientFound, vb::vbOKOnly, QStringLiteral("Message"));
    txtSearch->clear();
    txtSearch->setFocus();
    return;
  }
  bindRows(grdTable, rows, 8, false);
  // The load captions stop at the discharge date; the company the searches
  // add as their last column is headed by its own name.
  setCaptions(QStringLiteral("Company"));
  setWidths();
  for (int r = 0; r < grdTable->rowCount(); ++r) {
    if (cellText(grdTable, r, 6).trimmed() != QLatin1String("Not Okey")) continue;
    for (int c = 0; c < grdTable->columnCount(); ++c)
      if (auto* item = grdTable->item(r, c)) item->setBackground(kCashBasisColour);
  }
}

void frmListPatient::cmdSelect_Click() {
  const int row = std::max(0, grdTable->currentRow());
  const InPatientRow chosen = inPatientRow(rowCells(grdTable, row).mid(1));
  const auto openAdmission = [this](const QString& id) { return m_app.PatientAdmission && m_app.PatientAdmission->OpenAdmission(id); };
  InPatientChoice choice = InPatientChoice::Nothing;
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"),
                   [&] { choice = chooseInPatient(cellText(grdTable, 0, 1).isEmpty(), chosen, openAdmission); }))
    return;
  switch (choice) {
  case InPatientChoice::Nothing:
    return;
  case InPatientChoice::Closed:
    m_app.ui->msgBox(kAccountClosed, vb::vbOKOnly, QStringLiteral("Message"));
    return;
  case InPatientChoice::CashBasis:
    m_app.ui->msgBox(kCashBasis, vb::vbOKOnly, QStringLiteral("Message"));
    return;
  case InPatientChoice::NotFound:
    m_app.ui->msgBox(kNoPatientFound, vb::vbOKOnly, QStringLiteral("Message"));
    return;
  case InPatientChoice::Open:
    break;
  }
  InPatientRequestOpening opening;
  opening.PatIdNum = chosen.IdNum.trimmed();
  if (m_openRequest) m_openRequest(opening);
}

bool frmListPatient::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtSearch && enter) {
      txtSearch_Enter();
      return true;
    }
    if (watched == txtSearch && key->key() == Qt::Key_Down) {
      if (grdTable->rowCount() > 0) grdTable->setCurrentCell(0, 1);
      grdTable->setFocus();
      return true;
    }
    if (watched == grdTable && enter) {
      if (cmdSelect->isEnabled()) cmdSelect_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace lookup::forms
