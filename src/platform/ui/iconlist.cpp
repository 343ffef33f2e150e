/*
 * Draws icons on top of a grid model: a decoration request for the icon column is answered from
 * the cell's CellValue, one for a header from the icon set for it, and other requests go to
 * FlexGridModel. makeIconList sizes and fills the model from the column table before it builds the
 * FlexGrid over it. A header icon for a column that does not exist yet is ignored, so the columns
 * come first.
 */
#include "platform/ui/iconlist.h"

#include "platform/ui/flexgrid.h"
#include "platform/ui/keyactions.h"

#include <QHeaderView>

namespace ui {

IconListModel::IconListModel(int iconColumn, Picture picture, QObject* parent)
    : FlexGridModel(1, 1, 1, 0, parent), m_iconColumn(iconColumn), m_picture(std::move(picture)) {}

void IconListModel::setHeaderIcon(int column, const QIcon& icon) {
  if (column < 0 || column >= Cols()) return;
  // Grows only as far as needed: column 3 set first leaves null icons at 0 to 2, which headerData
  // hands to the base class.
  if (int(m_headerIcons.size()) <= column) m_headerIcons.resize(size_t(column) + 1);
  m_headerIcons[size_t(column)] = icon;
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QVariant IconListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DecorationRole || index.column() != m_iconColumn) return FlexGridModel::data(index, role);
  const QString value = CellValue(index.row() + FixedRows(), index.column()).toString();
  if (value.isEmpty() || !m_picture) return QVariant();
  auto found = m_pictures.constFind(value);
  // A null icon is kept too, so m_picture runs once per value and must give the same answer for it
  // each time.
  if (found == m_pictures.constEnd()) found = m_pictures.insert(value, m_picture(value));
  return found->isNull() ? QVariant() : QVariant(*found);
}

QVariant IconListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DecorationRole && section >= 0 && section < int(m_headerIcons.size()) &&
      !m_headerIcons[size_t(section)].isNull())
    return m_headerIcons[size_t(section)];
  return FlexGridModel::headerData(section, orientation, role);
}

FlexGrid* makeIconList(QWidget* parent, const QString& name, std::span<const ListColumn> columns, IconListModel* model) {
  model->setCols(int(columns.size()));
  // Lines are shown as written: a number is not put on the right.
  model->setColAlignment(-1, FlexGridModel::flexAlignLeftCenter);
  for (int c = 0; c < int(columns.size()); ++c) {
    model->setTextMatrix(0, c, QString::fromLatin1(columns[size_t(c)].caption));
    model->setColWidth(c, columns[size_t(c)].twips);
  }
  auto* list = new FlexGrid(*model, parent, name);
  model->setParent(list);
  list->setShowGrid(false);
  list->setWordWrap(false);
  list->horizontalHeader()->setStretchLastSection(true);
  enterDoubleClicks(list);
  return list;
}

}  // namespace ui
