#include "platform/ui/answerhold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

AnswerHold::AnswerHold(QWidget& question) : QObject(&question), m_question(question) {
  setObjectName(objectNameOfHold());
  m_quiet.setSingleShot(true);
  m_quiet.setInterval(QApplication::keyboardInputInterval());
  connect(&m_quiet, &QTimer::timeout, this, [this] {
    qApp->removeEventFilter(this);
    setObjectName(QString());
    deleteLater();
  });
  m_quiet.start();
  // Every input on its way to the question, whichever of its widgets or
  // shortcuts it goes to, and only while the hold lasts.
  qApp->installEventFilter(this);
}

AnswerHold::~AnswerHold() { qApp->removeEventFilter(this); }

QString AnswerHold::objectNameOfHold() { return QStringLiteral("answerHold"); }

bool AnswerHold::isTheQuestions(QObject* watched) const {
  if (watched->isWidgetType()) return static_cast<QWidget*>(watched)->window() == &m_question;
  return watched->isWindowType() && watched == m_question.windowHandle();
}

bool AnswerHold::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!isTheQuestions(watched)) return false;
      // The typing goes on: the question waits for it to stop.
      m_quiet.start();
      return true;
    case QEvent::ShortcutOverride:
      // Taken by the question's widget: no shortcut of it fires either.
      if (!isTheQuestions(watched)) return false;
      event->accept();
      return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonRelease: return isTheQuestions(watched);
    default: return false;
  }
}

}  // namespace ui
