#pragma once
// The nurse's clinical screen for one stay: the patient header, the tabs,
// the command bar and the function keys. Opened modally for the patient
// browser's pick; what it loads and when, and what the bar decides, are the
// plain classes of clinical/chart; the tabs' own loads are hooks of
// frame().hooks() that their screens fill.

#include "clinical/chart/clinicalcontext.h"
#include "clinical/chart/clinicalframe.h"
#include "clinical/chart/commandbar.h"
#include "core/appstate.h"
#include "platform/ui/unsavedworkdialog.h"
#include "platform/vb/money.h"

#include <functional>
#include <map>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace clinicalscreen {

// Heads the one message of an opening some of whose reads failed, each
// named on a line of its own under it.
inline const QString kOpenedInPart = QStringLiteral("Part of this patient's records could not be read; the rest of the screen is open.");

class frmFinal : public ui::UnsavedWorkDialog {
  Q_OBJECT
public:
  // The screens the bar and the keys open.
  struct Openers {
    std::function<void()> pharmacyEntry;
    std::function<void()> centralSupplyEntry;
    // The discharge order of the stay, for the patient named.
    std::function<void(const chart::Stay& stay, const QString& patientName)> dischargeOrder;
    // The exam lists of the ordering tab that leaving the screen unloads.
    std::function<void()> unloadExamLists;
  };

  explicit frmFinal(core::AppState& app, QWidget* parent = nullptr);
  ~frmFinal() override;

  void setOpeners(Openers openers) { m_openers = std::move(openers); }
  chart::ClinicalFrame& frame() { return m_frame; }
  // The stay on screen, as every tab reads it.
  const chart::ClinicalContext& context() const { return m_frame.stay().context; }
  // The page of a tab of tabSSTab1, for the screen that fills it.
  QWidget* tabPage(int tab) const;
  // The screen's parts its tabs fill or follow.
  QTabWidget* resultStrip() const { return tabSSTab2; }
  QPushButton* saveButton() const { return cmdSave; }
  QPushButton* deleteButton() const { return cmdDelete; }
  QProgressBar* meter() const { return ProgressBarMeter; }
  // A box elsewhere on the screen that shows a header value by its name
  // (the profile tab's admission history): filled with the header's boxes.
  void addHeaderBox(QLineEdit* box);
  // The hospital bill's total read when the screen opened.
  const vb::Money& HospitalBillTotal() const { return m_frame.stay().hospitalBillTotal; }

  // Loads the screen for the pick, then shows it modally.
  void showFor(const chart::ClinicalOpening& opening);
  // The loading alone (the header follows at Timer1's first tick).
  void Form_Load(const chart::ClinicalOpening& opening);

  // Handlers.
  void Timer1_Timer();
  void tabSSTab1_Click();
  void cmdNextPatient_Click(int index);
  void Form_KeyDown(int keyCode);
  // Exit asks first, always; every page's exit comes here. Esc and the
  // window's close box ask when leaving would lose work.
  void cmdExit_Click();
  void Show_PharmacyEntry();
  void Show_CentralSupplyEntry();

private:
  // However the screen is left (a page's Exit, Save or Print/Save of the
  // medicines, Esc, the close box), the nurse is asked while orders wait
  // unsent or something typed is unsaved, and only then.
  bool holdsUnsavedWork() const override { return m_frame.holdsUnsavedWork(); }
  vb::Messages& messages() const override { return *m_app.ui; }
  void leaving() override;

  QLineEdit* headerBox(const char* name);
  void buildHeader(QWidget* parent);
  void buildBar();
  void buildTabs();
  void buildStatusBar();
  void fillHooks();
  void showHeader();
  void carryOut(const chart::BarDecision& decision);
  void showStatementOfAccount();
  void openDischargeOrder();

  core::AppState& m_app;
  chart::ClinicalFrame m_frame;
  chart::PatientHeader m_header;
  chart::CommandBar m_bar;
  Openers m_openers;

  std::map<QString, QLineEdit*> m_boxes;
  QWidget* pctMeter;
  QProgressBar* ProgressBarMeter;
  QLabel* lblMeter;
  QPushButton* cmdNextPatient[7];
  QPushButton* cmdSave;
  QPushButton* cmdDelete;
  QPushButton* cmdExit;
  QTabWidget* tabSSTab1;
  QTabWidget* tabSSTab2;
  QTimer* Timer1;
  QStatusBar* StatusBar1;
};

}  // namespace clinicalscreen
