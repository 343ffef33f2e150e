/*
 * Shows one patient's exam list and sends the chosen exam to a report or to the result viewer. The
 * constructor only builds the window; Form_Load reads the rows and has to be called for the list
 * to fill. The two view buttons store their mode and then share view() with the double click,
 * which uses the mode already stored. view() turns the current row into an exam, asks examView
 * what to show, and takes either the report path or the viewer path, not both.
 */
#include "clinical/results/forms/frmpatientexams.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/buttons.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace resultinquiry::forms {

frmPatientExams::frmPatientExams(core::AppState& app, ExamList list, ViewMode& mode, const ExamListOpening& opening, QWidget* parent)
    : QDialog(parent), m_app(app), m_kind(list), m_mode(mode), m_opening(opening) {
  setObjectName(list == ExamList::Xray ? QStringLiteral("frmPatientXrayExams") : QStringLiteral("frmPatientLabExams"));
  setWindowTitle(examListCaption(list));
  setModal(true);
  resize(ui::twipsToPixels(11880), ui::twipsToPixels(7485));
  QFont gothic(QStringLiteral("Century Gothic"));
  auto* layout = new QVBoxLayout(this);

  auto* band = new QFrame(this);
  band->setObjectName(QStringLiteral("Frame5"));
  band->setFrameShape(QFrame::StyledPanel);
  band->setFixedHeight(ui::twipsToPixels(675));
  auto* bandRow = new QHBoxLayout(band);
  auto* icon = new QLabel(band);
  icon->setObjectName(QStringLiteral("Image1"));
  icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  bandRow->addWidget(icon);
  lblHeader = new QLabel(designHeading(list), band);
  lblHeader->setObjectName(QStringLiteral("lblHeader_0"));
  QFont headingFont = gothic;
  headingFont.setBold(true);
  headingFont.setPointSize(headingFont.pointSize() + 3);
  lblHeader->setFont(headingFont);
  bandRow->addWidget(lblHeader, 1);
  layout->addWidget(band);

  // The list gets its page before the grid widget is built on its model.
  m_list.reset(examListPage(list));
  mshflexLab = new ui::FlexGrid(m_list.model(), this, QStringLiteral("mshflexLab"));
  connect(mshflexLab, &ui::FlexGrid::DblClick, this, &frmPatientExams::mshflexLab_DblClick);
  layout->addWidget(mshflexLab, 1);

  auto* row = new QHBoxLayout;
  // Alt+V is the view per exam's; the slip's view takes the slip's letter.
  QPushButton* perCS = ui::makeButton(this, QStringLiteral("cmdPerCS"), QStringLiteral("View Result Per &Charge Slip"));
  QPushButton* perExam = ui::makeButton(this, QStringLiteral("cmdPerExam"), QStringLiteral("&View / Print Result"));
  QPushButton* exit = ui::makeButton(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window"));
  for (QPushButton* b : {perCS, perExam, exit}) {
    b->setFont(gothic);
    b->setAutoDefault(false);
  }
  row->addWidget(perCS);
  row->addStretch();
  row->addWidget(perExam);
  row->addWidget(exit);
  layout->addLayout(row);
  connect(perCS, &QPushButton::clicked, this, &frmPatientExams::cmdPerCS_Click);
  connect(perExam, &QPushButton::clicked, this, &frmPatientExams::cmdPerExam_Click);
  connect(exit, &QPushButton::clicked, this, &frmPatientExams::cmdExit_Click);
}

QString frmPatientExams::heading() const { return lblHeader->text(); }

// Starts from an emptied list at each call, then reads and loads in two guarded steps; the second
// runs only if the first succeeded.
void frmPatientExams::Form_Load() {
  const resultreview::ResultPage& page = examListPage(m_kind);
  m_list.reset(page);
  sql::Rows rows;
  // The rows are read whole first, and a row the list cannot show changes
  // nothing: a failure leaves the list empty.
  if (ui::runStep(*m_app.ui, vb::kMessage, [&] { rows = loadExamList(m_app, m_kind, m_opening); }))
    ui::runStep(*m_app.ui, vb::kMessage, [&] { m_list.load(std::move(rows)); });
  // Only the x-ray list changes its heading, and only when xrayHeading has one for the revenue id;
  // otherwise the heading set by the constructor stays.
  if (m_kind == ExamList::Xray)
    if (const auto h = xrayHeading(m_opening.RevenueId)) lblHeader->setText(*h);
}

void frmPatientExams::cmdPerExam_Click() {
  // Writes through the reference into the opener's variable, so a later double click follows the
  // last button pressed: after the charge slip button, it shows the slip again.
  m_mode = ViewMode::PerExam;
  view();
}

void frmPatientExams::cmdPerCS_Click() {
  m_mode = ViewMode::PerChargeSlip;
  view();
}

void frmPatientExams::mshflexLab_DblClick() { view(); }

void frmPatientExams::view() {
  // Without an exam there is nothing to show or print.
  const auto pick = examPick(m_list, m_list.model().Row(), m_kind);
  if (!pick) return;
  const ExamView v = examView(m_app, m_kind, m_mode, m_opening.IdNumber, *pick);
  if (v.report) {
    // Stays false if the step fails or openExamReport declines, so the report window comes up only
    // for a report that was really opened.
    bool open = false;
    ui::runStep(*m_app.ui, vb::kMessage, [&] { open = openExamReport(m_app, v); });
    if (open) core::ShowReport(m_app, false, QString(), false);
    // A view with a report ends here, even when the report did not open; it does not fall back to
    // the viewer.
    return;
  }
  // Without a viewer in the app state the view ends silently.
  if (!m_app.LabResultViewer) return;
  ui::runStep(*m_app.ui, vb::kMessage, [&] { showInViewer(m_app, v); });
}

}  // namespace resultinquiry::forms
