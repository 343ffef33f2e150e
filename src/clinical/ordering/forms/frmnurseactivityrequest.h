#pragma once
// The request grid of one department, over the clinical screen: the entry
// grid with its floating box, the prompt of the current column, and Accept,
// Delete and Close. The rules are in NurseRequestEntry; this form places the
// box, filters what is typed or pasted into it and hands it each key.

#include "clinical/ordering/nurserequest.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;

namespace requests::forms {
class RequestGridView;
}

namespace ordering::forms {

class frmNurseActivityRequest : public QDialog {
  Q_OBJECT
public:
  frmNurseActivityRequest(core::AppState& app, NurseRequestEntry& entry, QWidget* parent = nullptr);

  // Opens the grid afresh for the department under the caption, modally.
  void showFor(const QString& caption, const QString& dept);
  // The same without the modal loop (tests drive the shown form).
  void open(const QString& caption, const QString& dept);

  NurseRequestEntry& entry() { return m_entry; }

  // Handlers.
  void cmdOption_Click(int Index);
  // The box's key: what the grid's step made of it (Refused when the step failed).
  ui::CellOutcome txtEntry_KeyDown(int keyCode);
  void mshflexEntry_Click(int row, int column);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void PutTextBox();
  void leaveCell();
  void showPrompt();
  void filterTyped(const QString& text);

  core::AppState& m_app;
  NurseRequestEntry& m_entry;
  QGroupBox* fraReq = nullptr;
  requests::forms::RequestGridView* mshflexEntry = nullptr;
  QLineEdit* txtEntry = nullptr;
  QLineEdit* txtDept = nullptr;
  QLabel* lblMessage = nullptr;
  QPushButton* cmdOption[3] = {};
};

}  // namespace ordering::forms
