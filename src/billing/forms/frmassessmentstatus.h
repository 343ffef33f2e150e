#pragma once
// The assessment status list: the department's assessment lines with their
// state (paid, pending, revoked), the revocation of an unpaid assessment and
// the reprint of an assessment's slip as "REPRINT COPY".

#include "billing/assessmentstatus.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace core {
struct AppState;
}

namespace billing::forms {

class frmAssessmentStatus : public QDialog {
  Q_OBJECT
public:
  explicit frmAssessmentStatus(core::AppState& app, QWidget* parent = nullptr);
  ~frmAssessmentStatus() override;

  // Loads the list for an empty search and shows the screen modally.
  void openList();

  // Handlers, public so the tests drive them as the user would.
  void txtSearch_Enter();
  // False when the search failed: the list keeps what it showed.
  bool Load_AssessmentStatus(const QString& text);
  void btnCancel_Click();
  void btnPrint_Click();

  const std::vector<StatusLine>& listed() const { return m_lines; }

private:
  void Form_Load();
  void searchText(const QString& typed);
  // The selected line's index in m_lines (the list's row); -1 when none.
  int selectedLine() const;
  QStringList lineCells(const StatusLine& l) const;
  // Loads the list again for the last search, the line of that AssessID
  // selected when it is still listed.
  void reloadAt(const QString& assessId);

  core::AppState& m_app;
  AssessmentStatus m_status;
  std::vector<StatusLine> m_lines;
  QString m_search;  // the text of the last load
  // The search box's text the lines listed were found with.
  QString m_searched;

  ui::ListGrid* lvwListAssessment;
  QLabel* lblMoreMatched;
  QComboBox* cmbSearch;
  QLineEdit* txtSearch;
  QPushButton *btnCancel, *btnPrint, *btnClose;
};

}  // namespace billing::forms
