#include "platform/ui/dialogmessages.h"

#include "platform/ui/asksnothing.h"
#include "platform/ui/msgboxmapping.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/titlewidth.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QRegularExpression>
#include <QPointer>
#include <QSpacerItem>

#include <array>
#include <vector>

namespace ui {

namespace {

// The buttons of each old style, in the order the old box showed them, so
// vbDefaultButton2/3 name the same button they always did.
std::array<QMessageBox::StandardButton, 3> orderedButtons(int style) {
  using B = QMessageBox::StandardButton;
  switch (vb::buttonsOf(style)) {
    case vb::vbOKCancel: return {B::Ok, B::Cancel, B::NoButton};
    case vb::vbAbortRetryIgnore: return {B::Abort, B::Retry, B::Ignore};
    case vb::vbYesNoCancel: return {B::Yes, B::No, B::Cancel};
    case vb::vbYesNo: return {B::Yes, B::No, B::NoButton};
    case vb::vbRetryCancel: return {B::Retry, B::Cancel, B::NoButton};
    default: return {B::Ok, B::NoButton, B::NoButton};  // vbOKOnly and styles the old box did not know
  }
}

QString titleOr(const QString& title) { return title.isEmpty() ? vb::kApplicationTitle : title; }

// The windows the user worked in, newest last. Between two windows (a dialog
// just closed, the window manager not yet giving the focus back) none is
// active, and a box without a parent stands on its own: it may open behind
// the screen that asked, which then looks frozen.
class RecentWindows : public QObject {
public:
  explicit RecentWindows(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now) remember(now->window());
    });
    if (QWidget* active = QApplication::activeWindow()) remember(active);
  }

  // The newest window still on the screen.
  QWidget* newestShown() const {
    for (auto it = m_windows.crbegin(); it != m_windows.crend(); ++it)
      if (*it && (*it)->isVisible()) return *it;
    return nullptr;
  }

  void remember(QWidget* window) {
    std::erase_if(m_windows, [window](const QPointer<QWidget>& w) { return !w || w == window; });
    m_windows.emplace_back(window);
  }

private:
  std::vector<QPointer<QWidget>> m_windows;
};

RecentWindows& recentWindows() {
  static QPointer<RecentWindows> windows;
  if (!windows) windows = new RecentWindows(qApp);
  return *windows;
}


// A box sizes itself to its prompt (and fixes that size when it shows): a
// spacer as wide as the title makes a short prompt not cost the title.
void widenForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QMargins margins = grid->contentsMargins();
  const int inside = widthForTitle(box) - margins.left() - margins.right();
  if (inside <= 0) return;
  grid->addItem(new QSpacerItem(inside, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1, grid->columnCount());
}

// A question, owned by the road that asks it. The step that asks may wait
// for the answer, and the window it stands over may go meanwhile, taking its
// children with it: the road holds it by a guarded pointer, not on its stack.
template <typename Window>
class Asked {
public:
  explicit Asked(Window* window) : m_window(window) {}
  ~Asked() { delete m_window.data(); }
  Asked(const Asked&) = delete;
  Asked& operator=(const Asked&) = delete;
  Window* operator->() const { return m_window.data(); }
  Window& operator*() const { return *m_window; }
  explicit operator bool() const { return !m_window.isNull(); }

private:
  QPointer<Window> m_window;
};

}  // namespace

QWidget* windowWorkedIn() {
  RecentWindows& recent = recentWindows();
  for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
    // A window that asks nothing (a wait's notice) stands for the window
    // under it, which a box asked meanwhile stands over.
    if (w && asksNothing(*w)) w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (w) {
      recent.remember(w);
      return w;
    }
  }
  return recent.newestShown();
}

QMessageBox::StandardButtons buttonsForStyle(int style) {
  QMessageBox::StandardButtons set;
  for (auto b : orderedButtons(style))
    if (b != QMessageBox::NoButton) set |= b;
  return set;
}

QMessageBox::Icon iconForStyle(int style) {
  switch (vb::iconOf(style)) {
    case vb::vbCritical: return QMessageBox::Critical;
    case vb::vbQuestion: return QMessageBox::Question;
    case vb::vbExclamation: return QMessageBox::Warning;
    case vb::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButton defaultButtonForStyle(int style) {
  const auto buttons = orderedButtons(style);
  std::size_t index = 0;
  if ((style & 0xF00) == vb::vbDefaultButton2)
    index = 1;
  else if ((style & 0xF00) == vb::vbDefaultButton3)
    index = 2;
  return buttons[index] != QMessageBox::NoButton ? buttons[index] : buttons[0];
}

QMessageBox::StandardButton escapeButtonForStyle(int style) {
  switch (vb::buttonsOf(style)) {
    case vb::vbOKCancel:
    case vb::vbYesNoCancel:
    case vb::vbRetryCancel: return QMessageBox::Cancel;
    case vb::vbAbortRetryIgnore: return QMessageBox::Abort;
    case vb::vbYesNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

int answerForButton(QMessageBox::StandardButton clicked, int style) {
  switch (clicked) {
    case QMessageBox::Ok: return vb::vbOK;
    case QMessageBox::Cancel: return vb::vbCancel;
    case QMessageBox::Abort: return vb::vbAbort;
    case QMessageBox::Retry: return vb::vbRetry;
    case QMessageBox::Ignore: return vb::vbIgnore;
    case QMessageBox::Yes: return vb::vbYes;
    case QMessageBox::No: return vb::vbNo;
    default: {
      const auto escape = escapeButtonForStyle(style);
      return answerForButton(escape, style);
    }
  }
}

QString qtFileFilter(const QString& oldFilter) {
  static const QRegularExpression patternSeparators(QStringLiteral("[;\\s]+"));
  // A trailing "(...)" in a label that already shows patterns is replaced by
  // the real patterns, because Qt filters on what stands in the parentheses.
  static const QRegularExpression shownPatterns(QStringLiteral("^(.*?)\\s*\\(([^()]*[*.][^()]*)\\)\\s*$"));

  const QStringList parts = oldFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString label = parts[i].trimmed();
    const QString patterns =
        i + 1 < parts.size() ? parts[i + 1].split(patternSeparators, Qt::SkipEmptyParts).join(QLatin1Char(' ')) : QString();
    if (label.isEmpty() && patterns.isEmpty()) continue;
    if (patterns.isEmpty()) {
      filters << (label.endsWith(QLatin1Char(')')) ? label : label + QStringLiteral(" (*)"));
      continue;
    }
    const auto m = shownPatterns.match(label);
    const QString shown = m.hasMatch() ? m.captured(1) : label;
    filters << (shown.isEmpty() ? QStringLiteral("(%1)").arg(patterns) : QStringLiteral("%1 (%2)").arg(shown, patterns));
  }
  return filters.join(QStringLiteral(";;"));
}

// The windows are followed from the start, so a box asked between two
// windows knows the one worked in last.
DialogMessages::DialogMessages() { recentWindows(); }

int DialogMessages::showBox(const QString& prompt, int style, const QString& title) {
  const Asked<QMessageBox> box(new QMessageBox(iconForStyle(style), titleOr(title), prompt, buttonsForStyle(style), windowWorkedIn()));
  // Prompts carry patients' names and database messages: never read them as markup.
  box->setTextFormat(Qt::PlainText);
  box->setDefaultButton(defaultButtonForStyle(style));
  box->setEscapeButton(escapeButtonForStyle(style));
  widenForTitle(*box);
  questionAnswer(*box);
  // Gone with the window it stood over: as if closed.
  if (!box) return answerForButton(QMessageBox::NoButton, style);
  return answerForButton(box->standardButton(box->clickedButton()), style);
}

std::optional<QString> DialogMessages::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  const Asked<QInputDialog> dialog(new QInputDialog(windowWorkedIn()));
  dialog->setInputMode(QInputDialog::TextInput);
  dialog->setWindowTitle(titleOr(title));
  dialog->setLabelText(prompt);
  dialog->setTextValue(defaultText);
  if (questionAnswer(*dialog) != QDialog::Accepted || !dialog) return std::nullopt;
  return dialog->textValue();
}

QString DialogMessages::saveFileName(const QString& title, const QString& filter) {
  return QFileDialog::getSaveFileName(windowWorkedIn(), title, QString(), qtFileFilter(filter));
}

QString DialogMessages::openFileName(const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileName(windowWorkedIn(), title, QString(), qtFileFilter(filter));
}

}  // namespace ui
