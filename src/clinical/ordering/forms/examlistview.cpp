/*
 * Shows an ExamList as rows with check boxes and mirrors its ticks, which are held in the list and
 * not in the widget. Clicks and Space both go through clickLine(), and the listener redraws one
 * row, or all of them for a negative index.
 */
#include "clinical/ordering/forms/examlistview.h"

#include <QFontDatabase>
#include <QKeyEvent>

namespace ordering::forms {

ExamListView::ExamListView(ExamList& list, QWidget* parent) : QListWidget(parent), m_list(list) {
  setObjectName(list.name());
  // The lines are laid out in columns: a fixed-pitch font keeps them so.
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setUniformItemSizes(true);
  // The listener captures this view, so it must be taken off the list before the view is destroyed
  // if the list lives on.
  m_list.setListener([this](int index) {
    if (index < 0)
      rebuild();
    else
      refreshLine(index);
  });
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { clickLine(row(item)); });
  rebuild();
}

void ExamListView::clickLine(int index) {
  if (index < 0 || index >= m_list.count()) return;
  setCurrentRow(index);
  // The tick changes before Click is emitted, because the pick that follows reads the new tick.
  m_list.setTicked(index, !m_list.ticked(index));
  Q_EMIT Click(index);
}

void ExamListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && currentRow() >= 0) {
    clickLine(currentRow());
    return;
  }
  QListWidget::keyPressEvent(event);
}

void ExamListView::rebuild() {
  clear();
  for (int i = 0; i < m_list.count(); ++i) {
    auto* item = new QListWidgetItem(m_list.text(i), this);
    // Qt::ItemIsUserCheckable is left out so that Qt does not flip the box itself; clickLine()
    // would flip it a second time.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(m_list.ticked(i) ? Qt::Checked : Qt::Unchecked);
  }
}

void ExamListView::refreshLine(int index) {
  if (QListWidgetItem* it = item(index)) it->setCheckState(m_list.ticked(index) ? Qt::Checked : Qt::Unchecked);
}

}  // namespace ordering::forms
