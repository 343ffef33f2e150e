#include "platform/ui/linegridcells.h"

#include "platform/ui/linegrid.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace ui {

namespace {

// Letters of the old character set that have no capital in it (µ, ß, ÿ) stay
// as typed: "µg" must not turn into a Greek "ΜG" on a drug's line.
QChar capital(QChar c) {
  const QChar u = c.toUpper();
  return c.unicode() <= 0xFF && u.unicode() > 0xFF ? c : u;
}

}  // namespace

LineGridCells::LineGridCells(QAbstractItemView* view, QLineEdit* box, LineGrid& lines, vb::Messages& messages, Screen screen)
    : m_view(view), m_box(box), m_lines(lines), m_screen(std::move(screen)), m_cells(view, *this, messages) {
  m_cells.addBox(box);
  // textEdited is the user's typing and pasting alike, never a text the
  // program sets, so one filter holds for both.
  QObject::connect(box, &QLineEdit::textEdited, box, [this](const QString& text) { filterEdited(text); });
}

QString LineGridCells::kept(const QString& text, bool numeric, const QString& dropped, const QString& numberMarks) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (dropped.contains(c)) continue;
    if (numeric) {
      if ((c >= u'0' && c <= u'9') || numberMarks.contains(c)) out += c;
    } else {
      out += capital(c);
    }
  }
  return out;
}

void LineGridCells::filterEdited(const QString& text) {
  const QString keep = kept(text, m_lines.NumericCol(m_lines.cursor().Col()), m_screen.dropped, m_screen.numberMarks).left(m_box->maxLength());
  if (keep == text) return;
  // The cursor stays after what was typed, less what was dropped.
  const int cursor = std::clamp(int(m_box->cursorPosition() - (text.size() - keep.size())), 0, int(keep.size()));
  const QSignalBlocker block(m_box);
  m_box->setText(keep);
  m_box->setCursorPosition(cursor);
}

void LineGridCells::openCell(CellEditor& editor) {
  const FlexGridModel& g = m_lines.cursor();
  const int row = g.Row(), col = g.Col();
  const int max = m_lines.ColMaxLength(col);
  m_box->setMaxLength(max > 0 ? max : 32767);
  if (m_lines.ExcemptCol(col) || (m_screen.opens && !m_screen.opens(row, col))) {
    editor.hide();
    return;
  }
  if (m_screen.opening) m_screen.opening();
  editor.showOver(m_box, m_view->model()->index(row - 1, col), g.TextMatrix(row, col), !m_screen.focus || m_screen.focus());
}

CellOutcome LineGridCells::enter(QString& text) { return m_screen.key(cellkey::Enter, text); }

CellOutcome LineGridCells::cursorKey(int keyCode) {
  QString unused;
  return m_screen.key(keyCode, unused);
}

void LineGridCells::deleteLine() {
  const int row = m_lines.cursor().Row();
  if (m_screen.deleteRow)
    m_screen.deleteRow(row);
  else
    m_lines.DeleteRow(row);
  m_lines.toLineToTypeOn();
}

void LineGridCells::leaveCell() { m_lines.leaveCell(); }

bool LineGridCells::typingPending(const QString& text) const { return m_lines.typingPending(text); }

}  // namespace ui
