#pragma once
// The department's request transactions: receipts and charge slips, which of
// them had their request form printed, and the print of the chosen one's
// request form, after which it is marked printed.

#include "billing/requesttransactions.h"

#include <QDialog>

class QToolButton;

namespace ui {
class ListGrid;
}

namespace billing::forms {

class PictureLabel;

class frmTransaction : public QDialog {
  Q_OBJECT
public:
  explicit frmTransaction(core::AppState& app, QWidget* parent = nullptr);

  void openScreen();
  // (Re)loads the list; false when it could not be read (told in a box).
  bool ShowList();
  void Label2_Click();
  bool listEmpty() const { return m_empty; }

private:
  core::AppState& m_app;
  RequestTransactions m_transactions;
  bool m_empty = true;
  // The transactions listed, in the list's order: a print reads the row's own.
  sql::Rows m_rows;

  ui::ListGrid* grdList;
  PictureLabel* Label2;
  QToolButton* ToolbarButton2;
};

}  // namespace billing::forms
