#pragma once
// A newer-design result form, built from its description: the patient block,
// the doctors with their pickers, the exam's date and time, the sections on
// their tab pages, the yes/no answers and the photos; Save, Save/Print and
// Close. frmColonoscopy is this frame over the colonoscopy description.
// A client edition's form is the same frame with the edition's nurses,
// start and end times, status or edit lock, and buttons.

#include "platform/ui/unsavedworkdialog.h"
#include "results/editions/editionflow.h"
#include "results/editions/editionstate.h"
#include "results/forms/resultwidgets.h"
#include "results/resultrecord.h"

#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

namespace core {
struct AppState;
}

namespace results::forms {

class frmResultFrame : public ui::UnsavedWorkDialog {
public:
  frmResultFrame(core::AppState& app, const ResultFormDescription& description, QWidget* parent = nullptr);
  ~frmResultFrame() override;

  // The approval dialog and the staff picker of a client edition's form.
  void setEditionServices(editions::UserApproval& approval, editions::StaffPicker& staff);
  // Opens a report in the viewer; by default the result report with the
  // hospital's name, address and the request number.
  void setReportOpener(std::function<void(const editions::ReportRequest&)> opener) { m_openReport = std::move(opener); }

  // Kept without the blanks around it.
  void setRequestNum(const QString& RequestNum);
  const QString& RequestNum() const { return m_requestNum; }

  // Answers false, having said why, when no result may be entered for the
  // request: the form is then not shown.
  bool Form_Load();
  void LoadResult();
  void cmdDoctor_Click(int index);
  // A doctor's code typed into its box, on Enter or on leaving the box: the
  // doctor's name beside it, or, for a code no doctor has, a message naming
  // the box and the focus back in it. Answers whether the code stands.
  bool txtDoctorID_Validate(int index);
  void cmdSearch_Click(int slot);
  // Answers whether the result was saved (the form is then closed).
  bool btnSave_Click();
  void btnSavePrint_Click();
  // Close, like Esc and the close box, asks first when something was typed.
  void btnClose_Click() { reject(); }
  // Client editions.
  void cmdNurse_Click(int index);
  void btnPrint_Click();  // Re-Print (btnPrint, cmdRePrint)
  void cmdEdit_Click();
  void cmdForm2_Click();
  void cmdBack_Click();
  editions::ResultState state() const { return m_state; }

  // What the boxes hold now.
  ResultEntries entries() const;
  // Whether they hold anything not as loaded or last saved.
  bool unsaved() const { return entries() != m_shown; }

private:
  // What was typed since the result was loaded or saved goes only when the
  // user says so.
  bool holdsUnsavedWork() const override { return unsaved(); }
  vb::Messages& messages() const override;

  struct DoctorRow {
    QLineEdit* code;
    QLineEdit* name;
    QPushButton* pick = nullptr;  // a doctor's "..."; none for a nurse
  };
  struct PhotoSlot {
    QLineEdit* path;
    PhotoBox* box;
  };
  QGroupBox* makePhotoFrame(QWidget* parent, const PhotoSlotDef& p);
  // The options of an answer, named and grouped, for the caller to place.
  const std::vector<QRadioButton*>& addOptions(QWidget* parent, const ChoiceDef& a);
  void LoadPatientInfo();
  void showEntries(const ResultEntries& e);
  bool save();
  bool edition() const { return m_d.edition != Edition::Generic; }
  // Client editions.
  void addNurses(QWidget* exam, QGridLayout* grid, int& row);
  void addNarrative(QLayout* layout);
  void addButtons(QBoxLayout* layout);
  void typedCode(int index);
  void checkTypedDoctor(int index, bool onEnter);
  void showState(editions::ResultState state);
  void loadEdition(const std::optional<ResultEntries>& saved);
  bool editionSave();
  void editionSavePrint();
  bool runFlow(const std::function<editions::FlowOutcome()>& step, editions::FlowOutcome& out);
  void openReport(const editions::ReportRequest& report);

  core::AppState& m_app;
  const ResultFormDescription& m_d;
  ResultRecord m_record;
  QString m_requestNum;
  PatientFrame m_patient;
  QTabWidget* SSTab1 = nullptr;
  QDateEdit* dtDate = nullptr;
  QTimeEdit* dtTime = nullptr;  // StartTime on the forms that keep an end
  QTimeEdit* EndTime = nullptr;
  QLabel* lblVerified = nullptr;
  QGroupBox* Frame22 = nullptr;  // the second page
  QMap<int, DoctorRow> m_doctors;
  QMap<int, DoctorRow> m_nurses;
  QMap<QString, QPushButton*> m_buttons;
  std::vector<QWidget*> m_lockSet;  // what the edit lock disables
  editions::ResultState m_state = editions::ResultState::New;
  editions::StaffPicker* m_staff = nullptr;
  std::unique_ptr<editions::EditionFlow> m_flow;
  std::function<void(const editions::ReportRequest&)> m_openReport;
  QMap<QString, QWidget*> m_sections;
  QMap<QString, std::vector<QRadioButton*>> m_answers;  // option group -> its options in order
  QMap<int, PhotoSlot> m_photos;
  ResultEntries m_shown;  // what the boxes held after the load or the last save
};

}  // namespace results::forms
