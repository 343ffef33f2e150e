#pragma once
// The result-entry screens: the result master file the main window opens,
// the request list, and the result forms this library builds, registered by
// the names the dispatch gives them.

#include "core/forms/mainmenuscreens.h"
#include "results/resultformregistry.h"

#include <functional>
#include <memory>

namespace results::forms {

class frmResultMaster;

class ResultScreens {
public:
  explicit ResultScreens(core::AppState& app);
  ~ResultScreens();

  // "Result Editing": frmResultMaster with its FormMode.
  void addTo(core::MainMenuScreens& screens);
  // The request list of a patient (frmResult), as the request master list
  // opens it: hospital number, the patient's name as shown, the mode, and the
  // requests the list found for the chosen slip (none: the list opens empty).
  std::function<void(QWidget* parent, const QString& HospitalNumber, const QString& PatientName, const QString& FormMode,
                     const sql::Rows& rows)>
  resultEntryOpener();

  const ResultFormRegistry& forms() const { return m_forms; }

private:
  void showRequests(QWidget* parent, const QString& HospitalNumber, const QString& name, const QString& FormMode, const sql::Rows& rows);

  core::AppState& m_app;
  ResultFormRegistry m_forms;
  std::unique_ptr<frmResultMaster> m_master;
};

// Adds the forms this library builds to a registry.
void addResultForms(ResultFormRegistry& forms);

}  // namespace results::forms
