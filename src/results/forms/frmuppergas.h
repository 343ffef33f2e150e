#pragma once
// Form type A of hospitals without a client edition: upper GI endoscopy.

#include "results/forms/frmolderresult.h"

namespace results::forms {

class frmUpperGas : public frmOlderResult {
public:
  frmUpperGas(core::AppState& app, QWidget* parent = nullptr);

  void cmdEndoscopist_Click();
  // Every change of the endoscopist's code runs its picker with the code.
  void txtEndoscopistID_Change();

protected:
  QString doctorSearchText() const override;
};

}  // namespace results::forms
