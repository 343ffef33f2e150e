#pragma once
// The request grid of one department, over the clinical screen: the entry
// grid with its floating box, the prompt of the current column, and Accept,
// Delete and Close. The rules are in NurseRequestEntry; this form places the
// box, filters what is typed or pasted into it and hands it each key. Lines
// typed and not accepted are the nurse's work: Close, Esc with no box open
// and the close box ask before they go, as every screen asks.

#include "clinical/ordering/nurserequest.h"

#include "platform/ui/linegridcells.h"
#include "platform/ui/unsavedworkdialog.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;

namespace requests::forms {
class RequestGridView;
}

namespace ordering::forms {

class frmNurseActivityRequest : public ui::UnsavedWorkDialog {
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
  // A key of the box (old key code: Enter, F3, the arrows), as typed in it.
  void txtEntry_KeyDown(int keyCode);
  void mshflexEntry_Click(int row, int column);

protected:
  // A line typed, or typing in the open box, not yet accepted.
  bool holdsUnsavedWork() const override;
  vb::Messages& messages() const override;

private:
  void showPrompt();

  core::AppState& m_app;
  NurseRequestEntry& m_entry;
  QGroupBox* fraReq = nullptr;
  requests::forms::RequestGridView* mshflexEntry = nullptr;
  QLineEdit* txtEntry = nullptr;
  std::unique_ptr<ui::LineGridCells> m_lineCells;
  ui::CellEditor* m_cells = nullptr;
  QLineEdit* txtDept = nullptr;
  QLabel* lblMessage = nullptr;
  QPushButton* cmdOption[3] = {};
};

}  // namespace ordering::forms
