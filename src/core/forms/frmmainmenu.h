#pragma once
#include "core/appstate.h"

#include <QMainWindow>

class QLabel;

namespace core {

// The main window: the only window that is not modal. Closing it ends the
// program.
class frmMainMenu : public QMainWindow {
  Q_OBJECT
public:
  explicit frmMainMenu(AppState& app, QWidget* parent = nullptr);

  QLabel* lblChargeslip() const { return m_lblChargeslip; }
  void refreshChargeSlip();

private:
  AppState& m_app;
  QLabel* m_lblChargeslip = nullptr;
};

}  // namespace core
