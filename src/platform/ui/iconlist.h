#pragma once
// A flat list of lines with a picture beside one column's text (a line's
// status, a stay's kind): a grid view over a grid model that draws the
// picture of the value kept behind that column's cells, and a picture a
// header is given. The lines are the model's data rows, none when there is
// none (no blank row); the view is a FlexGrid, so the highlighted line is
// the model's current row however it moved, Home and End go to the first
// and the last line, and Tab leaves the list.

#include "platform/ui/flexgridmodel.h"
#include "platform/ui/listscreen.h"

#include <QHash>
#include <QIcon>
#include <functional>
#include <span>
#include <vector>

namespace ui {

class FlexGrid;

class IconListModel : public FlexGridModel {
public:
  // The picture of a cell's value (CellValue); a null icon draws none.
  using Picture = std::function<QIcon(const QString& value)>;
  IconListModel(int iconColumn, Picture picture, QObject* parent = nullptr);

  void setHeaderIcon(int column, const QIcon& icon);

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  int m_iconColumn;
  Picture m_picture;
  // One picture a value: the list asks for it on every paint.
  mutable QHash<QString, QIcon> m_pictures;
  std::vector<QIcon> m_headerIcons;
};

// The list (objectName `name`) on `model`, which becomes its child: one
// caption and width in twips a column (0 hides a column the screen still
// reads), the last column taking the room left, Enter doing what a double
// click does.
FlexGrid* makeIconList(QWidget* parent, const QString& name, std::span<const ListColumn> columns, IconListModel* model);

}  // namespace ui
