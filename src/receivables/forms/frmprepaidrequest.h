#pragma once
// The pending prepaid requests (frmPrepaidRequest) and the request form one
// of them prints (frmRequestForm).

#include "receivables/prepaidrequests.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace core {
struct AppState;
}
namespace ui {
class ListGrid;
}

namespace receivables::forms {

class frmRequestForm : public QDialog {
  Q_OBJECT
public:
  explicit frmRequestForm(core::AppState& app, QWidget* parent = nullptr);

  // Sets IdNumber, CSNumber and the boxes, loads the items and shows the form
  // modally; a request without items says so and is not shown.
  void showRequest(const PrepaidPatient& patient);
  void cmdPrint_Click();

private:
  bool Load_RequestFormInfo();

  core::AppState& m_app;
  PrepaidRequests m_requests;
  QString m_idNumber, m_csNumber;
  ui::ListGrid* grdRequests = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdClose = nullptr;
  QLineEdit *txtPatientName, *txtAdmNum, *txtHospnum, *txtAge, *txtSex, *txtRoomNum, *txtRoomClass, *txtCSNum, *txtRefNum, *txtPhysician,
      *txtHouse, *txtBarangay, *txtZipCode, *txtTown;
};

class frmPrepaidRequest : public QDialog {
  Q_OBJECT
public:
  explicit frmPrepaidRequest(core::AppState& app, QWidget* parent = nullptr);

  // Lists the pending requests and shows the list modally; with none left it
  // says so and closes.
  void showModal();
  // Re-reads the list; false (after the message) when nothing is pending.
  bool Form_Activate();
  void cmdPending_Click();

  frmRequestForm& requestForm() { return m_form; }

private:
  core::AppState& m_app;
  PrepaidRequests m_requests;
  frmRequestForm m_form;
  // The pending requests listed, a record a row: Select reads the row's own.
  sql::Rows m_pending;
  ui::ListGrid* grdPendingList = nullptr;
  QPushButton* cmdPending = nullptr;
  QPushButton* cmdClose = nullptr;
};

}  // namespace receivables::forms
