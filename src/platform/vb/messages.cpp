#include "platform/vb/messages.h"

#include "platform/vb/transactioncheck.h"

#include <QtGlobal>
#include <stdexcept>

namespace vb {

namespace {

// As the program's own boxes are watched as they show: a question asked
// with a transaction open stops the test, naming it, whatever catches what.
void askedOutsideASave(const char* asked, const QString& prompt) {
  if (!OpenTransactionCheck::transactionOpen()) return;
  qFatal("%s was asked with a transaction open, so the rows the save holds stay locked while the user answers: \"%s\"."
         " Ask before the save, or tell after it.",
         asked, qPrintable(prompt));
}

}  // namespace

int ScriptedMessages::showBox(const QString& prompt, int style, const QString& title) {
  askedOutsideASave("A message box", prompt);
  m_shown.push_back({QStringLiteral("msgBox"), prompt, style, title.isEmpty() ? kApplicationTitle : title});
  // A box with only OK asks nothing: it leaves the scripted answers to the
  // questions that follow it.
  if (buttonsOf(style) == vbOKOnly) return vbOK;
  if (!m_answers.empty()) {
    const int a = m_answers.front();
    m_answers.pop_front();
    return a;
  }
  throw std::logic_error("unscripted question: " + prompt.toStdString());
}

std::optional<QString> ScriptedMessages::inputBox(const QString& prompt, const QString& title, const QString&) {
  askedOutsideASave("An input box", prompt);
  m_shown.push_back({QStringLiteral("inputBox"), prompt, 0, title.isEmpty() ? kApplicationTitle : title});
  if (m_inputs.empty()) throw std::logic_error("unscripted input prompt: " + prompt.toStdString());
  auto a = m_inputs.front();
  m_inputs.pop_front();
  return a;
}

QString ScriptedMessages::nextFile(const QString& kind, const QString& title, const QString& filter) {
  askedOutsideASave("A file dialog", title);
  m_shown.push_back({kind, filter, 0, title});
  if (m_files.empty()) return QString();
  const QString f = m_files.front();
  m_files.pop_front();
  return f;
}

QString ScriptedMessages::saveFileName(const QString& title, const QString& filter) {
  return nextFile(QStringLiteral("saveFileName"), title, filter);
}

QString ScriptedMessages::openFileName(const QString& title, const QString& filter) {
  return nextFile(QStringLiteral("openFileName"), title, filter);
}

QStringList ScriptedMessages::prompts() const {
  QStringList out;
  for (const auto& s : m_shown) out << s.prompt;
  return out;
}

const ScriptedMessages::Shown& ScriptedMessages::last() const {
  if (m_shown.empty()) throw std::logic_error("no message was shown");
  return m_shown.back();
}

}  // namespace vb
