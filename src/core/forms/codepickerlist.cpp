#include "core/forms/codepickerlist.h"

#include "core/forms/pickers.h"
#include "platform/ui/afterwait.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridview.h"
#include "platform/ui/keypress.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowpanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

CodePickerList::CodePickerList(const components::PickRequest& request, ui::PickAnswered answered, QWidget* parent)
    : QWidget(parent), m_request(request), m_answered(std::move(answered)) {
  setObjectName(QStringLiteral("frmCodePicker"));
  setWindowTitle(request.title);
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
  ui::stepListFromBox(txtSearch, grdList, {[this] { reload(); }, [this] { return m_searched; }});
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const ui::SelectCancel chosen = ui::addSelectCancel(this, buttons);
  cmdSelect = chosen.select;
  cmdCancel = chosen.cancel;
  layout->addLayout(buttons);
  connect(cmdSelect, &QPushButton::clicked, this, [this] { choose(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
  connect(txtSearch, &QLineEdit::textEdited, this, [this] { reload(); });
  connect(grdList, &ui::ListGrid::cellDoubleClicked, this, [this] { choose(); });
  reload();
}

CodePickerList* CodePickerList::open(QWidget* host, const components::PickRequest& request, ui::PickAnswered answered) {
  // The list belongs to the window it stands in and goes with it; without a
  // window shown it is a window of its own.
  auto* list = new CodePickerList(request, std::move(answered), ui::panelWindow(host));
  list->m_inWindow = std::make_unique<ui::InWindow>(*list, host);
  if (!list->m_inWindow->inWindow()) list->setWindowModality(Qt::ApplicationModal);
  list->show();
  list->txtSearch->setFocus();
  list->txtSearch->end(false);
  return list;
}

CodePickerList::~CodePickerList() = default;

QSize CodePickerList::sizeHint() const {
  // Each column as wide as what it holds (an exam's name is how the clerk
  // tells two codes apart).
  const int columns = ui::wantedColumnsWidth(*grdList);
  const QMargins m = layout()->contentsMargins();
  return QSize(std::max(560, columns + grdList->verticalHeader()->width() + 2 * grdList->frameWidth() + m.left() + m.right() + 24), 420);
}

void CodePickerList::reload() {
  m_searched = txtSearch->text();
  m_rows = m_request.search ? m_request.search(m_searched) : std::vector<QStringList>{};
  ui::setCells(grdList, m_rows);
  if (!m_rows.empty()) grdList->setCurrentCell(0, 0);
  cmdSelect->setEnabled(!m_rows.empty());
}

void CodePickerList::choose() {
  if (!ui::showsTypedSearch(grdList)) return;
  const int row = grdList->currentRow();
  if (row < 0 || row >= int(m_rows.size())) return;
  finish(m_rows[size_t(row)]);
}

void CodePickerList::finish(const ui::PickAnswer& answer) {
  if (!m_answered) return;
  const ui::PickAnswered answered = std::move(m_answered);
  m_answered = nullptr;
  // Hidden first: the window takes its keys again, the focus back where it
  // was, before the step that asked runs on with the answer.
  hide();
  m_inWindow.reset();
  deleteLater();
  answered(answer);
}

void CodePickerList::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hidden by the program while still open (its window hidden): left without
  // a choice, once the hiding is over. A list destroyed with its window never
  // gets there.
  if (m_answered)
    ui::later(this, [this] {
      if (!isVisible()) finish(std::nullopt);
    });
}

void CodePickerList::closeEvent(QCloseEvent* event) {
  // Closed with the window it stands in: left as Esc leaves it, and the step
  // that asked has its answer before the window goes on closing.
  finish(std::nullopt);
  QWidget::closeEvent(event);
}

bool CodePickerList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == grdList || watched == txtSearch)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      choose();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      finish(std::nullopt);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

std::optional<QStringList> DialogPickList::pick(const components::PickRequest& request) {
  // Inside a step the list's answer is given when the step runs again;
  // elsewhere the list is waited for on the window the user works in.
  return ui::pickAnswer([request](QWidget* host, ui::PickAnswered answered) -> QObject* {
    return CodePickerList::open(host, request, std::move(answered));
  }, ui::windowWorkedIn());
}

void installPickers(core::AppState& app) {
  static DialogPickList dialogs;
  if (app.CodeSearch && !app.CodeSearch->picker()) app.CodeSearch->setPicker(&dialogs);
  if (app.RadiologySearch && !app.RadiologySearch->picker()) app.RadiologySearch->setPicker(&dialogs);
}

}  // namespace core
