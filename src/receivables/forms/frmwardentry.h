#pragma once
// The ward item request screen in either edition (frmPHEntry, frmCSEntry):
// the patient and doctor pickers, the item grid with its floating entry box,
// and Save, Cancel and Delete. The rules are in WardItemGrid, WardCellEntry,
// WardPatientSearch and WardSave; this form reads boxes and shows outcomes.

#include "receivables/wardcellentry.h"
#include "receivables/wardpatient.h"
#include "receivables/warditemgrid.h"
#include "receivables/wardsave.h"

#include "platform/ui/linegridcells.h"
#include "platform/ui/unsavedworkdialog.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QKeyEvent;

namespace core {
struct AppState;
}
namespace lookup {
class PickLists;
}
namespace requests::forms {
class RequestGridView;
}

namespace receivables::forms {

class frmWardEntry : public ui::UnsavedWorkDialog {
  Q_OBJECT
public:
  frmWardEntry(core::AppState& app, lookup::PickLists& lists, const WardEdition& edition, QWidget* parent = nullptr);
  ~frmWardEntry() override;

  // Form_Load, then shown modally.
  void showModal();

  void Form_Load();
  void txtPname_Enter();
  void cmdDoctor_Click();
  void cmdMedOption_Click(int Index);
  // F3 on the current line.
  void deleteLineKey();

  WardItemGrid& lines() { return m_lines; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Lines typed and not saved: Cancel, Esc and the close box ask first.
  bool holdsUnsavedWork() const override;
  vb::Messages& messages() const override;

private:
  void buildWidgets();
  void gridCellClicked(int row, int column);
  void setPrompt();
  void save();
  // The patient the lines are typed for, shown again when another is refused their place.
  void showLoadedPatient();

  core::AppState& m_app;
  lookup::PickLists& m_lists;
  const WardEdition& m_edition;
  WardItemGrid m_lines;
  WardCellEntry m_entry;
  WardSave m_save;
  // The patient whose lines the grid holds (as found, and of which option).
  struct LoadedPatient {
    QString name;
    bool outPatient = true;
  } m_loaded;

  QGroupBox* m_frameType = nullptr;
  QGroupBox* m_frameInfo = nullptr;
  QGroupBox* m_frameItems = nullptr;
  QRadioButton* optType1 = nullptr;
  QRadioButton* optType2 = nullptr;
  QLineEdit* txtPname = nullptr;
  QLineEdit* txtHospnum = nullptr;
  QLineEdit* txtIdnum = nullptr;
  QLineEdit* txtAgeSex = nullptr;
  QLineEdit* txtRoomNo = nullptr;
  QLineEdit* txtDoctor = nullptr;
  QLineEdit* txtDoctorID = nullptr;
  QPushButton* cmdDoctor = nullptr;
  requests::forms::RequestGridView* mshflexEntry = nullptr;
  QLineEdit* txtEntry = nullptr;
  std::unique_ptr<ui::LineGridCells> m_lineCells;
  ui::CellEditor* m_cells = nullptr;
  QLabel* lblMessage = nullptr;
  QPushButton* cmdMedOption[3] = {};
};

}  // namespace receivables::forms
