#pragma once
// The typing of request lines: the floating editors over grdPackage (a text
// editor for every editable column, the Type editor for column 4), the Enter
// steps that look the department and the code up, price the line and move to
// the next cell, the doctor's fee line, the line amount and the total.
//
// The screen owns the widgets and implements EntryView; it forwards the
// widgets' events to the handlers below, which carry the old handlers' names
// and take keys by reference so they can drop (0) or change a key:
//   - grdPackage: a click on a cell -> grdPackage_LeaveCell, then the grid's
//     Row and Col, then grdPackage_Click; a key -> grdPackage_KeyDown.
//   - txtEntry: the user's edits only (QLineEdit::textEdited) -> txtEntry_Change;
//     a key: txtEntry_KeyDown, then txtEntry_KeyPress with the character code;
//     a key left non-zero is typed, changed if the handler changed it.
//   - cboEntry: an item picked from the list -> cboEntry_Click; keys ->
//     cboEntry_KeyDown / cboEntry_KeyPress.
// What an editor holds is the editor's: only a step that takes it (Enter, a
// pick from the Type list, the Save over the open cell) writes the line, so a
// cell left any other way leaves its line as it was. Texts the entry puts
// into an editor itself (setEditorText, setTypeEditorText, the show calls)
// must not be reported back as edits. The entry runs the editors' GotFocus handlers when it shows them, so
// the screen does not forward focus events either.

#include "platform/ui/cellsettle.h"
#include "requests/requestgrid.h"

#include <QString>
#include <optional>

namespace core {
struct AppState;
}
namespace lookup {
class clsRevenueCode;
}

namespace requests {

class LinePricing;

// The refusals of the typed quantity and amount, so screens and tests name them once.
QString quantityNotPositiveText();
// The largest quantity a box takes: the largest whole number money's range
// holds, which both backends keep exactly.
vb::Quantity largestQuantity();
// What a user typed into a quantity box, read as the runtime's Val reads it;
// empty when it is beyond largestQuantity() either way.
std::optional<vb::Quantity> typedQuantity(const QString& text);
// A quantity beyond what the box takes, naming the box by its caption and
// saying the largest it takes.
QString quantityTooLargeText(const QString& caption = QStringLiteral("Quantity"));
// A quantity or amount that would make the line's amount beyond money.
QString amountTooLargeText();
QString amountNotANumberText();
QString amountNegativeText();
// Why a typed amount cannot stand (not a number, beyond money, negative);
// empty when it can, with its value to the cent in amount (an empty text is 0).
QString amountRefusal(const QString& text, vb::Money* amount = nullptr);
// A ward nurse's line whose department or code was retyped: its item is the
// one she asked for; another item is a line of its own.
QString wardItemText(int row, const QString& code, const QString& requestNum);

// What the entry asks of the screen.
class EntryView {
public:
  virtual ~EntryView() = default;
  // Places txtEntry exactly over the cell (row, column), gives it the text
  // with all of it selected, shows it and gives it the focus.
  virtual void showTextEditor(int row, int column, const QString& text) = 0;
  // The same with cboEntry over the Type cell.
  virtual void showTypeEditor(int row, int column, const QString& text) = 0;
  // Hides both editors and gives grdPackage the focus.
  virtual void hideEditors() = 0;
  // Replaces txtEntry's text, all of it selected.
  virtual void setEditorText(const QString& text) = 0;
  // Replaces cboEntry's text, the caret at its end.
  virtual void setTypeEditorText(const QString& text) = 0;
  virtual void enableSave() = 0;       // cmdSave
  virtual void enableSavePrint() = 0;  // cmdSavePrint
  // txtGross.
  virtual void showTotal(const QString& text) = 0;
  // chkPackage ticked: the Type editor leaves the grid alone.
  virtual bool packageTicked() const = 0;
};

class RequestEntry {
public:
  // Key codes the handlers know.
  static constexpr int kEnter = 13;
  static constexpr int kEscape = 27;
  static constexpr int kUp = 38;
  static constexpr int kDown = 40;
  static constexpr int kF3 = 114;

  // The grid is the screen's grdPackage, its kind (grid.screen()) picks the
  // doctor departments; pricing must work on the same grid. The entry sets
  // pricing's cell hooks to its own leave and enter handlers.
  RequestEntry(core::AppState& app, RequestGrid& grid, LinePricing& pricing, lookup::clsRevenueCode& revenueCode, EntryView& view);
  ~RequestEntry();
  RequestEntry(const RequestEntry&) = delete;
  RequestEntry& operator=(const RequestEntry&) = delete;

  RequestGrid& grid() { return m_grid; }

  // The cell (grid.Row(), grid.Col()) becomes current: the matching editor
  // opens over it unless the column is locked.
  void grdPackage_EnterCell();
  void grdPackage_Click() { grdPackage_EnterCell(); }
  // After lines were written in for the user (a package's): the department
  // of the first line without one becomes current, on a new line when every
  // line has one, so what is typed next starts a line and replaces none.
  void toFirstEmptyLine();
  // Hides the editors. What they held was theirs: a cell left without Enter
  // (or Save) leaves its line as it was, so code, description, price,
  // quantity and amount never disagree. A typed amount is the one taken on
  // leaving, as the line's.
  void grdPackage_LeaveCell();
  // Enter in the text editor (or Save over it, which takes what was typed as
  // Enter does): the column's step (look-up, price, stock test, amount,
  // total), and what it made of the cell.
  ui::CellOutcome enterKey();
  // What a Save says when it stops at the open cell, whose editor holds
  // typed: the line, what was typed and why it is not on the line.
  QString unsettledText(const QString& typed) const;
  // A new request: any editor still open belonged to lines that are gone, so
  // it is closed without writing anything back.
  void reset();
  // F3 removes the current line (never the only one) and recomputes the total.
  void grdPackage_KeyDown(int& keyCode, int shift);

  void txtEntry_Change(const QString& text);
  void txtEntry_GotFocus();
  // Enter in Quantity enables cmdSavePrint and cmdSave; Up, Down, F3.
  void txtEntry_KeyDown(int& keyCode, int shift);
  // Enter runs the column's step, Escape leaves the cell, other keys are
  // filtered by the column's edit kind.
  void txtEntry_KeyPress(int& keyAscii);

  // The Type editor: its text is the editor's; Enter, a pick from its list
  // or Save makes it the line's and reprices the line (unless chkPackage is
  // ticked).
  void cboEntry_Change(const QString& text);
  void cboEntry_Click(const QString& text);
  void cboEntry_GotFocus();
  // "s" makes it "STAT", "r" "ROUTINE", Enter moves on; every key is consumed.
  void cboEntry_KeyPress(int& keyAscii);
  void cboEntry_KeyDown(int& keyCode, int shift);

  // Lets the user pick a doctor and makes the current line his fee line.
  bool Add_DoctorLine(QString& Code);
  // Looks the code of the current line up by its department and moves on when
  // it was accepted; otherwise the cursor stays (with a message where the
  // look-up showed none): Refused then.
  ui::CellOutcome Validate_ItemCode(QString Code, const QString& Department);
  void Move_NextCell();
  // Amount of the current line := price x quantity.
  // False when the amount would not fit in money; the line is left as it was.
  bool Compute_LineAmount();
  // txtGross := the sum of the amounts. The grid runs it whenever an amount
  // changes (RequestGrid::onTotalChanged).
  void Compute_TotalAmount();

  // Whether the department makes a doctor's fee line on this screen.
  bool isDoctorDepartment(const QString& department) const;
  // The editor text as the entry knows it.
  const QString& editorText() const { return m_editorText; }
  const QString& typeEditorText() const { return m_typeText; }
  bool textEditorShown() const { return m_editor == Editor::Text; }
  bool typeEditorShown() const { return m_editor == Editor::Type; }
  // The text editor is open over typing Enter has not taken yet.
  bool typedInTextEditor() const { return m_editor == Editor::Text && m_editorTyped; }
  // The Type editor is open over a type other than the line's.
  bool typeChosenInEditor() const;

private:
  enum class Editor { None, Text, Type };

  void moveOn();
  // Enter in the text editor: the current column's step, which says whether
  // it took the cell.
  ui::CellOutcome enterStep();
  // A ward nurse's line keeps her item: a department or code typed over it
  // is put back with a message. True when it was.
  bool wardItemRefused();
  ui::CellOutcome departmentStep();
  ui::CellOutcome quantityStep();
  ui::CellOutcome amountStep();
  void priceStep();
  void moveLine(int delta);
  void removeCurrentLine();
  // The Type editor's text, taken by Enter or picked from its list, becomes the line's type.
  void typeChosen(const QString& text);
  void repriceForType();
  // The receivable entry: a STAT exam costs 1.25 x its routine price; the
  // amount and the total follow.
  void receivableTypeChange(const QString& text);
  // The line's price by its type, wherever the type changes the price (a
  // STAT exam on the receivable entry), after its code or its type changed;
  // the amount follows.
  void priceByType(int row);
  // Looks the exam code up for the current line and prices the line by its
  // type; false when the look-up took nothing.
  bool lookUpExam(QString& code);
  // Takes the item off a line: code, description, type, price, quantity and
  // amount, as on a new line.
  void clearItem(int row);
  bool receivable() const { return m_grid.screen() == Screen::Receivable; }
  // A doctor's fee line without a price: its typed amount stands.
  bool feeStands(int row) const;
  // Enter in the column looks its text up (the department, the code).
  bool looksUp(int column) const;
  // The quantity becomes the line's with the amount it makes; false (the
  // line unchanged) when that amount would not fit in money.
  bool takeQuantity(int row, vb::Quantity quantity);

  core::AppState& m_app;
  RequestGrid& m_grid;
  LinePricing& m_pricing;
  lookup::clsRevenueCode& m_revenueCode;
  EntryView& m_view;

  Editor m_editor = Editor::None;
  // The cell the shown editor stands over.
  int m_editRow = 0;
  int m_editCol = 0;
  QString m_editorText;
  bool m_editorTyped = false;  // the user typed in the text editor since it opened
  QString m_typeText;
};

}  // namespace requests
