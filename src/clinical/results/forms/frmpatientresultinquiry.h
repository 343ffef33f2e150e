#pragma once
// The result inquiry screen: a patient type, one criterion typed into one
// of the search boxes, the department's log book listed with each line's
// kind, sorted by a header click; Enter or a double click opens the line's
// exams with results. Every opening builds the window anew; what survives
// between openings is the InquiryState its opener keeps.

#include "clinical/results/resultinquiry.h"
#include "lookup/patientbrowser.h"
#include "platform/ui/unsavedworkdialog.h"

#include <QIcon>
#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QWidget;

namespace core {
struct AppState;
}
namespace ui {
class FlexGrid;
class FlexGridModel;
}

namespace resultinquiry {
class LogBookList;
}

namespace resultinquiry::forms {

class frmPatientResultInquiry : public ui::UnsavedWorkDialog {
  Q_OBJECT
public:
  // Shows the exam list of the line modally over the inquiry.
  using OpenExams = std::function<void(QWidget* parent, const InquiryState& state)>;
  frmPatientResultInquiry(core::AppState& app, InquiryState& state, OpenExams openExams, QWidget* parent = nullptr);
  ~frmPatientResultInquiry() override;

  // Handlers, public so tests drive them as the user would.
  void cmdSearch_Click();
  void optPatientType_Click(int Index);
  void txtSearchCategory_GotFocus(int Index);
  void txtSearchCategory_Enter(int Index);
  void lvwLookUp_ColumnClick(int column);
  void lvwLookUp_DblClick();
  // The panes with the splitter at x (twips).
  void SizeControls(int x);
  void imgSplitter_MouseDown();
  void imgSplitter_MouseMove(int x);  // twips from the handle's left
  void imgSplitter_MouseUp();

  ui::FlexGrid* list() const { return lvwLookUp; }
  const lookup::BrowserSort& sort() const { return m_sort; }
  // The grey bar's left while the splitter is dragged (twips).
  int splitterBarLeft() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Esc and the close box ask first, whatever is on the screen.
  bool holdsUnsavedWork() const override { return true; }
  vb::Messages& messages() const override;
  void leaving() override;

  void build();
  void InitLookUpColumns();
  void SearchPatients();
  void LoadPatientLogBook(const Criteria& boxes);
  void OpenPatientExams();
  void focusSearchBox();
  Criteria boxes() const;
  int selectedOption() const;
  int windowTwips() const;

  core::AppState& m_app;
  InquiryState& m_state;
  OpenExams m_openExams;
  lookup::BrowserSort m_sort;
  bool m_splitterMoving = false;
  int m_splitter = 3900;

  QFrame* Frame2 = nullptr;
  QFrame* Frame3 = nullptr;
  QFrame* Picture1 = nullptr;
  QFrame* fraLegend = nullptr;
  QFrame* Frame5 = nullptr;
  QWidget* imgSplitter = nullptr;
  QWidget* picSplitter = nullptr;
  std::array<QRadioButton*, 3> optPatientType{};
  std::array<QLineEdit*, kBoxes> txtSearchCategory{};
  QPushButton* cmdSearch = nullptr;
  QProgressBar* pbLoading = nullptr;
  ui::FlexGrid* lvwLookUp = nullptr;
  ui::FlexGridModel* m_lookUp = nullptr;
  // The lines lvwLookUp shows.
  std::unique_ptr<LogBookList> m_lines;
  // The boxes' texts the lines listed were found with.
  Criteria m_searched{};
  QStatusBar* StatusBar1 = nullptr;
  QMenu* mnuPrint = nullptr;
  QLabel* m_date = nullptr;
  QLabel* m_time = nullptr;
};

// The pictures behind the keys "In", "Out", "Cash", "ArrowUp", "ArrowDown"
// and "Blank", 16 by 16.
QIcon inquiryIcon(const QString& key);

}  // namespace resultinquiry::forms
