#pragma once
// Form type C of hospitals without a client edition: gastro, colon and rectum.

#include "results/forms/frmolderresult.h"

namespace results::forms {

class frmGastro : public frmOlderResult {
public:
  frmGastro(core::AppState& app, QWidget* parent = nullptr);
};

}  // namespace results::forms
