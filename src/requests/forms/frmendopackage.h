#pragma once
// The package picker: a frameless modal dialog over a request screen that
// lists the ward packages, shows the items of the one clicked, lets the user
// tick or cross them and, on Accept, appends the package's items to the
// screen's request lines. It is asked as a list is: a panel of the screen's
// window, the step of the screen's package button waiting on it.

#include "core/appstate.h"
#include "requests/packagepicker.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace requests::forms {

class frmEndoPackage : public QDialog {
  Q_OBJECT
public:
  // package: the calling screen's, which the picker applies.
  frmEndoPackage(core::AppState& app, PackageState& package, QWidget* parent = nullptr);
  ~frmEndoPackage() override;

  // The calling screen's request lines and its hidden package-items list; set
  // before showModal.
  void setSourceGrid(RequestGrid* grid) { m_source = grid; }
  RequestGrid* SourceGrid() const { return m_source; }
  void setPackageGrid(PackageItemsList* list) { m_packageItems = list; }
  PackageItemsList* PackageGrid() const { return m_packageItems; }
  // Enables the calling screen's cmdSave and cmdSavePrint; run by the closing
  // steps (Accept after a complete run, or Exit), never by the exit picture.
  void setEnableSaveCommands(std::function<void()> enable) { m_enableSave = std::move(enable); }

  // Reads the packages afresh and asks the dialog for the window worked in
  // (inside a picking step, the step waits here for it). True when Accept
  // wrote the package's lines.
  bool pick();

  bool ValidateStockOnhand(const QString& LocationID, const QString& ItemID, const QString& Quantity) const;

  // Handlers (public so the screen tests can drive them as the user would).
  void mshflexPackage_Click(int row);
  void mshflexPackageItems_Click(int row);
  void cmdOption_Click(int Index);
  void imgLegend_Click(int Index);
  // Esc and the exit picture leave without the closing steps.
  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void layoutPackageList();
  void layoutItemList();
  void fillItems();
  void paintItemRow(int row);
  void closingSteps();

  core::AppState& m_app;
  PackagePicker m_picker;
  RequestGrid* m_source = nullptr;
  PackageItemsList* m_packageItems = nullptr;
  std::function<void()> m_enableSave;

  QLabel* lblHeader;
  QLabel* lblDescription;
  QLabel* lblGross;
  QLabel* imgLegend;
  ui::ListGrid* mshflexPackage;
  ui::ListGrid* mshflexPackageItems;
  QPushButton* cmdOption[2];
  // The package list's current row when the mouse was last pressed on it.
  int m_rowBeforePress = -1;
  // This showing's Accept wrote the package's lines.
  bool m_applied = false;
};

}  // namespace requests::forms
