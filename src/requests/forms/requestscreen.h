#pragma once
// What the two request screens (frmOutRequest, frmRequest) share: the header
// boxes, the requesting-doctor boxes, the request lines (grdPackage with its
// floating editors txtEntry and cboEntry), the entry grid grdInput lying
// under them, the total, the mark-up panel, the package button, the legend of
// department codes, the save buttons and the closing question. Each screen
// adds its opening (properties and load) and what it hands to the posting.
//
// Every opening starts from a fresh RequestSession (with no package), fresh
// lines, a fresh mark-up panel and an empty package list, and clears the
// markup values the program shares: nothing of one request carries into the
// next. The package belongs to the screen that applied it: the other request
// screen opening or closing meanwhile leaves it alone.
// What survives an opening is only the charge-slip number of the last posting
// (a cash posting takes none and keeps it).

#include "core/appstate.h"
#include "requests/linepricing.h"
#include "requests/markups.h"
#include "requests/packageitemslist.h"
#include "requests/requestentry.h"
#include "requests/requestgrid.h"
#include "requests/requestingdoctor.h"
#include "requests/requestload.h"
#include "requests/requestposting.h"

#include "lookup/clsrevenuecode.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/unsavedworkdialog.h"
#include "requests/forms/lineeditors.h"

#include <functional>
#include <memory>

class QKeyEvent;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class EntryGrid;
class ListGrid;
}

namespace requests::forms {

class RequestGridView;

class RequestScreen : public ui::UnsavedWorkDialog, public LineEditorsView {
  Q_OBJECT
public:
  ~RequestScreen() override;

  RequestGrid& lines() { return m_lines; }
  const RequestSession& session() const { return m_session; }
  bool AskOnExit() const { return m_session.askOnExit; }
  bool PostingCompleted() const { return m_postingCompleted; }
  const QString& ChargeSlipNo() const { return m_chargeSlipNo; }
  ui::EntryGrid* inputGrid() const { return grdInput; }

  // Runs after a completed posting has closed the screen (the main window
  // shows the next charge-slip number).
  void setAfterPosting(std::function<void()> afterPosting) { m_afterPosting = std::move(afterPosting); }
  // A screen opened without waiting may not be opened again over a request in
  // hand: answers True (after saying so and bringing it forward) while it is.
  bool refuseWhileOpen();

  // Handlers (public so the screen tests can drive them as the user would).
  void cmdSave_Click() { saveRequest(false); }
  void cmdSavePrint_Click() { saveRequest(true); }
  void cmdClose_Click();
  void cmdDoctor_Click();
  void cmdPackage_Click();
  void Load_RevenueLegend();

  // EntryView: the buttons, the total and the package box.
  void enableSave() override;
  void enableSavePrint() override;
  void showTotal(const QString& text) override;
  bool packageTicked() const override;

protected:
  RequestScreen(core::AppState& app, lookup::PickLists& lists, Screen screen, const QString& hospNumName, const QString& idNumName,
                QWidget* parent);

  // What the screen's posting is given (its header, mode and kept values).
  virtual PostingInput postingInput() const = 0;
  // The part both screens give alike: the header boxes as shown, the mode,
  // and the values this opening keeps.
  PostingInput commonPostingInput(bool cashBasis, bool nurseCommunication) const;
  // Saving refuses a request whose total is zero.
  virtual bool refusesZeroTotal() const { return true; }
  // Prints the charge slip of a completed posting (runs inside ui::runStep).
  virtual void printChargeSlip(const PostingInput& input, const PostingResult& result);
  // The entry grid's events.
  virtual void inputEnterCell() {}
  virtual void inputClick() {}
  virtual void inputAfterEdit() = 0;
  // While inputAfterEdit runs: Enter committed the entry grid's cell.
  bool inputCommittedByEnter() const;
  virtual void inputCellChange() = 0;
  virtual void inputKeyPress(int& keyAscii) = 0;

  // An opening: beginOpening clears the screen and the shared request values;
  // the screen then loads its patient and lines into m_session and m_lines;
  // finishOpening shows them; showOpened shows the screen.
  void beginOpening();
  void finishOpening();
  void showOpened(bool modal, QWidget* focusFirst = nullptr);
  // Grows the shown window, never shrinks it, so the lines show through their amount.
  void widenForLines();
  // Enter in the entry grid's Dept. column goes to the lines' text editor.
  void packageEditorEnter();
  // Shows the heading band with its bold title (lblHeading).
  QLabel* addHeading(const QString& text);
  // The current markup picked on the lines (0 when none is applied).
  vb::Quantity appliedMarkup() const { return m_markupApplied && m_markups ? m_markups->markupValue() : vb::Quantity(); }

  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool keyFilter(QObject* watched, QKeyEvent* key);
  // A request loaded from the ward, or any line typed here and not posted,
  // is the user's work: closing asks before it is dropped.
  bool holdsUnsavedWork() const override { return m_session.askOnExit || m_lines.hasTypedLines(); }
  vb::Messages& messages() const override { return *m_app.ui; }
  void leaving() override;

  core::AppState& m_app;
  RequestGrid m_lines;
  LinePricing m_pricing;
  lookup::clsRevenueCode m_revenueCode;
  RequestEntry m_entry;
  RequestingDoctor m_doctor;
  PackageItemsList m_packageItems;
  std::unique_ptr<MarkupPanel> m_markups;
  RequestSession m_session;
  QString m_chargeSlipNo;  // survives openings: a cash posting takes none

  // Controls the screens name alike.
  QGroupBox* fraHospital;
  QGroupBox* fraPatient;
  QGridLayout* hospitalLayout;
  QLineEdit *txtHospnum, *txtIdnum, *txtAdmDate, *txtRoom, *txtCompany, *txtDoctorID, *txtDoctor;
  QPushButton* cmdDoctor;
  QLabel* lblOrNum;
  QLineEdit* txtOrNo;
  QLineEdit *txtLname, *txtFname, *txtMname, *txtBdate, *txtAge, *txtSex, *txtBloodType, *txtWeight, *txtHeight;
  QLabel* lblSeniorCitizen;
  RequestGridView* grdPackage;
  ui::EntryGrid* grdInput;
  QLineEdit* txtEntry;
  QComboBox* cboEntry;
  ui::ListGrid *mshflexPackageItems, *mshflexCancelPackageItems;
  QLineEdit* txtGross = nullptr;
  QCheckBox *chkStatFee, *chkHoliday, *chkPackage;
  QFrame* pctMarkup;
  ui::ListGrid* grdMarkup;
  QToolButton* ToolbarButton1;
  QPushButton* cmdPackage;
  QLabel *lblHelp, *Label8, *lblCaption;
  QPushButton *cmdSave, *cmdSavePrint, *cmdClose;
  QWidget* headingBand = nullptr;  // where a screen puts its heading

private:
  void buildControls(const QString& hospNumName, const QString& idNumName);
  QWidget* buildLinesArea();
  QWidget* buildBottom();
  void wireEntry();
  void wireMarkups();
  void showHeader(const RequestHeader& h);
  DoctorBoxes doctorBoxes() const;
  void setDoctorBoxes(const DoctorBoxes& boxes);
  void doctorChosen();
  bool doctorNameKey(QKeyEvent* key);
  void showMarkupPanel();
  void saveRequest(bool print);
  void closeAfterPosting();

  std::function<void()> m_afterPosting;
  bool m_postingCompleted = false;
  ui::ActivationRefresh m_legendRefresh;
  bool m_markupApplied = false;
};

}  // namespace requests::forms
