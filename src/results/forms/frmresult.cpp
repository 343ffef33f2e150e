/*
 * Shows one patient's requests in a grid and turns the chosen row into an open result form. The
 * caller supplies the name and the rows through setPatientName() and bindRequests().
 * cmdSelect_Click() reads the request number back from grid column 1, gets the form type for it
 * and, together with the client's name, finds the opener in the registry. The column order in
 * Init_Grid() and bindRequests() must therefore stay in step with that read.
 */
#include "results/forms/frmresult.h"

#include "results/forms/resultwidgets.h"

#include "core/appstate.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/runtime.h"
#include "platform/sql/procedures.h"
#include "results/resultformdispatch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace results::forms {

frmResult::frmResult(core::AppState& app, const ResultFormRegistry& forms, QWidget* parent)
    : QDialog(parent), m_app(app), m_forms(forms), m_selection(app) {
  setObjectName(QStringLiteral("frmResult"));
  setWindowTitle(QStringLiteral("Result Entry"));
  setModal(true);
  resize(800, 460);
  auto* layout = new QVBoxLayout(this);
  addTitle(this, layout, QStringLiteral("Result Entry"));
  lblName = new QLabel(QStringLiteral("Patient's Name"), this);
  lblName->setObjectName(QStringLiteral("lblName"));
  layout->addWidget(lblName);
  const ui::PatientListFrame list = ui::addPatientListFrame(this, layout);
  grdTable = list.grid;
  cmdSelect = list.select;
  cmdClose = list.close;
  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  Init_Grid();
}

void frmResult::setPatientName(const QString& name) { lblName->setText(name); }

// Widths are in twips, 1440 to the inch: at 96 dpi the 100 of the unnamed first column is about 7
// pixels, and 2000 about 133.
void frmResult::Init_Grid() {
  ui::clearToEmptyRow(grdTable);
  ui::setHeaders(grdTable, {QString(), QStringLiteral("Request#"), QStringLiteral("Exam Date"), QStringLiteral("Code"),
                            QStringLiteral("Exam"), QStringLiteral("ResultDate"), QStringLiteral("FileNumber")});
  // Wide enough for a date with its time and a long exam name.
  ui::setColumnWidthsTwips(grdTable, {100, 1000, 2000, 900, 3600, 2000, 1100});
}

void frmResult::bindRequests(const sql::Rows& rows) {
  if (rows.empty()) return;
  // Dates as the list shows them, without the time of day.
  sql::Rows shown;
  // Each record is rebuilt under the grid's header names, so RequestNum becomes Request#. A date
  // of March 5, 2024, 14:30 becomes 03/05/2024, and an invalid one an empty value.
  for (const sql::Record& r : rows) {
    auto date = [&](const char* column) {
      const QDateTime d = r.dateTime(QString::fromLatin1(column));
      return d.isValid() ? QVariant(vb::FormatDate(d, QStringLiteral("mm/dd/yyyy"))) : QVariant();
    };
    shown.push_back(sql::makeRecord({QStringLiteral("Request#"), QStringLiteral("Exam Date"), QStringLiteral("Code"),
                                     QStringLiteral("Exam"), QStringLiteral("ResultDate"), QStringLiteral("FileNumber")},
                                    {r.value(QStringLiteral("RequestNum")), date("ExamDate"), r.value(QStringLiteral("Code")),
                                     r.value(QStringLiteral("Exam")), date("ResultDate"), r.value(QStringLiteral("FileNumber"))}));
  }
  ui::bindRows(grdTable, shown, 7, false);
  // Makes the first request current, so Select works without a click in the grid.
  grdTable->setCurrentCell(0, 1);
}

// Answers an empty string when the step fails.
QString frmResult::GetFormType(const QString& RequestNum) {
  QString letter;
  ui::runStep(*m_app.ui, QStringLiteral("MESSAGE"), [&] { letter = m_selection.GetFormType(RequestNum); });
  return letter;
}

void frmResult::cmdSelect_Click() {
  // currentRow() is -1 when no cell is current; the first row is taken then.
  const int row = grdTable->currentRow() < 0 ? 0 : grdTable->currentRow();
  m_requestNum = vb::Trim(ui::cellText(grdTable, row, 1));
  const QString form = ResultFormFor(m_app.ClientName, GetFormType(m_requestNum));
  // Null in two cases: no form name came back, or the name has no opener registered.
  const ResultFormOpener* opener = form.isEmpty() ? nullptr : m_forms.find(form);
  if (!opener) {
    m_app.ui->msgBox(kNoAvailableResult, vb::vbInformation, QStringLiteral("MESSAGE"));
    return;
  }
  (*opener)(m_app, this, m_requestNum);
  accept();
}

}  // namespace results::forms
