#pragma once
// "Request Cancellation": one charge slip of one patient with its charged
// items. Loading runs the account gates for the stay; "&Cancel Charge Slip"
// revokes the item on the current row (billing::CancellationPosting) and
// closes the screen; "&RePrint Charge Slip" prints the slip again.

#include "platform/sql/record.h"
#include "requests/reversalstatements.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace core {
struct AppState;
}

namespace ui {
class ListGrid;
}

namespace billing::forms {

class frmCancellation : public QDialog {
  Q_OBJECT
public:
  // hasRight: the rights test for the current user; empty: CheckAccess.WithRights.
  explicit frmCancellation(core::AppState& app, std::function<bool(const QString&)> hasRight = {}, QWidget* parent = nullptr);

  // Before Form_Load: the gates run for this stay.
  void setIDNum(const QString& IDNum) { m_idNum = IDNum; }
  // Column widths, then the gates.
  void Form_Load();
  // The list's row: last, first and middle name, hospital and admission number, slip.
  void setPatient(const QStringList& columns1to6);
  void bindItems(const sql::Rows& rows);

  void cmdSave_Click();
  void cmdPrint_Click();
  void cmdClose_Click() { reject(); }

  // The item on the grid's current row, as the posting takes it.
  requests::ChargedItem currentItem() const;

  QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr;
  QLineEdit *txtHospNo = nullptr, *txtAdmNo = nullptr, *txtCSlip = nullptr, *txtTransDate = nullptr, *txtRoomID = nullptr;
  ui::ListGrid* grdExams = nullptr;
  QPushButton *cmdSave = nullptr, *cmdPrint = nullptr, *cmdClose = nullptr;

private:
  int currentRow() const;
  // Right "19" as the gates ask it, at loading and again at the cancellation.
  std::function<bool()> specialRight() const;

  core::AppState& m_app;
  std::function<bool(const QString&)> m_hasRight;
  QString m_idNum;
  sql::Rows m_items;
};

}  // namespace billing::forms
