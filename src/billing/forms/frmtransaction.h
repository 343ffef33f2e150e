#pragma once
// The department's request transactions: receipts and charge slips, which of
// them had their request form printed, and the print of the chosen one's
// request form, after which it is marked printed.

#include "billing/requesttransactions.h"

#include <QDialog>

class QTableWidget;
class QToolButton;

namespace billing::forms {

class PictureLabel;

class frmTransaction : public QDialog {
  Q_OBJECT
public:
  explicit frmTransaction(core::AppState& app, QWidget* parent = nullptr);

  void openScreen();
  void ShowList();
  void Label2_Click();
  bool listEmpty() const { return m_empty; }

private:
  core::AppState& m_app;
  RequestTransactions m_transactions;
  bool m_empty = true;

  QTableWidget* grdList;
  PictureLabel* Label2;
  QToolButton* ToolbarButton2;
};

}  // namespace billing::forms
