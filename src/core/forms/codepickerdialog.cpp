#include "core/forms/codepickerdialog.h"

#include "core/forms/pickers.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/keypress.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/screenfit.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/twips.h"
#include "platform/ui/typeahead.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

CodePickerDialog::CodePickerDialog(const components::PickRequest& request, QWidget* parent) : QDialog(parent), m_request(request) {
  setObjectName(QStringLiteral("frmCodePicker"));
  setWindowTitle(request.title);
  setModal(true);
  resize(560, 420);
  auto* layout = new QVBoxLayout(this);
  txtSearch = new QLineEdit(request.text, this);
  txtSearch->setObjectName(QStringLiteral("txtSearch"));
  KeyPress().attach(txtSearch);
  txtSearch->installEventFilter(this);
  layout->addWidget(txtSearch);
  grdList = new ui::ListGrid(this, QStringLiteral("grdList"));
  grdList->setColumnCount(int(request.headers.size()));
  grdList->setHorizontalHeaderLabels(request.headers);
  for (int c : request.rightColumns) ui::alignRight(grdList, {c});
  // The columns the table's own width, the last one stretched to the edge.
  grdList->grid().setColWidth(-1, grdList->horizontalHeader()->defaultSectionSize() * ui::kTwipsPerPixel);
  grdList->horizontalHeader()->setStretchLastSection(true);
  grdList->installEventFilter(this);
  layout->addWidget(grdList, 1);
  ui::stepListFromBox(txtSearch, grdList);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const ui::SelectCancel chosen = ui::addSelectCancel(this, buttons);
  cmdSelect = chosen.select;
  cmdCancel = chosen.cancel;
  layout->addLayout(buttons);
  connect(cmdSelect, &QPushButton::clicked, this, [this] { choose(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(txtSearch, &QLineEdit::textEdited, this, [this] { reload(); });
  connect(grdList, &ui::ListGrid::cellDoubleClicked, this, [this] { choose(); });
  reload();
}

void CodePickerDialog::reload() {
  m_rows = m_request.search ? m_request.search(txtSearch->text()) : std::vector<QStringList>{};
  ui::setCells(grdList, m_rows);
  // Each column as wide as what it holds (an exam's name is how the clerk
  // tells two codes apart), the window widened to show them, within the
  // screen.
  for (int c = 0; c + 1 < grdList->columnCount(); ++c) grdList->resizeColumnToContents(c);
  ui::widenToShowColumns(*this, *grdList);
  if (!m_rows.empty()) grdList->setCurrentCell(0, 0);
  cmdSelect->setEnabled(!m_rows.empty());
}

void CodePickerDialog::choose() {
  const int row = grdList->currentRow();
  if (row < 0 || row >= int(m_rows.size())) return;
  m_chosen = m_rows[size_t(row)];
  accept();
}

bool CodePickerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (watched == grdList || watched == txtSearch)) {
      choose();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::optional<QStringList> DialogPickList::pick(const components::PickRequest& request) {
  auto* dialog = new CodePickerDialog(request, QApplication::activeWindow());
  // The list opens on a key (a department's Enter) the clerk typed on past:
  // what follows is the list's search. The keys typed after the Enter that
  // picks are the next cells': the list, closed, is kept until they have come.
  ui::execTakingTypeAhead(dialog, dialog->findChild<QLineEdit*>(QStringLiteral("txtSearch")));
  return dialog->chosen();
}

void installPickers(core::AppState& app) {
  static DialogPickList dialogs;
  if (app.CodeSearch && !app.CodeSearch->picker()) app.CodeSearch->setPicker(&dialogs);
  if (app.RadiologySearch && !app.RadiologySearch->picker()) app.RadiologySearch->setPicker(&dialogs);
}

}  // namespace core
