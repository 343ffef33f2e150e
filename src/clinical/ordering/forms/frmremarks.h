#pragma once
// The request details dialog ("Remarks Entry"), asked for every exam put on
// the orders grid. Its decisions are RemarksModel's; Enter hands back one
// answer, Esc and the close box hand back none.

#include "clinical/ordering/requestdetails.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {
class FlexGrid;
class FlexGridModel;
class LimitedTextEdit;
}  // namespace ui

namespace ordering::forms {

class frmRemarks : public QDialog, public RequestDetailsAsker {
  Q_OBJECT
public:
  explicit frmRemarks(core::AppState& app, QWidget* parent = nullptr);
  ~frmRemarks() override;

  // The stay the details are asked for.
  void setStay(const chart::Stay* stay) { m_stay = stay; }
  // After an accepted Enter, with the stay's marks read again.
  void setAcceptedListener(std::function<void(const RemarksModel&)> listener) { m_accepted = std::move(listener); }

  std::optional<RequestDetails> ask(const DetailsRequest& request) override;
  // The dialog prepared for the request, not shown (ask shows it).
  void Form_Load(const DetailsRequest& request);
  RemarksModel& model() { return m_model; }

  // Handlers.
  void cmdEnter_Click();
  void cmdSpecimen_Click();
  void mshflexSpecimen_Click();

private:
  void refresh();
  void syncTexts();

  core::AppState& m_app;
  RemarksModel m_model;
  const chart::Stay* m_stay = nullptr;
  bool m_refreshing = false;
  std::function<void(const RemarksModel&)> m_accepted;

  QRadioButton* optStat[2];
  QCheckBox* chkAMPickUp;
  QLabel* lblSpecimen1;
  QPushButton* cmdSpecimen;
  QCheckBox* chkPortable;
  QLabel* lblTransplant;
  QComboBox* cboTransplant;
  QLabel* lblDialysis;
  QComboBox* cboDialysis;
  ui::LimitedTextEdit* txtRemarks;
  ui::LimitedTextEdit* txtReason;
  QCheckBox* chkToInclude;
  QPushButton* cmdEnter;
  QWidget* picSpecimen;
  ui::FlexGridModel* m_specimenGrid;
  ui::FlexGrid* mshflexSpecimen;
};

}  // namespace ordering::forms
