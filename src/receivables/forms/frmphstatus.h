#pragma once
// The status list of the department's pharmacy requests (frmPHStatus):
// search, the lines with their status icons, Revoke and Print by Patient.

#include "receivables/phstatus.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
struct AppState;
}
namespace ui {
class FlexGrid;
}

namespace receivables::forms {

class frmPHStatus : public QDialog {
  Q_OBJECT
public:
  explicit frmPHStatus(core::AppState& app, QWidget* parent = nullptr);

  // Form_Load, then shown modally.
  void showModal();
  void Form_Load();
  void txtSearch_Enter();
  void btnCancel_Click();
  void btnPrint_Click();

  const std::vector<PHStatusLine>& lines() const { return m_lines; }

private:
  // False when the search failed: the list keeps what it showed.
  bool Load_PHStatusList(const QString& Search);
  // Lists the lines of search, typed in the box as typed.
  void searchText(const QString& typed, const QString& search);
  const PHStatusLine* selectedLine() const;
  void updateButtons();
  // Selects the listed line of that log-book row, when it is listed.
  void select(qint64 logId);

  core::AppState& m_app;
  PHStatusList m_list;
  std::vector<PHStatusLine> m_lines;
  // The search box's text the lines listed were found with.
  QString m_searched;
  QComboBox* cmbSearch = nullptr;
  QLineEdit* txtSearch = nullptr;
  ui::FlexGrid* lvwListAssessment = nullptr;
  QLabel* lblMoreMatched = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* btnClose = nullptr;
};

}  // namespace receivables::forms
