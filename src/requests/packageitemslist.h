#pragma once
// The request screens' hidden list of package items the user crossed out
// (mshflexPackageItems): one caption row and one fixed column like the old
// grid; data rows start at 1, and an empty first data row is the place of the
// first item. Nothing on the screens reads it; it travels with the request.

#include <QString>
#include <QStringList>
#include <vector>

namespace requests {

class PackageItemsList {
public:
  // Columns of an item line.
  enum Column { ItemID = 1, RevenueID = 2, Description = 3, Quantity = 4, Price = 5, LocationID = 6, PackageCode = 7 };
  static constexpr int kCols = 8;

  PackageItemsList();

  int Rows() const { return int(m_cells.size()); }
  int Cols() const { return kCols; }
  QString TextMatrix(int row, int column) const;
  void setTextMatrix(int row, int column, const QString& text);

  // Writes an item into the first data row while it is empty, else into a row
  // added at the end.
  void addItem(const QString& itemId, const QString& revenueId, const QString& description, const QString& quantity, const QString& price,
               const QString& locationId, const QString& packageCode);
  // Back to the caption row and one empty data row.
  void clear();

private:
  std::vector<QStringList> m_cells;
};

}  // namespace requests
