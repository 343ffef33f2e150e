#pragma once
// The one service through which every message box, question and input prompt
// of the program passes. Screens get the real one (dialogs); tests install
// ScriptedMessages, so no test ever blocks on a modal window and every text the
// user would have seen can be checked.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace vb {

// The title of the system's message boxes.
inline const QString kMessage = QStringLiteral("Message");

// Button and icon flags, and answers, as the old runtime numbers them, so the
// screens read like the code they replace.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline int buttonsOf(int style) { return style & 0x0F; }
inline int iconOf(int style) { return style & 0xF0; }

class Messages {
public:
  virtual ~Messages() = default;
  // A box without a title carries the application's title.
  int msgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString()) {
    ++m_boxes;
    return showBox(prompt, style, title);
  }
  // How many boxes have been shown: whether a step said anything itself.
  int boxesShown() const { return m_boxes; }
  // Empty optional when the user cancels.
  virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(),
                                          const QString& defaultText = QString()) = 0;
  // "" when the user cancels. The filter is in the old "Label (*.ext)|*.ext" form.
  virtual QString saveFileName(const QString& title, const QString& filter) = 0;
  virtual QString openFileName(const QString& title, const QString& filter) = 0;

protected:
  virtual int showBox(const QString& prompt, int style, const QString& title) = 0;

private:
  int m_boxes = 0;
};

inline const QString kApplicationTitle = QStringLiteral("Endoscopy");

// Records everything shown and answers from a script. A question (more than an
// OK button) without a scripted answer is a test fault and throws, so a test
// cannot pass by accident on an unexpected prompt. Anything asked while a
// transaction is open (vb::OpenTransactionCheck) stops the test program,
// naming it, as the program's own boxes stop the program with the picking
// step check on.
class ScriptedMessages : public Messages {
public:
  struct Shown {
    QString kind;  // "msgBox", "inputBox", "saveFileName", "openFileName"
    QString prompt;
    int style = 0;
    QString title;
  };

  void answer(int result) { m_answers.push_back(result); }
  void answerInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
  void answerFile(const QString& path) { m_files.push_back(path); }

  std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString saveFileName(const QString& title, const QString& filter) override;
  QString openFileName(const QString& title, const QString& filter) override;

  const std::vector<Shown>& shown() const { return m_shown; }
  QStringList prompts() const;
  const Shown& last() const;
  void clear() { m_shown.clear(); }
  bool allAnswersUsed() const { return m_answers.empty() && m_inputs.empty() && m_files.empty(); }

protected:
  int showBox(const QString& prompt, int style, const QString& title) override;

public:

private:
  QString nextFile(const QString& kind, const QString& title, const QString& filter);

  std::vector<Shown> m_shown;
  std::deque<int> m_answers;
  std::deque<std::optional<QString>> m_inputs;
  std::deque<QString> m_files;
};

}  // namespace vb
