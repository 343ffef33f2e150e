#pragma once
// The cash payments list (frmListCashComm): the department's paid receipts
// not yet charged; Select finds the receipt's patient and opens the request
// screen for it in cash mode, after the list has closed.

#include "billing/cashlink.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
struct AppState;
}

namespace ui {
class ListGrid;
}

namespace billing::forms {

class frmListCashComm : public QDialog {
  Q_OBJECT
public:
  using Rights = std::function<bool(const QString& right)>;
  frmListCashComm(core::AppState& app, lookup::PickLists& lists, CashRequestOpeners openers, Rights rights, QWidget* parent = nullptr);

  // Loads the list afresh and shows it modally; a payment chosen in it opens
  // its request screen once the list is gone.
  void showModal();
  void Form_Load();
  void txtSearch_Enter();
  void cmdSelect_Click();

private:
  void Load_PatientList();
  void Initialize_Grid();
  std::optional<CashPatientKind> selectedKind() const;

  core::AppState& m_app;
  CashLinkList m_list;
  CashRequestOpeners m_openers;
  Rights m_rights;
  bool m_hasRows = false;
  // The search box's text the rows listed were found with.
  QString m_searched;
  std::optional<std::pair<CashPatientKind, CashRequestOpening>> m_chosen;

  std::array<QRadioButton*, 3> optType{};
  QComboBox* cmbSearch = nullptr;
  QLineEdit* txtSearch = nullptr;
  ui::ListGrid* grdTable = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdClose = nullptr;
};

}  // namespace billing::forms
