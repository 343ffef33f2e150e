#pragma once
// The components' pick list: a search box over the rows the component's
// search gives, Select and Cancel.

#include "components/picklist.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace core {

class CodePickerDialog : public QDialog {
  Q_OBJECT
public:
  explicit CodePickerDialog(const components::PickRequest& request, QWidget* parent = nullptr);
  std::optional<QStringList> chosen() const { return m_chosen; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void reload();
  void choose();

  // A copy: the list outlives the call that asked for it.
  const components::PickRequest m_request;
  std::vector<QStringList> m_rows;
  QLineEdit* txtSearch = nullptr;
  ui::ListGrid* grdList = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdCancel = nullptr;
  std::optional<QStringList> m_chosen;
};

}  // namespace core
