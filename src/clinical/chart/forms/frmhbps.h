#pragma once
// The discharge order of one stay (the processing sheet), sent to Billing or
// revoked. The order's rules are chart::DischargeOrder; this form shows its
// fields, writes back what the user changes and calls one rule per handler.

#include "clinical/chart/dischargeorder.h"
#include "core/appstate.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimeEdit;
class QTimer;

namespace chart::forms {

class frmHBPS : public QDialog {
  Q_OBJECT
public:
  frmHBPS(core::AppState& app, core::CancelApproval& approval, QWidget* parent = nullptr);
  ~frmHBPS() override;

  void SetIDNum(const QString& IDNum) { m_order.SetIDNum(IDNum); }
  void SetPxName(const QString& PxName) { m_order.SetPxName(PxName); }
  void setInPatient(bool inPatient) { m_order.setInPatient(inPatient); }
  DischargeOrder& order() { return m_order; }

  // Loads, and shows the screen modally unless loading failed.
  void showModal();
  // Loading alone; false (after the error notice) when it failed.
  bool Form_Load();

  // Handlers.
  void Command1_Click(int index);
  void cmdRevoke_Click();
  void optWithOperation_Click(int index);
  void Timer1_Timer();
  void tmrServerDateTime_Timer();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void showFields();
  void collectFields();
  void pickerChanged(void (DischargeOrder::*validate)());
  void finish(OrderOutcome outcome);

  core::AppState& m_app;
  core::CancelApproval& m_approval;
  DischargeOrder m_order;
  bool m_syncing = false;

  QLabel* Label4;
  QRadioButton* optWithOperation[2];
  QLabel* lblServerDateTime;
  QGroupBox* fraOperation;
  QDateEdit* dtpOperation;
  QTimeEdit* dtpOperTime;
  QPlainTextEdit* txtOperation;
  QGroupBox* fraDcrInfo;
  QDateEdit* dtpOrder;
  QTimeEdit* dtpOrderTime;
  QLabel* lblAuto;
  QDateEdit* dtpBill;
  QGroupBox* fraMedicalFee;
  QCheckBox* chkNoPF;
  QWidget* lblMed;
  QPlainTextEdit* txtMedicalFees;
  QPlainTextEdit* txtRemarks;
  QPlainTextEdit* txtMedDiagnosis;
  QPushButton* cmdRevoke;
  QPushButton* Command1[3] = {};
  QStatusBar* StatusBar1;
  QLabel* panels[6];
  QTimer* Timer1;
  QTimer* tmrServerDateTime;
};

}  // namespace chart::forms
