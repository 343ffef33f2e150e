/*
 * Keeps the crossed-out package items as rows of text cells. Row 0 is the caption row, and clear
 * restores it together with one blank data row, which addItem fills before it adds more.
 */
#include "requests/packageitemslist.h"

#include "platform/vb/runtime.h"

#include <stdexcept>

namespace requests {

PackageItemsList::PackageItemsList() { clear(); }

void PackageItemsList::clear() { m_cells.assign(2, QStringList(QList<QString>(kCols))); }

// Reading outside the list gives an empty text, while setTextMatrix throws for the same position.
QString PackageItemsList::TextMatrix(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= kCols) return QString();
  return m_cells[size_t(row)][column];
}

void PackageItemsList::setTextMatrix(int row, int column, const QString& text) {
  if (row < 0 || row >= Rows() || column < 0 || column >= kCols) throw std::out_of_range("package item cell outside the list");
  m_cells[size_t(row)][column] = text;
}

void PackageItemsList::addItem(const QString& itemId, const QString& revenueId, const QString& description, const QString& quantity,
                               const QString& price, const QString& locationId, const QString& packageCode) {
  int row = 1;
  // Only row 1 is tested, by its item code. After clear, the first item lands in row 1 and the
  // second is pushed as row 2.
  if (Rows() < 2 || !vb::Trim(TextMatrix(1, ItemID)).isEmpty()) {
    m_cells.push_back(QStringList(QList<QString>(kCols)));
    row = Rows() - 1;
  }
  QStringList& r = m_cells[size_t(row)];
  r[ItemID] = vb::Trim(itemId);
  r[RevenueID] = vb::Trim(revenueId);
  r[Description] = vb::Trim(description);
  r[Quantity] = vb::Trim(quantity);
  r[Price] = vb::Trim(price);
  r[LocationID] = vb::Trim(locationId);
  r[PackageCode] = vb::Trim(packageCode);
}

}  // namespace requests
