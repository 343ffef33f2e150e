#pragma once
// The cash assessment screen: the clerk picks the patient kind, finds the
// patient, picks the requesting doctor and enters the exams, doctors' fees
// and supplies that the patient pays at the cashier before the service.
// "&Save" saves and asks its opener for a fresh screen; "P&rint" saves, logs,
// shows the charge slip and closes. The lines are the request screens' own
// (RequestGrid, RequestEntry, LinePricing, MarkupPanel) of the assessment kind.
// Closing over typed lines asks first, as the request screens do.

#include "billing/assessmentheader.h"
#include "billing/assessmentsave.h"
#include "lookup/clsrevenuecode.h"
#include "platform/ui/unsavedworkdialog.h"
#include "requests/forms/lineeditors.h"
#include "requests/linepricing.h"
#include "requests/markups.h"
#include "requests/requestentry.h"
#include "requests/requestgrid.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace core {
struct AppState;
}
namespace requests::forms {
class RequestGridView;
}

namespace billing::forms {

class frmAssessment : public ui::UnsavedWorkDialog, public requests::forms::LineEditorsView {
  Q_OBJECT
public:
  // What the screen closed with: a saved assessment asks for a fresh screen.
  enum Outcome { Closed = QDialog::Rejected, Printed = QDialog::Accepted, SavedForNext = 2 };

  frmAssessment(core::AppState& app, lookup::PickLists& lists, QWidget* parent = nullptr);
  ~frmAssessment() override;

  // Loads the screen empty and shows it modally; answers how it closed.
  int openEmpty();

  requests::RequestGrid& lines() { return m_lines; }
  requests::RequestEntry& entry() { return m_entry; }
  const QString& PatientName() const { return m_patientName; }
  // The assessment number of the last save (the slip prints it).
  const QString& AssessmentNum() const { return m_assessmentNum; }
  const AssessmentPatient& patient() const { return m_patient; }

  // Handlers, public so the tests drive them as the user would.
  void btnSave_Click() { saveAssessment(false); }
  void btnClear_Click() { saveAssessment(true); }
  void cmdClose_Click();
  void cmdDoctor_Click();
  void txtSname_Enter();

  // EntryView: no save buttons or package box follow the lines.
  void enableSave() override {}
  void enableSavePrint() override {}
  void showTotal(const QString& text) override;
  bool packageTicked() const override { return false; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool holdsUnsavedWork() const override { return m_lines.hasTypedLines(); }
  vb::Messages& messages() const override;

private:
  void buildControls();
  QWidget* buildHeader();
  QWidget* buildExams();
  void wire();
  void Form_Load();
  void showPatient();
  AssessmentInput input() const;
  void saveAssessment(bool print);
  void printSlip(const AssessmentResult& saved);
  bool keyFilter(QObject* watched, QKeyEvent* key);
  void showMarkupPanel();

  core::AppState& m_app;
  requests::RequestGrid m_lines;
  requests::LinePricing m_pricing;
  lookup::clsRevenueCode m_revenueCode;
  requests::RequestEntry m_entry;
  AssessmentHeader m_header;
  std::unique_ptr<requests::MarkupPanel> m_markups;
  AssessmentPatient m_patient;
  QString m_patientName;
  QString m_assessmentNum;

  QLabel* lblHeading;
  QButtonGroup* optType;
  QRadioButton *optType_1, *optType_2;
  QLineEdit *txtSname, *txtFname, *txtMname, *txtAccountNum, *txtHospnum, *txtIdnum, *txtRoomClassID;
  QCheckBox* chkSenior;
  QGroupBox* fraExams;
  QLineEdit *txtDoctorID, *txtDoctor;
  QPushButton* cmdDoctor;
  requests::forms::RequestGridView* grdTable;
  requests::forms::MarkupPanelWidgets m_markupWidgets;
  QLineEdit* txtEntry;
  QComboBox* cboEntry;
  QLineEdit* txtGross = nullptr;
  QCheckBox *chkStatFee, *chkHoliday;
  QFrame* pctMarkup;
  QToolButton* ToolbarButton1;
  QLabel* lblCaption;
  QPushButton *btnClear, *btnSave, *cmdClose;
};

}  // namespace billing::forms
