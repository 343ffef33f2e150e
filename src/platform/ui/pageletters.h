#pragma once
// A button that stands under every page of a tab widget (a screen's Save,
// say) and a button of the page on show may carry one letter. The page's
// button answers the letter while its page shows, and the outer button then
// shows its caption without the underline, so every underlined letter on the
// screen runs one thing; on a page with no such button the outer button has
// its letter back. Letters two controls share would run neither.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QAbstractButton;
class QTabWidget;

namespace ui {

class PageLetters : public QObject {
public:
  // The outer buttons' captions as they are now are the ones given back.
  PageLetters(QTabWidget* pages, const QList<QAbstractButton*>& outer);

  // Sets the outer captions for the page on show (done on each change of
  // page, and when a page's button is shown or hidden).
  void update();

  // The caption without its underlined letter: "&Save" → "Save"; a doubled
  // "&&" stays, as it shows a plain "&".
  static QString withoutLetter(const QString& caption);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Outer {
    QPointer<QAbstractButton> button;
    QString caption;
  };
  QPointer<QTabWidget> m_pages;
  std::vector<Outer> m_outer;
};

}  // namespace ui
