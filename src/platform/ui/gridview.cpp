#include "platform/ui/gridview.h"

#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QTableView>
#include <utility>
#include <vector>

namespace ui {

namespace {

// Lives as the view's child: the twips last shown per column.
class ColumnTwips : public QObject {
public:
  ColumnTwips(QTableView& view, FlexGridModel& model, int minPixels, std::function<void(int)> shown)
      : QObject(&view), m_view(view), m_model(model), m_minPixels(minPixels), m_shown(std::move(shown)) {
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
      m_twips.clear();
      show(0, m_model.Cols() - 1);
    });
    connect(&model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
      if (first <= int(m_twips.size())) m_twips.insert(m_twips.begin() + first, size_t(last - first + 1), -1);
      show(first, last);
    });
    connect(&model, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
      if (last < int(m_twips.size())) m_twips.erase(m_twips.begin() + first, m_twips.begin() + last + 1);
    });
    connect(&model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation, int first, int last) {
      if (orientation == Qt::Horizontal) show(first, last);
    });
    show(0, m_model.Cols() - 1);
  }

private:
  void show(int first, int last) {
    m_twips.resize(size_t(m_model.Cols()), -1);
    for (int c = std::max(first, 0); c <= last && c < m_model.Cols(); ++c) {
      const int width = m_model.ColWidth(c);
      if (std::exchange(m_twips[size_t(c)], width) == width) continue;
      m_view.setColumnHidden(c, width == 0);
      if (width > 0) m_view.setColumnWidth(c, std::max(twipsToPixels(width), m_minPixels));
      if (m_shown) m_shown(c);
    }
  }

  QTableView& m_view;
  FlexGridModel& m_model;
  int m_minPixels;
  std::function<void(int)> m_shown;
  std::vector<int> m_twips;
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
