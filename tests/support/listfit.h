#pragma once
// Whether a window reads whole on the department's screen (1366 x 768): the
// window within the screen's free area, each control named shown inside it,
// and a list's columns all in sight, each caption and value whole (neither
// cut, elided nor wrapped onto a line the row has no room for).

#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

namespace listtest {

// The tests of this kind mean the department's screen; any other would
// prove nothing of it.
inline void assertDepartmentScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->geometry().size(), QSize(1366, 768)) << "run on the department's screen (tests/support/offscreen-1366x768.json)";
}

// The window, title bar and borders included, on the screen's free area; each
// control named shown, whole, inside the window.
inline void expectInWindow(const QWidget& window, std::initializer_list<const char*> names) {
  const QRect free = window.screen()->availableGeometry();
  EXPECT_TRUE(free.contains(window.frameGeometry())) << "window " << window.objectName().toStdString() << " at "
                                                     << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
                                                     << window.frameGeometry().width() << "x" << window.frameGeometry().height();
  for (const char* name : names) {
    const auto* control = window.findChild<const QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(control->isVisible()) << name << " shown";
    const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
    EXPECT_TRUE(window.rect().contains(at)) << name << " inside the window";
  }
}

// The pixels a cell needs for its text and picture on one line, as the
// list's style lays a cell out.
inline int cellNeeds(const QTableView& list, const QModelIndex& index) {
  QStyleOptionViewItem option;
  option.initFrom(&list);
  option.font = list.font();
  const int icon = list.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list);
  option.decorationSize = list.iconSize().isValid() ? list.iconSize() : QSize(icon, icon);
  option.decorationPosition = QStyleOptionViewItem::Left;
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  option.widget = &list;
  return list.itemDelegateForIndex(index)->sizeHint(option, index).width() + (list.showGrid() ? 1 : 0);
}

// Every shown column of the list in sight without scrolling sideways, its
// caption and every value whole.
inline void expectReadWhole(const QTableView& list) {
  const QAbstractItemModel& model = *list.model();
  const QHeaderView& header = *list.horizontalHeader();
  ASSERT_GT(model.rowCount(), 0) << "a list to read";
  for (int c = 0; c < model.columnCount(); ++c) {
    if (list.isColumnHidden(c)) continue;
    const QString caption = model.headerData(c, Qt::Horizontal).toString();
    SCOPED_TRACE("column " + std::to_string(c) + " \"" + caption.toStdString() + "\"");
    const int width = list.columnWidth(c);
    EXPECT_LE(header.sectionViewportPosition(c) + width, list.viewport()->width()) << "in sight";
    if (!caption.trimmed().isEmpty()) {
      EXPECT_LE(header.sectionSizeHint(c), width) << "caption whole";
    }
    for (int r = 0; r < model.rowCount(); ++r) {
      const QModelIndex at = model.index(r, c);
      const QString text = at.data().toString();
      if (text.isEmpty() && !at.data(Qt::DecorationRole).isValid()) continue;
      EXPECT_LE(cellNeeds(list, at), width) << "row " << r << " \"" << text.toStdString() << "\" whole";
    }
  }
}

// A text box showing its text whole, from its first character to its last.
inline void expectBoxShowsWhole(const QLineEdit& box) {
  QStyleOptionFrame option;
  option.initFrom(&box);
  option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
  const QMargins margins = box.textMargins();
  // The box's own margin beside its text, two pixels a side.
  const int text = box.fontMetrics().horizontalAdvance(box.text()) + 2 * 2 + margins.left() + margins.right();
  const int needs = box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, box.height()), &box).width();
  EXPECT_LE(needs, box.width()) << box.objectName().toStdString() << " \"" << box.text().toStdString() << "\"";
}

}  // namespace listtest
