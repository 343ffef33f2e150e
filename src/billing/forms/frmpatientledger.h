#pragma once
// The patient ledger: choose the class, type an admission or visit number
// and press Enter; the stay is looked up and its ledger shown.

#include "billing/forms/searchpatientframe.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace core {
struct AppState;
}
namespace lookup {
class PickLists;
}

namespace billing::forms {

class frmPatientLedger : public QDialog {
  Q_OBJECT
public:
  frmPatientLedger(core::AppState& app, lookup::PickLists& lists, QWidget* parent = nullptr);

  void openScreen();
  void txtIdnum_Enter();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void inPatient();
  void outPatient();

  core::AppState& m_app;
  lookup::PickLists& m_lists;
  SearchPatientFrame m_search;
  QComboBox* cmbPatientClass;
  QLineEdit* txtIdnum;
};

}  // namespace billing::forms
