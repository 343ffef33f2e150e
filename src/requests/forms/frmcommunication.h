#pragma once
// Ward nurse communications: the modeless list of the ward nurses' pending
// requests, from which a request becomes a charge request on the in-patient
// or out-patient request screen, its request form is printed, or it is
// revoked. It re-reads the list each time it becomes the active window and
// closes itself when nothing is pending.

#include "core/appstate.h"
#include "requests/nursecommunications.h"

#include "platform/ui/screenstep.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace requests::forms {

class frmCommunication : public QDialog {
  Q_OBJECT
public:
  explicit frmCommunication(core::AppState& app, QWidget* parent = nullptr);

  // Show the request screens (without waiting) with the properties given.
  void setOpeners(std::function<void(const InPatientNurseOpening&)> inPatient,
                  std::function<void(const OutPatientNurseOpening&)> outPatient);
  // Where the report files are; empty: the Reports folder beside the program.
  void setReportsFolder(const QString& folder) {
    m_reportsFolder = folder;
    m_comms.setReportsFolder(folder);
  }

  // Shows the window without waiting and reads the list; the window deletes
  // itself when it closes.
  void showModeless();

  // Asked: the first showing, a command's end; on activation: the window
  // became active again (ui::ActivationRefresh).
  enum class Reading { Asked, OnActivation };

  // Handlers (public so the screen tests can drive them as the user would).
  void Form_Activate(Reading reading = Reading::Asked);
  void cmdChoose_Click();
  void cmdPrint_Click();
  void cmdRecognize_Click();
  void cmdRevoke_Click();
  void cmdCancel_Click();

protected:
  bool event(QEvent* e) override;

private:
  void Load_CommunicationList(Reading reading);
  QStringList currentRow() const;
  bool showRequestForm();
  void unloadWindow();

  core::AppState& m_app;
  NurseCommunications m_comms;
  std::function<void(const InPatientNurseOpening&)> m_openInPatient;
  std::function<void(const OutPatientNurseOpening&)> m_openOutPatient;
  QString m_reportsFolder;
  bool m_unloading = false;
  ui::ActivationRefresh m_activationRefresh;

  // The requests the list shows, row for row.
  CommunicationList m_list;

  ui::ListGrid* mfgrdPatient;
  QPushButton *cmdChoose, *cmdCancel, *cmdRevoke, *cmdPrint, *cmdRecognize;
};

}  // namespace requests::forms
