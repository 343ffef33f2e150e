#pragma once
// The ultrasound exam look-up: a list of the ultrasound catalogue filtered by
// the beginning of the exam name. SearcherText goes in; SearcherDescription
// and SearcherCode come back (Cancel empties the code only).

#include "core/appstate.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace lookup::forms {

class frmSearcher : public QDialog {
  Q_OBJECT
public:
  explicit frmSearcher(core::AppState& app, QWidget* parent = nullptr);

  QString SearcherText;
  QString SearcherDescription;
  QString SearcherCode;

  void showModal();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Load_UltraExamList(const QString& filter);
  void cmdSelect_Click();

  core::AppState& m_app;
  QLineEdit* txtSearchStr;
  ui::ListGrid* grdDispWindow;
  QPushButton *cmdSelect, *cmdCancel;
  // The search box's text the exams listed were found with.
  QString m_searched;
};

}  // namespace lookup::forms
