#pragma once
// The components' pick list: a search box over the rows the component's
// search gives, Select and Cancel. It opens as a panel in the window the
// user types in (ui::InWindow), so the keys typed on as it opens are its
// search, and answers once: the highlighted row, or nothing.

#include "components/picklist.h"
#include "platform/ui/pickingstep.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

namespace ui {
class InWindow;
class ListGrid;
}

namespace core {

class CodePickerList : public QWidget {
  Q_OBJECT
public:
  CodePickerList(const components::PickRequest& request, ui::PickAnswered answered, QWidget* parent = nullptr);

  // Opens a list for host (a panel of its window; a window of its own when
  // host has none shown). It goes once answered, or with the window.
  static CodePickerList* open(QWidget* host, const components::PickRequest& request, ui::PickAnswered answered);

  ~CodePickerList() override;
  QSize sizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void reload();
  void choose();
  void finish(const ui::PickAnswer& answer);

  // A copy: the list outlives the step that asked for it.
  const components::PickRequest m_request;
  ui::PickAnswered m_answered;
  std::vector<QStringList> m_rows;
  // The search box's text the rows were found with.
  QString m_searched;
  QLineEdit* txtSearch = nullptr;
  ui::ListGrid* grdList = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdCancel = nullptr;
  std::unique_ptr<ui::InWindow> m_inWindow;
};

}  // namespace core
