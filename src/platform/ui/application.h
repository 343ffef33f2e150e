#pragma once
// The program's application object. It knows whether the program is handling
// a key, a click or a shortcut in the event loop running now (a road input
// takes), and hands every modal window to the picking step check as it shows
// (platform/ui/pickingstep.h): a window that waits for its answer in a loop
// of its own is a road the check must see, whichever class opens it and
// however (QDialog::exec, QMessageBox, QInputDialog, QFileDialog).

#include <QApplication>

namespace ui {

class Application : public QApplication {
public:
  Application(int& argc, char** argv);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
