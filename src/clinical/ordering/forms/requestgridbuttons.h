#pragma once
// The clinical screen's department buttons ("Search Laboratory Exams" and
// its two twins) and the one request grid they open, after the account
// checks on the screen's own stay. The grid's accepted lines join the
// screen's orders grid; its profiles the screen's profile list.

#include "clinical/ordering/nurserequest.h"

#include <QObject>
#include <functional>
#include <memory>

class QGridLayout;
class QPushButton;
class QWidget;

namespace ordering {
class SendRequests;
}

namespace ordering::forms {

class frmNurseActivityRequest;

class RequestGridButtons : public QObject {
  Q_OBJECT
public:
  struct Screen {
    const chart::ClinicalContext* context = nullptr;
    SendRequests* send = nullptr;
    std::function<RequestDetailsAsker&()> asker;
  };
  // Puts the buttons into row `row` of the lists' layout, each below its
  // department's list (columns: laboratory, x-ray, ultrasound).
  RequestGridButtons(core::AppState& app, Screen screen, QWidget* frame, QGridLayout* lists, int row);
  ~RequestGridButtons() override;

  void cmdLabMore_Click() { click(0); }
  void cmdUltraMore_Click() { click(1); }
  void cmdXrayMore_Click() { click(2); }
  // Opens the grid for a department whose checks were made elsewhere (the
  // others list's MRI, women's centre and section lines).
  void openGrid(const QString& caption, const QString& dept);

  // The profiles already handed to the orders grid.
  ProfileList& profiles() { return m_profiles; }
  // The orders grid was sent: its profiles keep their exams from being
  // ordered again for as long as the screen shows this stay.
  void ordersSent();
  // The screen opens on a stay: nothing of the last one's profiles stays.
  void screenOpened();
  NurseRequestEntry& entry() { return *m_entry; }
  frmNurseActivityRequest& form();
  // Tests show the grid without its modal loop.
  void setModal(bool modal) { m_modal = modal; }

private:
  void click(int index);
  void dropProfilesNoLongerOrdered();

  core::AppState& m_app;
  Screen m_screen;
  QWidget* m_frame;
  ProfileList m_profiles;
  QStringList m_sentProfiles;
  std::unique_ptr<RequestDetailsAsker> m_askerProxy;
  std::unique_ptr<NurseRequestEntry> m_entry;
  std::unique_ptr<frmNurseActivityRequest> m_form;
  bool m_modal = true;
};

}  // namespace ordering::forms
