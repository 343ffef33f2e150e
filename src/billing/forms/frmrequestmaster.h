#pragma once
// "Request Master File": the department's charge slips found by admission
// number or last name. In result mode ("R") Select hands the slip's exams to
// result entry; in any other mode it opens the cancellation screen on the
// slip, refusing a paid one. The list searches again when that screen closes.

#include "billing/requestmaster.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
struct AppState;
}

namespace ui {
class ListGrid;
}

namespace billing::forms {

class frmCancellation;

class frmRequestMaster : public QDialog {
  Q_OBJECT
public:
  // The result selector: hospital number, the patient's name line, its mode
  // ("R" when requests were found, else "") and the requests to list.
  using ResultEntry = std::function<void(QWidget* parent, const QString& HospitalNumber, const QString& PatientName,
                                         const QString& FormMode, const sql::Rows& rows)>;
  // Shows the cancellation screen modally (tests drive it instead).
  using ShowCancellation = std::function<void(frmCancellation&)>;

  frmRequestMaster(core::AppState& app, ResultEntry resultEntry, QWidget* parent = nullptr);
  ~frmRequestMaster() override;

  void setFormMode(const QString& mode) { m_formMode = mode; }
  const QString& FormMode() const { return m_formMode; }
  void setShowCancellation(ShowCancellation show) { m_showCancellation = std::move(show); }
  void setRightsTest(std::function<bool(const QString&)> hasRight) { m_hasRight = std::move(hasRight); }

  void Form_Load();
  void txtSearch_Enter();
  void cmdSelect_Click();
  void grdTable_DblClick();
  void cmdClose_Click() { reject(); }

  QLineEdit* txtSearch = nullptr;
  QComboBox* cmbSearch = nullptr;
  ui::ListGrid* grdTable = nullptr;
  QLabel* lblMoreMatched = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdClose = nullptr;

private:
  void Format_RequestGrid();
  void bind(const sql::Rows& rows);
  void selectForResult(const QStringList& row);
  void selectForCancellation(const QStringList& row);
  void refresh();

  core::AppState& m_app;
  RequestMaster m_master;
  ResultEntry m_resultEntry;
  ShowCancellation m_showCancellation;
  std::function<bool(const QString&)> m_hasRight;
  QString m_formMode;
  // The search box's text the rows listed were found with.
  QString m_searched;
  std::unique_ptr<frmCancellation> m_cancellation;
};

}  // namespace billing::forms
