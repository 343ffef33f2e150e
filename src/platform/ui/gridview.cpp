#include "platform/ui/gridview.h"

#include "platform/ui/twips.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QEvent>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

namespace {

// A working column kept this few twips wide stays out of sight.
constexpr int kWorkingColumnTwips = 15;

int textMargins(const QTableView& view) { return 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 4); }

// Lives as the view's child: per column, the twips and caption last shown
// and the widths they and the column's values ask for.
class ColumnTwips : public QObject {
  struct Shown {
    int twips = -1;
    QString caption;
    bool operator==(const Shown&) const = default;
  };
  struct Column {
    Shown shown;
    int laidOut = 0;  // the twips' width, at least the view's narrowest
    int caption = 0;  // the caption's width; 0 for a working column or none
    int values = 0;   // the widest value's; 0 when the column does not fit them
    bool working() const { return shown.twips <= kWorkingColumnTwips; }
    // What shows the caption and every value whole.
    int whole() const { return working() ? laidOut : std::max({caption, values, 1}); }
    // Its old width, widened to show it whole.
    int wanted() const { return std::max(laidOut, whole()); }
    // The narrowest it is drawn: its caption whole, and its values up to its
    // old width.
    int least() const { return working() ? laidOut : std::max(caption, std::min(laidOut, whole())); }
  };

public:
  ColumnTwips(QTableView& view, FlexGridModel& model, GridColumns columns)
      : QObject(&view), m_view(view), m_model(model), m_options(std::move(columns)) {
    m_characterWidths.fill(-1);
    m_characterFont = view.font();
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
      m_columns.clear();
      show(0, m_model.Cols() - 1);
    });
    connect(&model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
      if (first <= int(m_columns.size())) m_columns.insert(m_columns.begin() + first, size_t(last - first + 1), Column());
      show(first, last);
    });
    connect(&model, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
      if (last < int(m_columns.size())) m_columns.erase(m_columns.begin() + first, m_columns.begin() + last + 1);
      if (m_options.withinView) share();
    });
    connect(&model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation, int first, int last) {
      if (orientation == Qt::Horizontal) show(first, last);
    });
    if (m_options.fitsValues) {
      // Only the cells written or added are measured, as a column only ever
      // widens with its values; it is measured whole when it is shown anew.
      connect(&model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        widen(from.column(), to.column(), from.row(), to.row());
      });
      connect(&model, &QAbstractItemModel::rowsInserted, this,
              [this](const QModelIndex&, int first, int last) { widen(0, m_model.Cols() - 1, first, last); });
      // A list emptied for another search is measured anew by the rows
      // that come next; until they come its columns stay as they are, so a
      // search that lists the same rows again changes nothing on screen.
      connect(&model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (m_model.rowCount() == 0) m_valuesGone = true;
      });
    }
    if (m_options.withinView) view.viewport()->installEventFilter(this);
    if (m_options.wants) view.installEventFilter(this);
    show(0, m_model.Cols() - 1);
  }

  int wantedWidth() const {
    int total = 0;
    for (int c = 0; c < int(m_columns.size()) && c < m_model.Cols(); ++c)
      if (!m_view.isColumnHidden(c) && m_columns[size_t(c)].shown.twips > 0) total += m_columns[size_t(c)].wanted();
    return total;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == m_view.viewport()) share();
    if (event->type() == QEvent::Show && watched == &m_view) m_options.wants(wantedWidth());
    return QObject::eventFilter(watched, event);
  }

private:
  void show(int first, int last) {
    m_columns.resize(size_t(m_model.Cols()));
    const int before = wantedWidth();
    for (int c = std::max(first, 0); c <= last && c < m_model.Cols(); ++c) {
      Column& column = m_columns[size_t(c)];
      const Shown now{m_model.ColWidth(c), m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()};
      if (std::exchange(column.shown, now) == now) continue;
      m_view.setColumnHidden(c, now.twips == 0);
      if (now.twips <= 0) continue;
      column.laidOut = std::max(twipsToPixels(now.twips), m_options.minPixels);
      column.caption = column.working() || now.caption.trimmed().isEmpty() ? 0 : captionPixels(c, now.caption);
      column.values = fits(c) ? valuePixels(c, 0, m_model.rowCount() - 1) : 0;
      if (!m_options.withinView) m_view.setColumnWidth(c, column.wanted());
    }
    if (m_options.withinView) share();
    tellWanted(before);
  }

  // Widens the fitting columns first..last to the values of the table rows
  // firstRow..lastRow; narrows them only when these are the first rows of
  // a list emptied before.
  void widen(int first, int last, int firstRow, int lastRow) {
    m_columns.resize(size_t(m_model.Cols()));
    const int before = wantedWidth();
    const bool anew = std::exchange(m_valuesGone, false);
    bool changed = false;
    for (int c = std::max(first, 0); c <= last && c < m_model.Cols(); ++c) {
      if (!fits(c)) continue;
      Column& column = m_columns[size_t(c)];
      const int needed = valuePixels(c, firstRow, lastRow);
      if (anew ? needed == column.values : needed <= column.values) continue;
      column.values = needed;
      changed = true;
      if (!m_options.withinView && column.wanted() > m_view.columnWidth(c)) m_view.setColumnWidth(c, column.wanted());
    }
    if (changed && m_options.withinView) share();
    tellWanted(before);
  }

  // The columns in the view's room: each at what it wants when there is
  // room for all; else each value whole and the old widths' spare room
  // shared in proportion; else the widest values give way, each column cut
  // to one common width where it is wider, but never below its old width
  // nor its caption, so the shorter columns still read whole. A view
  // narrower still scrolls sideways.
  void share() {
    std::vector<const Column*> shown;
    std::vector<int> at;
    for (int c = 0; c < int(m_columns.size()) && c < m_model.Cols(); ++c)
      if (!m_view.isColumnHidden(c) && m_columns[size_t(c)].shown.twips > 0) {
        shown.push_back(&m_columns[size_t(c)]);
        at.push_back(c);
      }
    qint64 whole = 0, wanted = 0;
    for (const Column* column : shown) {
      whole += column->whole();
      wanted += column->wanted();
    }
    const qint64 room = m_view.viewport()->width();
    std::vector<int> widths;
    if (room >= whole) {
      const qint64 given = std::min(room - whole, wanted - whole);
      for (const Column* column : shown)
        widths.push_back(column->whole() + int(wanted == whole ? 0 : (column->wanted() - column->whole()) * given / (wanted - whole)));
    } else {
      const auto cutTo = [](const Column& column, int cap) { return std::max(column.least(), std::min(column.whole(), cap)); };
      const auto sumAt = [&](int cap) {
        qint64 sum = 0;
        for (const Column* column : shown) sum += cutTo(*column, cap);
        return sum;
      };
      // The widest common width that fits the room.
      int low = 0, high = 0;
      for (const Column* column : shown) high = std::max(high, column->whole());
      while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (sumAt(mid) <= room)
          low = mid;
        else
          high = mid - 1;
      }
      for (const Column* column : shown) widths.push_back(cutTo(*column, low));
    }
    for (size_t i = 0; i < at.size(); ++i)
      if (m_view.columnWidth(at[i]) != widths[i]) m_view.setColumnWidth(at[i], widths[i]);
  }

  void tellWanted(int before) {
    if (!m_options.wants || !m_view.isVisible()) return;
    const int now = wantedWidth();
    if (now > before) m_options.wants(now);
  }

  bool fits(int column) const {
    return m_options.fitsValues && m_model.ColWidth(column) > kWorkingColumnTwips && !m_view.isColumnHidden(column) &&
           m_options.fitsValues(column);
  }

  // The widest of the cells' texts, with their own font and picture.
  int valuePixels(int column, int firstRow, int lastRow) const {
    const QFontMetrics metrics(m_view.font());
    const int fixed = m_model.FixedRows();
    int widest = 0;
    bool pictured = false;
    for (int r = std::max(firstRow, 0); r <= lastRow && r < m_model.rowCount(); ++r) {
      const int row = r + fixed;
      pictured = pictured || m_model.data(m_model.index(r, column), Qt::DecorationRole).isValid();
      const QString text = m_model.TextMatrix(row, column);
      if (text.isEmpty()) continue;
      const QVariant font = m_model.cellRole(row, column, Qt::FontRole);
      if (font.isValid()) {
        widest = std::max(widest, QFontMetrics(font.value<QFont>()).horizontalAdvance(text));
        continue;
      }
      const auto summed = characterSum(text);
      widest = std::max(widest, summed ? *summed : metrics.horizontalAdvance(text));
    }
    if (widest == 0 && !pictured) return 0;
    return widest + textMargins(m_view) + (pictured ? pictureRoom() : 0);
  }

  // The text's width as its characters' widths added up, in the view's
  // font: a list of thousands of lines is measured without laying out each
  // one. Kerning draws a text a pixel or two narrower than the sum, rarely
  // wider, well within the cell's margins. Nothing for a text with a
  // character beyond Latin-1, whose width the table does not keep: that one
  // is laid out.
  std::optional<int> characterSum(const QString& text) const {
    if (m_view.font() != m_characterFont) {
      m_characterWidths.fill(-1);
      m_characterFont = m_view.font();
    }
    qreal sum = 0;
    for (const QChar ch : text) {
      if (ch.unicode() >= m_characterWidths.size()) return std::nullopt;
      qreal& width = m_characterWidths[ch.unicode()];
      if (width < 0) width = QFontMetricsF(m_characterFont).horizontalAdvance(ch);
      sum += width;
    }
    return int(std::ceil(sum));
  }

  int pictureRoom() const {
    const QStyle& style = *m_view.style();
    const int icon = m_view.iconSize().isValid() ? m_view.iconSize().width() : style.pixelMetric(QStyle::PM_SmallIconSize, nullptr, &m_view);
    return icon + 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_view) + 1);
  }

  // A column's caption is measured once for the header's font: a list that
  // is laid out anew at each load shows the same captions again.
  int captionPixels(int column, const QString& caption) const {
    const QHeaderView& header = *m_view.horizontalHeader();
    if (header.font() != m_measuredFont) {
      m_captionPixels.clear();
      m_measuredFont = header.font();
    }
    const std::pair<int, QString> key{column, caption};
    const auto it = m_captionPixels.constFind(key);
    if (it != m_captionPixels.cend()) return *it;
    return *m_captionPixels.insert(key, header.sectionSizeHint(column));
  }

  QTableView& m_view;
  FlexGridModel& m_model;
  GridColumns m_options;
  std::vector<Column> m_columns;
  bool m_valuesGone = false;  // every row went: the next rows set the values' widths anew
  mutable QHash<std::pair<int, QString>, int> m_captionPixels;
  mutable QFont m_measuredFont;
  mutable std::array<qreal, 256> m_characterWidths{};
  mutable QFont m_characterFont;
};

}  // namespace

int wantedColumnsWidth(const QTableView& view) {
  for (QObject* child : view.children())
    if (const auto* columns = dynamic_cast<const ColumnTwips*>(child)) return columns->wantedWidth();
  return 0;
}

void showGridModel(QTableView& view, FlexGridModel& model, GridColumns columns) {
  view.setModel(&model);
  QItemSelectionModel* own = view.selectionModel();
  view.setSelectionModel(model.selectionModel());
  delete own;
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.verticalHeader()->hide();
  view.horizontalHeader()->setMinimumSectionSize(columns.minPixels);
  new ColumnTwips(view, model, std::move(columns));
}

}  // namespace ui
