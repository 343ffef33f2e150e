/*
 * Shows a modal list of ultrasound exams and hands the chosen one back through public fields.
 * showModal puts SearcherText in the box and runs the first search; after that each edit of the
 * box runs Load_UltraExamList again. Select, a double click and Enter on the list all end in
 * cmdSelect_Click, which copies the current row into SearcherDescription and SearcherCode.
 * m_searched holds the text the listed rows were found with, so that the list can be told apart
 * from newer text in the box.
 */
#include "lookup/forms/frmsearcher.h"

#include "components/likepattern.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup::forms {

frmSearcher::frmSearcher(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmSearcher"));
  setWindowTitle(QStringLiteral("Search Ultra Exam"));
  setModal(true);
  resize(520, 420);
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Ultra Exam "), this);
  title->setObjectName(QStringLiteral("lblTitle"));
  layout->addWidget(title);
  txtSearchStr = new QLineEdit(this);
  txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
  txtSearchStr->installEventFilter(this);
  layout->addWidget(txtSearchStr);
  auto* frame = new QGroupBox(QStringLiteral("Records List"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  grdDispWindow = new ui::ListGrid(frame, QStringLiteral("grdDispWindow"));
  grdDispWindow->installEventFilter(this);
  frameLayout->addWidget(grdDispWindow);
  layout->addWidget(frame, 1);
  auto* bottom = new QHBoxLayout;
  auto* tip = new QLabel(QStringLiteral("Press [Select] Enter or Double Click on the Table to Select, Cancel to Abort"), this);
  tip->setObjectName(QStringLiteral("lblHelpTip"));
  bottom->addWidget(tip, 1);
  cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
  cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // A QDialog lets Enter in a text box press an auto-default button. With this off on both, Enter
  // in the search box neither selects nor cancels.
  cmdSelect->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);
  bottom->addWidget(cmdSelect);
  bottom->addWidget(cmdCancel);
  layout->addLayout(bottom);
  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    SearcherCode.clear();
    reject();
  });
  connect(txtSearchStr, &QLineEdit::textEdited, this, [this](const QString& text) { Load_UltraExamList(text); });
  connect(grdDispWindow, &ui::ListGrid::cellDoubleClicked, this, [this] { cmdSelect_Click(); });
  ui::stepListFromBox(txtSearchStr, grdDispWindow, {[this] { Load_UltraExamList(txtSearchStr->text()); }, [this] { return m_searched; }});
}

void frmSearcher::showModal() {
  // The list opens on the search its box shows.
  txtSearchStr->setText(SearcherText);
  // setText does not emit textEdited, so the first search has to be run by hand.
  Load_UltraExamList(SearcherText);
  ui::setColumnWidthsTwips(grdDispWindow, {100, 4200, 1500});
  exec();
}

void frmSearcher::Load_UltraExamList(const QString& filter) {
  sql::Rows rows;
  // A failing search leaves the list as it was.
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
        // Both sides are upper-cased, so case does not matter. The column order counts:
        // cmdSelect_Click reads the name from grid column 1 and the id from column 2.
        rows = m_app.db().query(QStringLiteral("SELECT UltraExam AS UtraExam, UltraExamID AS UltraExamId FROM BUILD_FILE..tbCoUltraExam"
                                               " WHERE UPPER(UltraExam) LIKE ? ESCAPE '!' ORDER BY UltraExam"),
                                {components::likePrefix(filter.toUpper())});
      }))
    return;
  // Set only after the query has succeeded, so after a failure it still belongs to the rows left
  // on show. An empty result counts as a search too and empties the list.
  m_searched = filter;
  if (rows.empty())
    grdDispWindow->setRowCount(0);
  else
    ui::bindRows(grdDispWindow, rows, 3, true);
  ui::setColumnWidthsTwips(grdDispWindow, {100, 4200, 1500});
}

void frmSearcher::cmdSelect_Click() {
  if (!ui::showsTypedSearch(grdDispWindow)) return;
  const int row = grdDispWindow->currentRow();
  // Name and code are taken together or not at all: with no current row (-1) or an empty id
  // neither field is touched.
  if (row >= 0 && !ui::cellText(grdDispWindow, row, 2).isEmpty()) {
    SearcherDescription = ui::cellText(grdDispWindow, row, 1);
    SearcherCode = ui::cellText(grdDispWindow, row, 2);
  }
  accept();
}

bool frmSearcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdDispWindow && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return is the main key and Enter the one on the number pad. Returning true ends the event
    // here, so the grid does not handle the same key press again.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      cmdSelect_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace lookup::forms
