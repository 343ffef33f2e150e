#pragma once
// A question asked while the user types on (keys typed ahead, faster than
// the program answers them) takes none of that typing for its answer. Qt's
// modality keeps from it the keys typed before it shows: they went to the
// window it blocks, which drops them. But a question shows within a few
// milliseconds of the key that asks it, and the keys of the same typing
// that come after that reach it: "EY" typed on after an Esc answered
// "Are you Sure you want to Exit ?" with its Yes, and the typed line was
// lost.
//
// While a hold lives, its question takes no key and no click until the
// keyboard has been quiet for Qt's keyboard input interval (the time that
// tells two keys typed apart from one typing), counted from its showing and
// again from each key that reaches it meanwhile. What it does not take is
// dropped, as Qt drops the keys typed to a window a question blocks: nothing
// is held back and typed again. The hold ends itself then, and goes.

#include <QObject>
#include <QTimer>

class QWidget;

namespace ui {

class AnswerHold : public QObject {
public:
  // Made as the question shows; the question's child.
  explicit AnswerHold(QWidget& question);
  ~AnswerHold() override;
  AnswerHold(const AnswerHold&) = delete;
  AnswerHold& operator=(const AnswerHold&) = delete;

  // The name a hold goes by while it lasts, so a test can wait it out.
  static QString objectNameOfHold();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool isTheQuestions(QObject* watched) const;

  QWidget& m_question;
  QTimer m_quiet;
};

}  // namespace ui
