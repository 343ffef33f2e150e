#pragma once
// A newer-design result form, built from its description: the patient block,
// the doctors with their pickers, the exam's date and time, the sections on
// their tab pages, the yes/no answers and the photos; Save, Save/Print and
// Close. frmColonoscopy is this frame over the colonoscopy description.

#include "results/forms/resultwidgets.h"
#include "results/resultrecord.h"

#include <QDialog>
#include <vector>

class QDateEdit;
class QGroupBox;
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

class frmResultFrame : public QDialog {
public:
  frmResultFrame(core::AppState& app, const ResultFormDescription& description, QWidget* parent = nullptr);

  // Kept without the blanks around it.
  void setRequestNum(const QString& RequestNum);
  const QString& RequestNum() const { return m_requestNum; }

  void Form_Load();
  void LoadResult();
  void cmdDoctor_Click(int index);
  void cmdSearch_Click(int slot);
  // Answers whether the result was saved (the form is then closed).
  bool btnSave_Click();
  void btnSavePrint_Click();
  void btnClose_Click() { reject(); }

  // What the boxes hold now.
  ResultEntries entries() const;

private:
  struct DoctorRow {
    QLineEdit* code;
    QLineEdit* name;
  };
  struct PhotoSlot {
    QLineEdit* path;
    PhotoBox* box;
  };
  QGroupBox* makePhotoFrame(QWidget* parent, const PhotoSlotDef& p);
  void LoadPatientInfo();
  void showEntries(const ResultEntries& e);
  bool save();

  core::AppState& m_app;
  const ResultFormDescription& m_d;
  ResultRecord m_record;
  QString m_requestNum;
  PatientFrame m_patient;
  QTabWidget* SSTab1 = nullptr;
  QDateEdit* dtDate = nullptr;
  QTimeEdit* dtTime = nullptr;
  QMap<int, DoctorRow> m_doctors;
  QMap<QString, QWidget*> m_sections;
  QMap<QString, std::vector<QRadioButton*>> m_answers;  // option group -> its options in order
  QMap<int, PhotoSlot> m_photos;
  QPushButton* btnSave = nullptr;
  QPushButton* btnSavePrint = nullptr;
  QPushButton* btnClose = nullptr;
};

}  // namespace results::forms
