/*
 * Serves the laboratory page in three separate ways: it colours the list by section, hands a
 * picked result to the shared viewer, and opens the graph of one exam. The viewer and the report
 * both belong to the application state, so each call sets them up again for its own result.
 */
#include "clinical/results/labresults.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/results/resultlist.h"
#include "core/appstate.h"
#include "core/reporthelpers.h"

namespace resultreview {

namespace {

// The list's columns: the request number, the section and the charge slip.
constexpr int kRequestColumn = 1;
constexpr int kSectionColumn = 5;
constexpr int kChargeSlipColumn = 6;

// Colours are written blue first: 0x0080FF is blue 0, green 128, red 255, an orange.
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

// List columns count from 1 but the page's column vector from 0, so section column 5 is entry 4. A
// section without a tint yields nullopt.
void tintLabList(ResultList& list) {
  // The cells are tinted where they are: the current cell stays where the nurse had it.
  const QString section = list.page().columns.at(kSectionColumn - 1).field;
  list.tint([&](const sql::Record& r) { return sectionTint(r.text(section)); });
}

// Only a blank request number means no result; a blank charge slip is passed on as it is.
std::optional<PickedLabResult> pickedLabResult(const ResultList& list, int row) {
  const QString request = list.value(row, kRequestColumn).trimmed();
  if (request.isEmpty()) return std::nullopt;
  return PickedLabResult{request, list.value(row, kChargeSlipColumn).trimmed()};
}

bool viewLabResult(core::AppState& app, const chart::ClinicalContext& ctx, const PickedLabResult& picked) {
  const sql::Rows records = app.NurseResults->GetResults(app.db().connectionString(), ctx.header.txtId, Caspen::clsResults::kLaboratory);
  Drumlin::labresultviewer& v = *app.LabResultViewer;
  v.CSNumber = picked.chargeSlip;
  v.RequestNum = picked.requestNum;
  v.AutoPrint = true;
  v.ViewMode = 0;
  // The four members above are already set when a stay without results returns here.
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
  // The viewer borrows a pointer to this function's local rows. It is cleared after Show_Results,
  // before the rows are destroyed, so it can't dangle.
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
