#include "clinical/results/labresults.h"

#include "clinical/chart/clinicalcontext.h"
#include "core/appstate.h"
#include "core/reporthelpers.h"
#include "platform/ui/flexgridmodel.h"

namespace resultreview {

namespace {

constexpr int kSectionColumn = 5;
constexpr int kLastColumn = 6;

struct Tint {
  const char* section;
  quint32 color;
};
const Tint kTints[] = {
    {"BLOOD CHEMISTRY", 0xC0C0FF}, {"HEMATOLOGY", 0x8080FF}, {"SEROLOGY", 0x0080FF}, {"HISTOPATHOLOGY", 0x80FFFF},
    {"MICBIOLOGY", 0x80FF80},      {"BLOOD BANK", 0xFFFF80}, {"VIROLOGY", 0xFF8080}, {"CLINICAL MICROSCOPY", 0xFF80FF},
};

}  // namespace

std::optional<quint32> sectionTint(const QString& sectionName) {
  const QString s = sectionName.trimmed();
  for (const Tint& t : kTints)
    if (s == QLatin1String(t.section)) return t.color;
  return std::nullopt;
}

void tintLabList(ui::FlexGridModel& grid) {
  // The cells are tinted where they are: the current cell stays where the nurse had it.
  const bool redraw = grid.Redraw();
  grid.setRedraw(false);
  for (int r = 1; r < grid.Rows(); ++r) {
    const auto tint = sectionTint(grid.TextMatrix(r, kSectionColumn));
    if (!tint) continue;
    for (int c = 1; c <= kLastColumn && c < grid.Cols(); ++c) grid.setCellBackColorAt(r, c, *tint);
  }
  grid.setRedraw(redraw);
}

std::optional<PickedLabResult> pickedLabResult(const ui::FlexGridModel& list, int row) {
  if (row < 1 || row >= list.Rows() || list.TextMatrix(row, 1).trimmed().isEmpty()) return std::nullopt;
  return PickedLabResult{list.TextMatrix(row, 1).trimmed(), list.TextMatrix(row, kLastColumn).trimmed()};
}

bool viewLabResult(core::AppState& app, const chart::ClinicalContext& ctx, const PickedLabResult& picked) {
  const sql::Rows records = app.NurseResults->GetResults(app.db().connectionString(), ctx.header.txtId, Caspen::clsResults::kLaboratory);
  Drumlin::labresultviewer& v = *app.LabResultViewer;
  v.CSNumber = picked.chargeSlip;
  v.RequestNum = picked.requestNum;
  v.AutoPrint = true;
  v.ViewMode = 0;
  if (records.empty()) return false;
  const chart::HeaderBoxes& h = ctx.header;
  v.SQLConnection = &app.db();
  v.HospitalNumber = h.txtPno.trimmed();
  v.IdNumber = h.txtId.trimmed();
  v.RoomNumber = h.txtRoom.trimmed();
  v.PatientName = h.txtPatient;
  v.Age = h.txtAge;
  v.Sex = h.txtSex;
  v.Status.clear();
  v.StationID = QStringLiteral("EY");
  v.UserID = app.CurrentUser->EmployeeCode();
  v.Recordset = &records;
  v.Show_Results();
  v.Recordset = nullptr;
  return true;
}

bool openLabGraph(core::AppState& app, const QString& labExamId, const QString& idNum) {
  if (!core::LoadReport(app, core::ReportPath(kLabGraphReport), QStringLiteral("LABORATORY"), {labExamId.trimmed()})) return false;
  // The graph is of this stay's results only.
  app.Report->setParameterValue(QStringLiteral("IdNum"), idNum.trimmed());
  return true;
}

}  // namespace resultreview
