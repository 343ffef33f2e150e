/*
 * Shows laboratory results in a modal dialog, one row per record, under two labels for the patient
 * and the request. show fills the labels and the list first, prints if that is asked for and there
 * are results, and then enters exec, which holds the caller until the dialog closes. A charge slip
 * number, where there is one, stands in for the request number both on the screen and in the
 * report.
 */
#include "clinical/results/forms/frmlabresultviewer.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "core/reporthelpers.h"
#include "platform/sql/record.h"
#include "platform/ui/buttons.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/resultcells.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace resultreview::forms {

namespace {

struct Column {
  const char* caption;
  const char* field;
};
// The constructor takes the captions and fill the fields from this one table, so its order is the
// order on the screen and a heading cannot drift from its cells.
const Column kColumns[] = {{"Section", "SectionName"},       {"Exam", "LabExam"},           {"Result", "Result"},     {"Unit", "Unit"},
                           {"Normal Values", "NormalValue"}, {"Result Date", "ResultDate"}, {"Signed By", "SignedBy"}};

}  // namespace

frmLabResultViewer::frmLabResultViewer(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmLabResultViewer"));
  setWindowTitle(QStringLiteral("Laboratory Results"));
  setModal(true);
  resize(900, 460);
  auto* layout = new QVBoxLayout(this);
  lblPatient = new QLabel(this);
  lblPatient->setObjectName(QStringLiteral("lblPatient"));
  lblRequest = new QLabel(this);
  lblRequest->setObjectName(QStringLiteral("lblRequest"));
  layout->addWidget(lblPatient);
  layout->addWidget(lblRequest);
  lvwResults = new ui::ListGrid(this, QStringLiteral("lvwResults"));
  // Tab goes on to Close rather than round the cells.
  lvwResults->setTabKeyNavigation(false);
  lvwResults->setColumnCount(int(std::size(kColumns)));
  QStringList captions;
  for (const Column& c : kColumns) captions << QString::fromLatin1(c.caption);
  lvwResults->setHorizontalHeaderLabels(captions);
  // A result is shown as written, a number too.
  lvwResults->grid().setColAlignment(-1, ui::FlexGridModel::flexAlignLeftCenter);
  lvwResults->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(lvwResults, 1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* close = ui::makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(close);
  layout->addLayout(row);
}

void frmLabResultViewer::fill(const Drumlin::labresultviewer& v, const sql::Rows& results) {
  // One arg call places all six values at once, so a "%2" inside a name stays plain text.
  lblPatient->setText(QStringLiteral("%1   Hospital No. %2   Adm./Visit No. %3   Room %4   Age %5   Sex %6")
                          .arg(v.PatientName.trimmed(), v.HospitalNumber, v.IdNumber, v.RoomNumber, v.Age.trimmed(), v.Sex.trimmed()));
  lblRequest->setText(v.CSNumber.trimmed().isEmpty() ? QStringLiteral("Request No. %1").arg(v.RequestNum)
                                                     : QStringLiteral("Charge Slip No. %1").arg(v.CSNumber));
  std::vector<QStringList> rows;
  rows.reserve(results.size());
  for (const sql::Record& row : results) {
    QStringList cells;
    for (const Column& c : kColumns) {
      const QString field = QString::fromLatin1(c.field);
      // A result as the printed report shows it ("1.40", "1.020"): the
      // matrix's shorter figures are the matrix's own.
      cells << (field == QLatin1String("Result") ? sql::fieldText(row, field).trimmed() : sql::fieldText(row, field));
    }
    rows.push_back(std::move(cells));
  }
  ui::setCells(lvwResults, rows);
}

// True only when the report was loaded and then shown; ShowReport is not reached while open is
// false.
bool frmLabResultViewer::print(const Drumlin::labresultviewer& v) {
  const QString slip = v.CSNumber.trimmed();
  // A null string marks the number that is not used: slip "45" passes "45" and null, a blank slip
  // with request "123" passes null and "123".
  const QVariant none(QMetaType(QMetaType::QString));
  bool open = false;
  ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
    open = core::LoadReport(
        m_app, core::ReportPath(kLabResultsReport), QStringLiteral("LABORATORY"),
        {v.IdNumber.trimmed(), slip.isEmpty() ? none : QVariant(slip), slip.isEmpty() ? QVariant(v.RequestNum.trimmed()) : none,
         v.HospitalNumber, v.PatientName, v.Age, v.Sex, v.RoomNumber});
  });
  return open && core::ShowReport(m_app, false, QStringLiteral("Laboratory Results"), true);
}

// The answer of print is not looked at, so the results open on the screen even when the report did
// not.
void frmLabResultViewer::show(const Drumlin::labresultviewer& v, const sql::Rows& results) {
  fill(v, results);
  if (v.AutoPrint && !results.empty()) print(v);
  exec();
}

}  // namespace resultreview::forms
