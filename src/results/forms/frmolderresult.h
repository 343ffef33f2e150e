#pragma once
// What the older-design result forms (gastro, upper GI, bronchoscopy) share:
// the patient block with the requesting doctor's boxes and picker, boxes
// registered by name for the save and the read, check groups, the anesthesia
// pair, and Save, Save/Print and Save to Disk. Each form lays out its own
// pages.

#include "platform/ui/unsavedworkdialog.h"
#include "results/forms/resultwidgets.h"
#include "results/olderresult.h"

#include <QHash>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace core {
struct AppState;
}

namespace results::forms {

class frmOlderResult : public ui::UnsavedWorkDialog {
public:
  void setRequestNum(const QString& RequestNum);
  const QString& RequestNum() const { return m_requestNum; }

  // Answers false, having said why, when no result may be entered for the
  // request: the form is then not shown.
  bool Form_Load();
  void LoadResult();
  // Answers whether the result was saved.
  bool SaveResult();
  void SavePrint();
  void SaveDisk();
  void cmdDoctor_Click();
  // A doctor picker filling a code box and a name box.
  void pickDoctor(const QString& searchText, const QString& codeBox, const QString& nameBox);

  OlderEntries entries() const;
  QString text(const QString& box) const;
  // Whether the boxes hold anything not as loaded or last saved.
  bool unsaved() const { return entries() != m_shown; }

protected:
  frmOlderResult(core::AppState& app, const OlderResultForm& form, bool withExam, QWidget* parent);

  QLineEdit* addLine(QWidget* parent, const QString& name, int maxLength = 0);
  // maxLength > 0: typing stops there and a longer paste is refused, the
  // user told under the box's caption.
  QPlainTextEdit* addText(QWidget* parent, const QString& name, bool fixedPitch, int maxLength = 0, const QString& caption = {});
  QCheckBox* addCheck(QWidget* parent, const QString& group, const QString& caption);
  void addAnesthesia(QRadioButton* local, QRadioButton* general);
  QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption);
  // A doctor's row: Enter in its code or name box (added before) is its
  // button, for that row alone.
  void addDoctorRow(QPushButton* button, const QStringList& boxes);
  // The doctors' boxes, which keep their Enter where Enter moves on.
  const QStringList& doctorBoxes() const { return m_doctorBoxes; }
  // "Save to &Disk", "Save/&Print", "&Save" and "&Close" in a row under the pages.
  void addCommandButtons();
  // Where a form puts its tabs: under the patient block, in an area that
  // scrolls when the screen is too small for the whole form.
  QVBoxLayout* pageLayout() const { return m_pageLayout; }
  // Under the scrolling area, always in sight: the form's command buttons.
  QVBoxLayout* commandLayout() const { return m_commandLayout; }
  // The requesting doctor's search text.
  virtual QString doctorSearchText() const;

  core::AppState& m_app;
  const OlderResultForm& m_form;
  const PatientBlockLayout& m_header;
  OlderResult m_result;
  QString m_requestNum;
  PatientFrame m_patient;
  QTabWidget* SSTab1 = nullptr;
  QMap<QString, QWidget*> m_boxes;
  QMap<QString, QVector<QCheckBox*>> m_groups;
  QRadioButton* m_local = nullptr;
  QRadioButton* m_general = nullptr;

private:
  // Close, Esc and the close box: what was typed since the result was loaded
  // or saved goes only when the user says so.
  bool holdsUnsavedWork() const override { return unsaved(); }
  vb::Messages& messages() const override;

  QStringList m_doctorBoxes;
  // Each doctor row's button, by the row's code box.
  QHash<QString, QPushButton*> m_doctorButtons;
  QVBoxLayout* m_pageLayout = nullptr;
  QVBoxLayout* m_commandLayout = nullptr;

  void showEntries(const OlderEntries& e);

  OlderEntries m_shown;  // what the boxes held after the load or the last save
};

}  // namespace results::forms
