#pragma once
// The chart tabs of the clinical screen: vital signs, the nursing profile
// and the clinical summary with its confinement list. Built on the screen's
// tab pages; each fills the frame's hook of its tab.

#include "clinical/chart/clinicalsummary.h"
#include "clinical/chart/confinements.h"
#include "clinical/chart/medicinessummary.h"
#include "clinical/chart/nursingprofile.h"
#include "clinical/chart/vitalsigns.h"
#include "platform/ui/flexgridmodel.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace core {
struct AppState;
}
namespace ui {
class FlexGrid;
}

namespace clinicalscreen {

class frmFinal;

class ChartTabs : public QObject {
  Q_OBJECT
public:
  ChartTabs(core::AppState& app, frmFinal& screen);

  // A new stay: the tabs' state of it made afresh and shown, before anything
  // of it is read.
  void showNewStay();
  // Whether the tabs hold something typed that leaving would lose: a vital
  // sign reading not saved, an edit of the medicines list.
  bool holdsTypedWork() const;

  // Vital signs.
  void Get_VitalSigns();
  void cmdSaveVitalSign_Click();
  void cmdVitalExit_Click(int index);
  // Nursing profile.
  void Load_PatientProfile();
  void cmdEdit_Click();
  void cmdSaveprofile_Click();
  void cmdEXitProfile_Click();
  // Clinical summary.
  void Load_PersonalInfo();
  void mshflexClin_DblClick();
  void cmdClinical_Click(int index);

  // Summary of medicines.
  void initializetable();
  void SummaryOfMedicines();
  void cmdSummary_Click(int index);
  chart::SummaryEditor& medicinesEditor() { return m_stay.editor; }
  ui::FlexGridModel& medicinesGrid() { return m_summary; }

  ui::FlexGridModel& vitalSignHistory() { return m_vitals; }
  ui::FlexGridModel& confinementList() { return m_clin; }
  const chart::ProfileState& profile() const { return m_stay.profile; }

private:
  void buildVitalSigns(QWidget* page);
  chart::VitalSignEntry typedReading() const;
  void resetVitalSigns();
  // The history's columns fitted to the readings last loaded, once.
  void fitVitalSigns();
  void buildProfile(QWidget* page);
  void buildSummary(QWidget* page);
  void showProfile();
  void showPersonalInfo(bool enabled);
  void readProfileTexts();
  void boxToggled(chart::CheckGroup& group, std::vector<QCheckBox*>& boxes, int index, bool ticked);
  void setFramesEnabled(bool enabled);
  void setMeter(int percent);
  void buildMedicines(QWidget* page);
  void showEditor();
  bool eventFilter(QObject* watched, QEvent* event) override;

  core::AppState& m_app;
  frmFinal& m_screen;
  chart::VitalSigns m_vitalSigns;
  chart::NursingProfile m_nursingProfile;
  chart::Confinements m_confinements;

  // What the tabs hold of the stay on screen. Each opening makes it afresh
  // and takes it whole; the boxes and lists show from it, so a value added
  // here is the new stay's by construction.
  struct StayTabs {
    chart::ProfileState profile;
    // The texts of the readings last loaded, kept until the columns are fitted.
    QList<QStringList> vitalLines;
    bool vitalsFitted = true;
    chart::PersonalInfo info;
    // Row r of the confinement list shows stay r - 1.
    std::vector<chart::ConfinementRow> stays;
    chart::SummaryEditor editor;
  };
  StayTabs m_stay;

  // Vital signs.
  QLineEdit* mskBloodP;
  QLineEdit* mskTemp;
  QLineEdit* txtRespiratoryrate;
  QLineEdit* txtPulserate;
  QPushButton* cmdSaveVitalSign;
  QPushButton* cmdVitalExit[2];
  ui::FlexGridModel m_vitals;
  ui::FlexGrid* mshflexProcessed3;

  // Profile.
  std::vector<QGroupBox*> m_frames;
  std::vector<QCheckBox*> chkAllergy, chkPH, chkFH, chkPSH;
  QLineEdit* txtBriefHistory;
  std::vector<QLineEdit*> m_findings;  // skin to neurological
  QPlainTextEdit* txtAllergyOthers;
  QPlainTextEdit* txtFMOthers;
  QLineEdit* txtOtherPE;
  QPushButton* cmdEdit;
  QPushButton* cmdSaveprofile;
  QPushButton* cmdEXitProfile;

  // Clinical summary.
  QLabel* lblClinHEad[19] = {};
  ui::FlexGridModel m_clin;
  ui::FlexGrid* mshflexClin;
  QPushButton* cmdClinical[2];
  QTextEdit* rtbClinical;

  // Summary of medicines.
  chart::MedicinesSummary m_medicines;
  ui::FlexGridModel m_summary;
  ui::FlexGrid* flxSummary;
  QLineEdit* T1;
  QPushButton* cmdSummary[3];
};

}  // namespace clinicalscreen
