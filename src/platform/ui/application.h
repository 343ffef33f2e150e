#pragma once
// The program's application object. Every key, click, shortcut and context
// menu the program handles is handled in a picking step of its own
// (platform/ui/pickingstep.h), for the window the input went to: whatever a
// handler asks on the way (a list, a message box, a dialog) is asked in a
// step, on every road there is and every road written later, and no road
// has to say so. And it hands every modal window to the picking step check
// as it shows: a window that waits for its answer in a loop of its own is a
// road the check must see, whichever class opens it and however
// (QDialog::exec, QMessageBox, QInputDialog, QFileDialog).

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
