#pragma once
// The result strip of the clinical screen's "View Results" tab: the eight
// department pages, each a list of the stay's results with the details of
// the picked row, and the prints and viewers they open. Built from the page
// descriptions of clinical/results onto the screen's own strip; the screen
// owns it.

#include "clinical/results/resultlist.h"
#include "clinical/results/resultpage.h"
#include "clinical/results/resulttabs.h"
#include "clinical/results/labtabularformat.h"
#include "platform/ui/flexgridmodel.h"

#include <QObject>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QPushButton;
class QTabWidget;
class QWidget;

namespace core {
struct AppState;
}
namespace chart {
class ClinicalFrame;
struct ClinicalContext;
}
namespace ui {
class FlexGrid;
}

namespace resultreview::forms {

class frmLabResultViewer;

// The parts of the clinical screen the pages fill and follow.
struct ResultScreen {
  QWidget* window = nullptr;  // owns the pages
  QTabWidget* strip = nullptr;
  chart::ClinicalFrame* frame = nullptr;
  const chart::ClinicalContext* context = nullptr;
  std::function<void()> exit;  // the screen's Exit
};

class ResultReviewPages : public QObject {
  Q_OBJECT
public:
  ResultReviewPages(core::AppState& app, const ResultScreen& screen);
  ~ResultReviewPages() override;

  // Handlers, public so tests drive them as a click would.
  void tabSSTab2_Click();
  // Loads a page's list (its first showing, Refresh).
  void load(int tab);
  // Shows the details of the list's current row and what may act on it.
  void grid_Click(int tab);
  void cmdResult_Click(int tab, int index);  // the radiology pages' buttons
  void cmdExitResultL_Click(int index);
  void cmdLabView_Click();
  void cmdTabular_Click();
  void mshflexLabTabular_Click();
  void cmdExitResultE_Click(int index);
  void cmdNuclear_Click(int index);
  void cmdPulmo_Click(int index);

  ui::FlexGridModel& list(int tab) { return m_pages[size_t(tab)].list.model(); }
  ui::FlexGridModel& matrix() { return m_matrix; }
  QTabWidget* strip() const { return m_strip; }

private:
  struct Page {
    ResultList list;
    ui::FlexGrid* grid = nullptr;
    bool picked = false;  // the current row holds a result
    bool loading = false;
  };

  void buildPage(int tab);
  void buildRadiologyPage(int tab, QWidget* page, const char* buttons);
  void buildLabPage(QWidget* page);
  void buildHeartPage(QWidget* page);
  void buildReadingPage(int tab, QWidget* page, const char* infoArray, const char* buttons, const char* box, bool readOnly);
  void buildPTPage(QWidget* page);
  QWidget* makeGridBlock(int tab, QWidget* parent);
  QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
  QPushButton* exitButton(QWidget* parent, const QString& name);
  void setControlText(const QString& control, const QString& text);
  // A new stay: every page as it was made, nothing of the stay before on it.
  void showNewStay();
  // A page's details and buttons as before a load: nothing picked.
  void emptyPage(int tab);
  void afterLoad(int tab, bool refresh);
  void loadLab();
  void printRadiology(int tab);
  void viewHeart();
  void showMatrix(bool shown);
  bool step(const std::function<void()>& s);

  core::AppState& m_app;
  ResultScreen m_screen;
  QTabWidget* m_strip = nullptr;
  ResultTabs m_tabs;
  std::array<Page, 8> m_pages;
  std::map<QString, QWidget*> m_controls;
  std::map<QString, QPushButton*> m_buttons;
  ui::FlexGridModel m_matrix{3, 3, 1, 2};
  ui::FlexGrid* m_matrixGrid = nullptr;
  clsLaboratoryTabularFormat m_labTabularFormat;
  std::unique_ptr<frmLabResultViewer> m_viewer;
};

// Puts the result pages onto the clinical screen.
void attachResultPages(core::AppState& app, const ResultScreen& screen);

}  // namespace resultreview::forms
