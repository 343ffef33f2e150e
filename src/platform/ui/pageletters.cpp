/*
 * Keeps the outer buttons' letters from clashing with those of the current page. The constructor
 * stores the original captions, and update() compares their letters with the page's, then sets
 * each outer text with or without its letter. A page change or a page button shown or hidden runs
 * update() again.
 */
#include "platform/ui/pageletters.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeySequence>
#include <QSet>
#include <QTabWidget>

namespace ui {

PageLetters::PageLetters(QTabWidget* pages, const QList<QAbstractButton*>& outer) : QObject(pages), m_pages(pages) {
  for (QAbstractButton* b : outer)
    if (b) m_outer.push_back({b, b->text()});
  connect(pages, &QTabWidget::currentChanged, this, [this] { update(); });
  update();
}

QString PageLetters::withoutLetter(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        out += QStringLiteral("&&");
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

void PageLetters::update() {
  if (!m_pages) return;
  QSet<QString> pageKeys;
  if (QWidget* page = m_pages->currentWidget()) {
    // Qt moves a filter installed twice rather than doubling it, so repeated updates are harmless.
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
      // A page's button may be shown or hidden later; its letter counts while it shows.
      b->installEventFilter(this);
      // Visibility is asked relative to the page, so this also works before the window is shown.
      if (b->isVisibleTo(page)) pageKeys << QKeySequence::mnemonic(b->text()).toString(QKeySequence::PortableText);
    }
  }
  // Buttons without a letter add an empty key, which would match outer buttons that have none
  // either.
  pageKeys.remove(QString());
  for (const Outer& o : m_outer) {
    if (!o.button) continue;
    // The stored caption is compared, as the text on show may have lost its letter already.
    const bool taken = pageKeys.contains(QKeySequence::mnemonic(o.caption).toString(QKeySequence::PortableText));
    const QString shown = taken ? withoutLetter(o.caption) : o.caption;
    if (o.button->text() != shown) o.button->setText(shown);
  }
}

bool PageLetters::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) update();
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
