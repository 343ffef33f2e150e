#pragma once
// The approval the screens ask: the transaction approval dialog, shown
// modally over the screen that asks.

#include "core/appstate.h"
#include "core/userapproval.h"

class QWidget;

namespace core {

class DialogApproval : public CancelApproval {
public:
  DialogApproval(AppState& app, QWidget* parent) : m_app(app), m_parent(parent) {}
  // Approval only.
  QString approve() override;
  // The dialog asks for a reason as well.
  ApprovedWithReason approveWithReason() override;

private:
  AppState& m_app;
  QWidget* m_parent;
};

}  // namespace core
