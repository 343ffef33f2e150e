#pragma once
// The laboratory result viewer's window: the results of one request or
// charge slip of a stay, each exam with its result and normal values, under
// the patient's name. Asked to print at once, it prints them before it shows.

#include "components/labresultviewer.h"

#include <QDialog>

class QLabel;

namespace core {
struct AppState;
}
namespace ui {
class ListGrid;
}

namespace resultreview::forms {

inline const QString kLabResultsReport = QStringLiteral("LabResults.rpt");

class frmLabResultViewer : public QDialog, public Drumlin::ResultViewer {
  Q_OBJECT
public:
  explicit frmLabResultViewer(core::AppState& app, QWidget* parent = nullptr);

  void show(const Drumlin::labresultviewer& viewer, const sql::Rows& results) override;
  // Fills the window without showing it.
  void fill(const Drumlin::labresultviewer& viewer, const sql::Rows& results);
  // Prints what the viewer names on the laboratory results report.
  bool print(const Drumlin::labresultviewer& viewer);

private:
  core::AppState& m_app;
  QLabel* lblPatient;
  QLabel* lblRequest;
  ui::ListGrid* lvwResults;
};

}  // namespace resultreview::forms
