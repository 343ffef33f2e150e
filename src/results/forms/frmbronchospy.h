#pragma once
// Form type B of hospitals without a client edition: bronchoscopy, with its
// findings as check-box groups.

#include "results/forms/frmolderresult.h"

namespace results::forms {

class frmBronchospy : public frmOlderResult {
public:
  frmBronchospy(core::AppState& app, QWidget* parent = nullptr);

protected:
  QString doctorSearchText() const override { return text(QStringLiteral("txtDoctor")); }
};

}  // namespace results::forms
