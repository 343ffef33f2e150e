/*
 * A modal dialog that lists pharmacy requests found by a search, and revokes the selected one or
 * prints by its patient. Opening, Enter in the box and the refresh after a revoke all go through
 * searchText into Load_PHStatusList, which fills m_lines and the grid in the same order.
 * selectedLine relies on that order to turn the current row into a request. m_searched keeps the
 * box text the shown lines were found with, so it has to change together with them.
 */
#include "receivables/forms/frmphstatus.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "core/listrows.h"
#include "core/reporthelpers.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listrows.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/twips.h"
#include "platform/vb/messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

namespace receivables::forms {

namespace {

using vb::kMessage;
// The request date with its time, the captions and a visit number are shown whole.
constexpr ui::ListColumn kColumns[] = {
    {"Name", 2600},    {"RequestDate", 2500}, {"Code", 800}, {"ItemName", 2100},  {"ItemDesc", 1300}, {"Quantity", 900}, {"Amount", 1000},
    {"Remarks", 1200}, {"RequestNum", 1200},  {"RefNum", 0}, {"RecordStatus", 0}, {"IdNum", 1300},    {"HospNum", 900}};

}  // namespace

frmPHStatus::frmPHStatus(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_list(app) {
  setObjectName(QStringLiteral("frmPHStatus"));
  setWindowTitle(QStringLiteral("Pharmacy Requests"));
  setModal(true);
  resize(ui::twipsToPixels(16500), ui::twipsToPixels(7000));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Pharmacy Request Status")));

  auto* frame = new QGroupBox(this);
  auto* search = new QHBoxLayout(frame);
  search->addWidget(new QLabel(QStringLiteral("Search"), frame));
  cmbSearch = ui::makeSearchKinds(frame, {QStringLiteral("Adm #"), QStringLiteral("Last Name")});
  search->addWidget(cmbSearch);
  txtSearch = new QLineEdit(frame);
  txtSearch->setObjectName(QStringLiteral("txtSearch"));
  ui::onEnter(txtSearch, [this] { txtSearch_Enter(); });
  search->addWidget(txtSearch, 1);
  search->addWidget(new QLabel(QStringLiteral("To Search, type the admission Number or Lastname on the box provided for it."), frame));
  layout->addWidget(frame);

  // Each line shows its status as a picture beside the patient's name.
  ui::ListGrid* list = ui::makeListGrid(this, QStringLiteral("lvwListAssessment"), kColumns);
  ui::alignRight(list, {5, 6});
  // The value tested is the status word that Load_PHStatusList passes beside the texts, not the
  // name in the cell. Any word other than "paid" and "revoke", an empty one included, gets the
  // information icon.
  list->grid().setPictures(0, [st = style()](const QVariant& value) -> QVariant {
    const QString status = value.toString();
    return st->standardIcon(status == QLatin1String("paid")     ? QStyle::SP_DialogApplyButton
                            : status == QLatin1String("revoke") ? QStyle::SP_DialogCancelButton
                                                                : QStyle::SP_MessageBoxInformation);
  });
  lvwListAssessment = list;
  layout->addWidget(lvwListAssessment, 1);
  // m_searched is read through a lambda because it changes with each search; a copy taken here
  // would stay empty.
  ui::stepListFromBox(txtSearch, lvwListAssessment, {[this] { txtSearch_Enter(); }, [this] { return m_searched; }});
  lblMoreMatched = ui::makeMoreMatched(this, core::moreMatchedText());
  layout->addWidget(lblMoreMatched);

  const ui::RevokePrintClose buttons = ui::addRevokePrintClose(this, layout, QStringLiteral(" &Print by Patient"));
  btnCancel = buttons.revoke;
  btnPrint = buttons.print;
  btnClose = buttons.close;

  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  // This follows the selection model the list has now. Giving the list another model later would
  // replace the selection model and leave the buttons without updates.
  connect(lvwListAssessment->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateButtons(); });
}

void frmPHStatus::showModal() {
  Form_Load();
  exec();
}

void frmPHStatus::Form_Load() {
  // Index 1 is "Last Name", the second kind given to makeSearchKinds.
  cmbSearch->setCurrentIndex(1);
  txtSearch->clear();
  searchText(QString(), QString());
  // What the clerk types first is the name or admission number to find.
  txtSearch->setFocus();
}

bool frmPHStatus::Load_PHStatusList(const QString& Search) {
  const bool loaded = ui::runStep(*m_app.ui, kMessage, [&] {
    ui::WaitCursor wait;
    // The result goes into a local first, so a query that throws leaves m_lines and the grid as
    // they were. m_lines is then replaced before the grid, because selecting a cell can call
    // updateButtons, which reads it.
    std::vector<PHStatusLine> lines = m_list.Load_PHStatusList(Search);
    m_lines = std::move(lines);
    lblMoreMatched->setVisible(m_list.moreMatched());
    QList<QStringList> texts;
    QList<QVariant> statuses;
    texts.reserve(qsizetype(m_lines.size()));
    for (const PHStatusLine& l : m_lines) {
      // The thirteen texts must keep the order of kColumns: Quantity and Amount, for example, have
      // to land in columns 5 and 6, which the constructor right-aligns.
      texts << QStringList{l.PatientName, l.RequestDate, l.ItemID,       l.ItemName,     l.ItemDesc, l.Quantity, l.Amount,
                           l.Remarks,     l.RequestNum,  l.referencenum, l.RecordStatus, l.IDNum,    l.HospNum};
      statuses << l.statusWord;
    }
    ui::FlexGridModel& grid = lvwListAssessment->model();
    ui::loadLines(grid, std::move(texts), 0, statuses);
    // Rows count from the grid's top here, fixed rows included, so the first line is at
    // FixedRows(); an empty list has none to select.
    if (!m_lines.empty()) grid.setCurrentCell(grid.FixedRows(), 0);
  });
  // Needed after an empty or failed search too, when a change of the current row cannot be counted
  // on to refresh the buttons.
  updateButtons();
  return loaded;
}

void frmPHStatus::updateButtons() {
  // Revoke while lines show; Print needs the line whose patient it prints.
  btnCancel->setEnabled(!m_lines.empty());
  btnPrint->setEnabled(selectedLine() != nullptr);
}

// The pointer leads into m_lines and is invalid after the next successful search, so callers copy
// the line before they go on. No current row, or one past the lines, gives null.
const PHStatusLine* frmPHStatus::selectedLine() const {
  const QModelIndex current = lvwListAssessment->currentIndex();
  const int i = current.isValid() ? current.row() : -1;
  return i >= 0 && i < int(m_lines.size()) ? &m_lines[size_t(i)] : nullptr;
}

void frmPHStatus::txtSearch_Enter() { searchText(txtSearch->text(), txtSearch->text().trimmed()); }

void frmPHStatus::searchText(const QString& typed, const QString& search) {
  // The lines arriving are this text's already; a failed search keeps the
  // list, and the text it was found with.
  const QString shown = std::exchange(m_searched, typed);
  // With "A" listed and a search for "B" failing, m_searched goes from "A" to "B" and back to "A",
  // matching the lines still shown.
  if (!Load_PHStatusList(search)) m_searched = shown;
}

void frmPHStatus::btnCancel_Click() {
  if (!ui::showsTypedSearch(lvwListAssessment)) return;
  const PHStatusLine* selected = selectedLine();
  if (!selected) return;
  // A copy, because the searchText call below replaces m_lines before line.logId is read.
  const PHStatusLine line = *selected;
  std::optional<PHStatusList::RevokeOutcome> outcome = PHStatusList::refusal(line.RecordStatus);
  if (!outcome) {
    // A click on the wrong line must not take a request back unasked.
    if (m_app.ui->msgBox(PHStatusList::revokeQuestion(line), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, kMessage) != vb::vbYes)
      return;
    // A failed step leaves outcome empty, so this return must come before *outcome is read.
    if (!ui::runStep(*m_app.ui, kMessage, [&] { outcome = m_list.revoke(line); })) return;
  }
  m_app.ui->msgBox(PHStatusList::message(*outcome), vb::vbOKOnly | vb::vbInformation, kMessage);
  // Revoked or refused, the list shows the lines as they are now: a refusal
  // often means another workstation changed the line meanwhile.
  searchText(txtSearch->text(), txtSearch->text());
  select(line.logId);
}

// Searches by logId because a reload can move or drop the line. Without a match, the selection
// Load_PHStatusList made stays.
void frmPHStatus::select(qint64 logId) {
  for (size_t i = 0; i < m_lines.size(); ++i)
    if (m_lines[i].logId == logId) {
      lvwListAssessment->model().setCurrentCell(lvwListAssessment->gridRow(int(i)), 0);
      return;
    }
}

void frmPHStatus::btnPrint_Click() {
  if (!ui::showsTypedSearch(lvwListAssessment)) return;
  const PHStatusLine* line = selectedLine();
  if (!line) return;
  const PHStatusLine chosen = *line;
  ui::runStep(*m_app.ui, kMessage, [&] {
    const QVariantList params = m_list.printParameters(chosen);
    if (core::LoadReport(m_app, core::ReportPath(QStringLiteral("PharmacyRequestByPatient.RPT")), QStringLiteral("CLINICAL_AREA"), params))
      core::ShowReport(m_app, false, QStringLiteral("Pharmacy Request"), false);
  });
}

}  // namespace receivables::forms
