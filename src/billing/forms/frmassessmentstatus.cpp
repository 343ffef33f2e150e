/*
 * Lists assessments by admission number or last name, and revokes or reprints the one selected. A
 * search loads m_lines and the grid together in the same order, so a grid row is also an index
 * into m_lines, and the buttons rely on that. Revoking updates the selected row in place on
 * success and reloads the list on refusal. Two texts are kept: m_searched is what was typed, and
 * m_search is its upper-case form from the last load that worked.
 */
#include "billing/forms/frmassessmentstatus.h"

#include "core/appstate.h"
#include "core/listrows.h"
#include "core/forms/showreport.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listrows.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/textboxes.h"
#include "platform/vb/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace billing::forms {

namespace {

using vb::kMessage;

// The three 16 x 16 state icons of the list.
QIcon stateIcon(const QString& key) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter paint(&p);
  paint.setRenderHint(QPainter::Antialiasing);
  // Any key other than "paid" and "revoke" gets the amber icon, so an unknown state still shows
  // one.
  const QColor colour = key == QStringLiteral("paid")     ? QColor(0, 150, 0)
                        : key == QStringLiteral("revoke") ? QColor(200, 0, 0)
                                                          : QColor(230, 160, 0);
  paint.setBrush(colour);
  paint.setPen(colour.darker());
  // A 12-pixel circle starting at 2 ends at 14, which leaves a 2-pixel margin on each side of the
  // 16-pixel icon.
  paint.drawEllipse(2, 2, 12, 12);
  return QIcon(p);
}

}  // namespace

frmAssessmentStatus::frmAssessmentStatus(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_status(app) {
  setObjectName(QStringLiteral("frmAssessmentStatus"));
  setWindowTitle(QStringLiteral("Assessment Status"));
  resize(1100, 600);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Assessment Status"), 14));

  auto* search = new QHBoxLayout;
  cmbSearch = ui::makeSearchKinds(this, {QStringLiteral("Adm #"), QStringLiteral("Last Name")});
  auto* label = new QLabel(QStringLiteral("Search"), this);
  label->setObjectName(QStringLiteral("lblLabel"));
  txtSearch = ui::makeSearchBox(this);
  ui::onEnter(txtSearch, [this] { txtSearch_Enter(); });
  search->addWidget(cmbSearch);
  search->addWidget(label);
  search->addWidget(txtSearch, 1);
  layout->addLayout(search);
  auto* hint = new QLabel(QStringLiteral("To Search, type the admission Number or Lastname on the box provided for it."), this);
  hint->setObjectName(QStringLiteral("Label3"));
  layout->addWidget(hint);

  // The order must match lineCells(), which fills the cells by position. RecordStatus has width 0:
  // it is carried in the grid but not seen.
  static constexpr ui::ListColumn kColumns[] = {{"Name", 2880},     {"Code", 1000},      {"Item Description", 2880},
                                                {"Quantity", 800},  {"RefNum", 1300},    {"Amount", 1200},
                                                {"Status", 1500},   {"RecordStatus", 0}, {"AssessID", 1000},
                                                {"Adm.Num.", 1440}, {"RevenueId", 500},  {"RequestingDoctor", 2000}};
  lvwListAssessment = ui::makeListGrid(this, QStringLiteral("lvwListAssessment"), kColumns);
  // Columns count from 0, so these are Quantity and Amount.
  ui::alignRight(lvwListAssessment, {3, 5});
  // Name cells carry a state key, set by the load and by a revoke; this turns the key into the
  // icon when the cell is shown.
  lvwListAssessment->grid().setPictures(0, [](const QVariant& key) -> QVariant { return stateIcon(key.toString()); });
  lvwListAssessment->setFont(QFont(QStringLiteral("Tahoma"), 8));
  layout->addWidget(lvwListAssessment, 1);
  ui::stepListFromBox(txtSearch, lvwListAssessment, {[this] { txtSearch_Enter(); }, [this] { return m_searched; }});
  lblMoreMatched = ui::makeMoreMatched(this, core::moreMatchedText());
  layout->addWidget(lblMoreMatched);

  const ui::RevokePrintClose buttons = ui::addRevokePrintClose(this, layout, QStringLiteral(" &Print"));
  btnCancel = buttons.revoke;
  btnPrint = buttons.print;
  btnClose = buttons.close;

  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

frmAssessmentStatus::~frmAssessmentStatus() = default;

// The first load happens before the dialog appears, so it opens with its list already filled.
void frmAssessmentStatus::openList() {
  Form_Load();
  exec();
}

void frmAssessmentStatus::Form_Load() {
  // Entry 1 is Last Name, the second of the two search kinds.
  cmbSearch->setCurrentIndex(1);
  txtSearch->clear();
  searchText(QString());
  // What the clerk types first is the name or admission number to find.
  txtSearch->setFocus();
}

void frmAssessmentStatus::txtSearch_Enter() { searchText(txtSearch->text()); }

void frmAssessmentStatus::searchText(const QString& typed) {
  // The lines arriving are this text's already; a failed search keeps the
  // list, and the text it was found with.
  const QString shown = std::exchange(m_searched, typed);
  if (!Load_AssessmentStatus(typed.toUpper())) m_searched = shown;
}

bool frmAssessmentStatus::Load_AssessmentStatus(const QString& text) {
  ui::WaitCursor wait;
  // Filled apart from m_lines, which is replaced only after the step has worked.
  std::vector<StatusLine> lines;
  // A failed search keeps the list it had.
  if (!ui::runStep(*m_app.ui, kMessage, [&] { lines = m_status.load(text); })) return false;
  // Kept for reloadAt, which repeats this search whatever the box holds by then.
  m_search = text;
  m_lines = std::move(lines);
  lblMoreMatched->setVisible(m_status.moreMatched());
  QList<QStringList> cells;
  QList<QVariant> pictures;
  for (const StatusLine& l : m_lines) {
    cells << lineCells(l);
    pictures << l.iconKey();
  }
  // The cells were built in the order of m_lines, and selectedLine() depends on it: sorting or
  // filtering the grid alone would make the buttons act on the wrong line.
  ui::loadLines(lvwListAssessment->grid(), std::move(cells), 0, pictures);
  // Revoke and Print act on a selected line: there is one after every load
  // that finds lines, and none otherwise.
  const bool any = !m_lines.empty();
  btnCancel->setEnabled(any);
  btnPrint->setEnabled(any);
  if (any) lvwListAssessment->setCurrentCell(0, 0);
  return true;
}

QStringList frmAssessmentStatus::lineCells(const StatusLine& l) const {
  return {l.PatientName, l.Code,         l.Exam,     l.quantityText(), l.RefNum,    l.amountText(),
          l.Status,      l.RecordStatus, l.AssessID, l.IDNum,          l.RevenueId, l.RequestDoctor};
}

int frmAssessmentStatus::selectedLine() const {
  const int row = lvwListAssessment->currentRow();
  // Answers -1 when no row is current or the row has no line behind it; with 3 lines, rows 0 to 2
  // pass.
  return row >= 0 && row < int(m_lines.size()) ? row : -1;
}

void frmAssessmentStatus::btnCancel_Click() {
  if (!ui::showsTypedSearch(lvwListAssessment)) return;
  const int index = selectedLine();
  if (index < 0) return;
  // A copy, because a refusal reloads the list and replaces m_lines while the line's AssessID is
  // still needed.
  const StatusLine line = m_lines[size_t(index)];
  // Holds the one message shown at the end: a refusal known from the status, or else what revoke
  // answers. A refusal here skips both the question and the revoke.
  QString said = revokeRefusal(line.Status);
  if (said.isEmpty()) {
    // One click takes back every line of the assessment: a click on the
    // wrong line must not do that unasked.
    if (m_app.ui->msgBox(revokeQuestion(line), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, kMessage) != vb::vbYes) return;
    if (!ui::runStep(*m_app.ui, kMessage, [&] { said = m_status.revoke(line); })) return;
  }
  m_app.ui->msgBox(said, vb::vbOKOnly, kMessage);
  // Success is recognised by its exact text, so revoke() has to answer with revokedText() for the
  // row to be updated in place.
  if (said != revokedText()) {
    // Refused: the list may be older than what a cashier or another
    // workstation did meanwhile, so it shows the lines as they are now.
    reloadAt(line.AssessID);
    return;
  }
  StatusLine& l = m_lines[size_t(index)];
  l.Status = QStringLiteral("REVOKED");
  l.RecordStatus = QStringLiteral("R");
  ui::FlexGridModel& cells = lvwListAssessment->grid();
  const int row = index + cells.FixedRows();
  cells.setRowTexts(row, lineCells(l));
  // Set after the status fields have changed, since the key is asked of the updated line.
  cells.setCellValue(row, 0, l.iconKey());
}

// Selects the first line of the given assessment after the reload. If it is no longer listed, the
// load's own choice of the first row stands; if the reload fails, the old list is searched
// instead.
void frmAssessmentStatus::reloadAt(const QString& assessId) {
  Load_AssessmentStatus(m_search);
  for (int i = 0; i < int(m_lines.size()); ++i) {
    if (m_lines[size_t(i)].AssessID != assessId) continue;
    lvwListAssessment->setCurrentCell(i, 0);
    return;
  }
}

void frmAssessmentStatus::btnPrint_Click() {
  if (!ui::showsTypedSearch(lvwListAssessment)) return;
  const int index = selectedLine();
  if (index < 0) return;
  // A reference is enough here, since nothing below reloads m_lines.
  const StatusLine& selected = m_lines[size_t(index)];
  // The refusal and the slip both get the whole list along with the selected line, so they can
  // look at the other lines loaded with it.
  if (const QString why = AssessmentStatus::reprintRefusal(m_lines, selected); !why.isEmpty()) {
    m_app.ui->msgBox(why, vb::vbInformation, QString());
    return;
  }
  ui::runStep(*m_app.ui, kMessage, [&] {
    if (printAssessmentSlip(m_app, AssessmentStatus::reprintSlip(m_lines, selected, m_app.SectionCode)))
      core::ShowReport(m_app, false, QStringLiteral("Charge Slip Printing"), false);
  });
}

}  // namespace billing::forms
