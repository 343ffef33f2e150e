#pragma once
// A check-box list of exam lines on screen: shows an ExamList and follows
// it. A click (or Space) on a line changes its tick, then Click tells which
// line; code that unticks a line in the list unticks it here.

#include "clinical/ordering/picklist.h"

#include <QListWidget>

namespace ordering::forms {

class ExamListView : public QListWidget {
  Q_OBJECT
public:
  ExamListView(ExamList& list, QWidget* parent);
  ExamList& list() { return m_list; }
  // What a click on the line does (tests drive it).
  void clickLine(int index);

Q_SIGNALS:
  void Click(int index);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void rebuild();
  void refreshLine(int index);
  ExamList& m_list;
};

}  // namespace ordering::forms
