#include "platform/ui/listdialog.h"

#include "platform/ui/afterwait.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/windowpanel.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <memory>

namespace ui {

namespace {

// One showing of the dialog: where it stands and whom it answers. It belongs
// to the window the dialog stands in, so it goes with that window.
class ListShowing : public QObject {
public:
  ListShowing(QDialog& dialog, QWidget* host, PickAnswered answered)
      : QObject(panelWindow(host) ? static_cast<QObject*>(panelWindow(host)) : &dialog), m_dialog(&dialog), m_answered(std::move(answered)) {
    setObjectName(dialog.objectName());  // the list, where a road is named
    // Where the owner left the focus while loading it, before the dialog
    // moves into the window.
    QPointer<QWidget> focus = dialog.focusWidget();
    m_window = panelWindow(host);
    m_inWindow = std::make_unique<InWindow>(dialog, host);
    if (!m_inWindow->inWindow()) dialog.setWindowModality(Qt::ApplicationModal);
    connect(&dialog, &QDialog::finished, this, [this](int result) {
      if (result == QDialog::Accepted) {
        finish(PickAnswer(QStringList()));
        return;
      }
      // Closed by its window going (hidden, or on its way to be destroyed):
      // answered once that is over, so a step waiting on it sees whether its
      // screen went too. A window destroyed takes this showing with it, and
      // the pick is left unanswered.
      if (m_window && !m_window->isVisible()) {
        ui::later(this, [this] { finish(std::nullopt); });
        return;
      }
      finish(std::nullopt);
    });
    dialog.installEventFilter(this);
    dialog.show();
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::PopupFocusReason);
  }

  ~ListShowing() override {
    if (m_dialog) m_dialog->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Hidden by the program while still open: left without a choice, once
    // the hiding is over (a dialog that answers hides first).
    if (watched == m_dialog && event->type() == QEvent::Hide && m_answered)
      ui::later(this, [this] {
        if (m_dialog && !m_dialog->isVisible()) finish(std::nullopt);
      });
    return false;
  }

private:
  void finish(const PickAnswer& answer) {
    if (!m_answered) return;
    const PickAnswered answered = std::move(m_answered);
    m_answered = nullptr;
    if (m_dialog) {
      m_dialog->removeEventFilter(this);
      disconnect(m_dialog, nullptr, this, nullptr);
    }
    // Out of the window before the step that asked goes on: the window has
    // its keys again, and the dialog may be shown for the next pick.
    m_inWindow.reset();
    deleteLater();
    answered(answer);
  }

  // As a widget: this showing may go in the dialog's own destructor (it is
  // the dialog's child), where the object is a dialog no more.
  QPointer<QWidget> m_dialog;
  QPointer<QWidget> m_window;
  PickAnswered m_answered;
  std::unique_ptr<InWindow> m_inWindow;
};

}  // namespace

QObject* openListDialog(QDialog& dialog, QWidget* host, PickAnswered answered) {
  return new ListShowing(dialog, host, std::move(answered));
}

bool pickThroughDialog(QDialog& dialog) {
  QPointer<QDialog> alive(&dialog);
  const PickAnswer answer = pickAnswer([alive](QWidget* host, PickAnswered answered) -> QObject* {
    if (!alive) {
      answered(std::nullopt);
      return nullptr;
    }
    return openListDialog(*alive, host, std::move(answered));
  }, windowWorkedIn());
  return answer.has_value();
}

}  // namespace ui
