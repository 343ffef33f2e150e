#pragma once
// The charge-slip reprint: find an admission or a visit, list the
// department's charges to it, and reprint the slip of the chosen charge as a
// "REPRINT COPY".

#include "billing/chargeslipreprint.h"
#include "billing/forms/searchpatientframe.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace billing::forms {

class frmRePrint : public QDialog {
  Q_OBJECT
public:
  explicit frmRePrint(core::AppState& app, QWidget* parent = nullptr);

  // A fresh screen, shown modally.
  void openScreen();

  void txtIdnum_Enter();
  void cmdPrint_Click();
  const std::vector<ChargeRow>& charges() const { return m_rows; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void Load_Charges();
  void clearCharges();
  void grdTable_RowColChange();
  QString currentRef() const;

  core::AppState& m_app;
  ChargeSlipReprint m_reprint;
  std::vector<ChargeRow> m_rows;
  ReprintPatient m_patient;

  SearchPatientFrame m_search;
  QComboBox* cmbPatientCode;
  QLineEdit* txtIdnum;
  ui::ListGrid* grdTable;
  QPushButton *cmdPrint, *cmdClose;
};

}  // namespace billing::forms
