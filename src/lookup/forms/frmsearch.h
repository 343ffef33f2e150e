#pragma once
// The generic code search: a list with a live search box over whatever
// statement template its caller gives ("##" stands for the search text).

#include "core/appstate.h"
#include "lookup/procedurecall.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace lookup::forms {

class frmSearch : public QDialog {
  Q_OBJECT
public:
  explicit frmSearch(core::AppState& app, QWidget* parent = nullptr);

  void setSearchCaption(const QString& caption) { m_searchCaption = caption; }
  void setQuery(const QString& query) { m_query = query; }
  void setCriteria(const QString& criteria) { m_criteria = criteria; }
  void setDisableSearch(bool disable) { m_disableSearch = disable; }
  QString ResultCode() const { return m_resultCode; }
  bool Valid() const { return m_valid; }

  void showModal();
  // Loads the list for a showing its caller makes.
  void load() { Form_Load(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void searchTyped();
  void Load_SearchList();
  void cmdSelect_Click();
  void cmdCancel_Click();
  void selectTopVisibleRow();

  core::AppState& m_app;
  QLabel* lblTitle = nullptr;
  QLabel* lblHospital = nullptr;
  QLineEdit* txtSearchStr = nullptr;
  QCheckBox* chkAutoSearch = nullptr;
  ui::ListGrid* grdDispWindow = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdCancel = nullptr;
  QString m_searchCaption, m_criteria, m_query, m_resultCode;
  // The box's text as the list put it there: the criteria its rows were
  // found with, or the description of the row it made current.
  QString m_boxShows;
  bool m_valid = false;
  bool m_disableSearch = false;
};

}  // namespace lookup::forms
