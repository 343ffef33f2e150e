#include "platform/ui/gridview.h"

#include "platform/ui/twips.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <utility>
#include <vector>

namespace ui {

namespace {

// Lives as the view's child: the twips and caption last shown per column.
class ColumnTwips : public QObject {
  struct Shown {
    int twips = -1;
    QString caption;
    bool operator==(const Shown&) const = default;
  };

public:
  ColumnTwips(QTableView& view, FlexGridModel& model, int minPixels, std::function<void(int)> shown)
      : QObject(&view), m_view(view), m_model(model), m_minPixels(minPixels), m_columnShown(std::move(shown)) {
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
      m_shown.clear();
      show(0, m_model.Cols() - 1);
    });
    connect(&model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
      if (first <= int(m_shown.size())) m_shown.insert(m_shown.begin() + first, size_t(last - first + 1), Shown());
      show(first, last);
    });
    connect(&model, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
      if (last < int(m_shown.size())) m_shown.erase(m_shown.begin() + first, m_shown.begin() + last + 1);
    });
    connect(&model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation, int first, int last) {
      if (orientation == Qt::Horizontal) show(first, last);
    });
    show(0, m_model.Cols() - 1);
  }

private:
  void show(int first, int last) {
    m_shown.resize(size_t(m_model.Cols()));
    for (int c = std::max(first, 0); c <= last && c < m_model.Cols(); ++c) {
      Shown now{m_model.ColWidth(c), m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()};
      if (std::exchange(m_shown[size_t(c)], now) == now) continue;
      m_view.setColumnHidden(c, now.twips == 0);
      if (now.twips > 0) m_view.setColumnWidth(c, pixelsOf(c, now));
      if (m_columnShown) m_columnShown(c);
    }
  }

  // A column meant to be read is never narrower than its caption: our fonts
  // run wider than the old ones, and a clipped caption hides what the column
  // holds. A working column kept a few twips wide stays out of sight.
  int pixelsOf(int column, const Shown& shown) const {
    const int pixels = std::max(twipsToPixels(shown.twips), m_minPixels);
    constexpr int kWorkingColumnTwips = 15;
    if (shown.twips <= kWorkingColumnTwips || shown.caption.trimmed().isEmpty()) return pixels;
    return std::max(pixels, captionPixels(column, shown.caption));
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
  int m_minPixels;
  std::function<void(int)> m_columnShown;
  std::vector<Shown> m_shown;
  mutable QHash<std::pair<int, QString>, int> m_captionPixels;
  mutable QFont m_measuredFont;
};

}  // namespace

void showGridModel(QTableView& view, FlexGridModel& model, int minColumnPixels, std::function<void(int column)> columnShown) {
  view.setModel(&model);
  QItemSelectionModel* own = view.selectionModel();
  view.setSelectionModel(model.selectionModel());
  delete own;
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.verticalHeader()->hide();
  view.horizontalHeader()->setMinimumSectionSize(minColumnPixels);
  new ColumnTwips(view, model, minColumnPixels, std::move(columnShown));
}

}  // namespace ui
