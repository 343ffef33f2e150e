#pragma once
// How a list's columns stand, as the user reads them down the list: every
// cell of a column one way, amounts and quantities on the right, codes,
// numbers of record and texts on the left, whatever the cells look like.

#include <QAbstractItemModel>
#include <QStringList>
#include <gtest/gtest.h>

namespace listtest {

// The columns captioned as in `right` stand right, every other left, on
// every row.
inline void expectColumnsStandByKind(const QAbstractItemModel& list, const QStringList& right) {
  ASSERT_GT(list.rowCount(), 0) << "a list to look at";
  for (int c = 0; c < list.columnCount(); ++c) {
    const QString caption = list.headerData(c, Qt::Horizontal).toString().trimmed();
    const Qt::Alignment expected = right.contains(caption) ? Qt::AlignRight : Qt::AlignLeft;
    for (int r = 0; r < list.rowCount(); ++r) {
      const QModelIndex at = list.index(r, c);
      EXPECT_EQ(at.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, expected)
          << "column " << c << " \"" << caption.toStdString() << "\", row " << r << ": \"" << at.data().toString().toStdString() << "\"";
    }
  }
}

}  // namespace listtest
