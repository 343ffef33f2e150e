#pragma once
// The ordering tabs of the nurse's clinical screen: "Send Requests" (the
// laboratory, x-ray and ultrasound lists, the others list and the orders
// grid, with the screen's Save and Delete) and "Nurses Activity Request"
// (the sent requests, their cancellation and the laboratory form's
// reprint). attach() builds them into the screen's tab pages and fills the
// frame's hooks; the request details dialog is one instance for the run.

#include "clinical/chart/clinicalcontext.h"
#include "clinical/chart/clinicalframe.h"
#include "clinical/ordering/exampick.h"
#include "clinical/ordering/ordersave.h"
#include "clinical/ordering/requestdetails.h"
#include "clinical/ordering/requesttracking.h"
#include "clinical/ordering/sendrequests.h"
#include "core/userapproval.h"

#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ui {
class FlexGrid;
}

namespace ordering::forms {

class ExamListView;
class frmRemarks;
class OtherDeptScreens;
class RequestGridButtons;

// A user's approval through the user validation dialog.
class UserValidationApproval : public core::CancelApproval {
public:
  UserValidationApproval(core::AppState& app, QWidget* parent) : m_app(app), m_parent(parent) {}
  QString approve() override;

private:
  core::AppState& m_app;
  QWidget* m_parent;
};

class OrderingScreens : public QObject, private RequestDetailsAsker {
  Q_OBJECT
public:
  explicit OrderingScreens(core::AppState& app);
  ~OrderingScreens() override;

  // The screen's parts the tabs use.
  struct Screen {
    QDialog* window = nullptr;
    QWidget* sendRequestsPage = nullptr;
    QWidget* trackingPage = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QProgressBar* meter = nullptr;
    chart::ClinicalFrame* frame = nullptr;
    const chart::ClinicalContext* context = nullptr;
  };
  void attach(const Screen& screen);

  // Tests answer the approvals and the details from scripts.
  void setApproval(core::CancelApproval* approval) { m_approvalOverride = approval; }
  void setDetailsAsker(RequestDetailsAsker* asker) { m_askerOverride = asker; }

  SendRequests& sendRequests() { return m_send; }
  RequestTracking& tracking() { return m_tracking; }
  frmRemarks& remarks();
  OtherDeptScreens* otherDepts();

  // Handlers.
  void Form_Initialize();
  void Load_ProcessedRequests();
  void list_Click(const QString& listName, int index);
  void mshflexOrders_DblClick();
  void cmdDelete_Click();
  void cmdSave_Click();
  void mshflexProcessed_Click(int index);
  void mshflexProcessed_DblClick(int index);
  void cmdReprintLabRequest_Click();
  void cmdView_Click(int index);

private:
  void buildSendRequests(QWidget* page);
  void buildTracking(QWidget* page);
  void showTracking();
  void showPackageCaption();
  // What a save sent, under the orders (the status bar keeps its keys).
  void showStatus(const QString& text);
  core::CancelApproval& approval();
  RequestDetailsAsker& asker();
  // Remarks Entry, a panel of the screen's window.
  std::optional<RequestDetails> ask(const DetailsRequest& request) override;
  int widthTwips(QWidget* w) const;

  core::AppState& m_app;
  Screen m_screen;
  QString m_title;
  // The width the orders grid is laid out for in this opening: a save lays
  // it out again as it was, its headings where they stood.
  int m_ordersTwips = 0;
  SendRequests m_send;
  RequestTracking m_tracking;
  // A dialog of the screen's window, which may go first and take it along.
  QPointer<frmRemarks> m_remarks;
  std::unique_ptr<UserValidationApproval> m_approval;
  core::CancelApproval* m_approvalOverride = nullptr;
  RequestDetailsAsker* m_askerOverride = nullptr;
  std::map<QString, ExamListView*> m_views;
  QPointer<OtherDeptScreens> m_others;
  QPointer<RequestGridButtons> m_gridButtons;
  ui::FlexGrid* mshflexOrders = nullptr;
  QLabel* lblSent = nullptr;
  ui::FlexGrid* mshflexProcessed[3] = {};
  QPushButton* cmdReprintLabRequest = nullptr;
};

}  // namespace ordering::forms
