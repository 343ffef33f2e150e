#pragma once
// The patient's exams with results (the x-ray list for x-ray, CT and
// ultrasound, the laboratory list): the list is read at every opening; a
// view shows the current exam's result report, or hands the exam or its
// charge slip to the result viewer. The view mode lives in the opener, so it
// survives closing the window.

#include "clinical/results/patientexams.h"

#include <QDialog>

class QLabel;

namespace core {
struct AppState;
}
namespace ui {
class FlexGrid;
}

namespace resultinquiry::forms {

class frmPatientExams : public QDialog {
  Q_OBJECT
public:
  frmPatientExams(core::AppState& app, ExamList list, ViewMode& mode, const ExamListOpening& opening, QWidget* parent = nullptr);

  // Reads the list; a failure shows its message and leaves it empty.
  void Form_Load();
  void cmdPerExam_Click();
  void cmdPerCS_Click();
  void mshflexLab_DblClick();
  void cmdExit_Click() { accept(); }

  ui::FlexGridModel& grid() { return m_list.model(); }
  QString heading() const;

private:
  void view();

  core::AppState& m_app;
  ExamList m_kind;
  ViewMode& m_mode;
  ExamListOpening m_opening;
  resultreview::ResultList m_list;
  ui::FlexGrid* mshflexLab = nullptr;
  QLabel* lblHeader = nullptr;
};

}  // namespace resultinquiry::forms
