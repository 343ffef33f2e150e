#pragma once
// The next charge-slip number, set by hand after the check that no request
// has used it (or a higher one).

#include "billing/chargeslipcounter.h"

#include <QDialog>

class QLineEdit;

namespace billing::forms {

class PictureLabel;

class frmChargeslipsetting : public QDialog {
  Q_OBJECT
public:
  explicit frmChargeslipsetting(core::AppState& app, QWidget* parent = nullptr);

  // Shows the stored counter and runs modally; answers whether a new one was stored.
  bool openScreen();
  void Label2_Click();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  core::AppState& m_app;
  ChargeSlipCounter m_counter;
  QLineEdit* txtChargeslip;
  PictureLabel* Label2;
};

}  // namespace billing::forms
