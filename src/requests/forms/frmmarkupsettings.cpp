/*
 * Runs a modal dialog for listing, searching, adding and editing markups, with reads and writes
 * going through m_markups. Opening loads the full list; a search replaces it only when something
 * is found. The grid and m_listing are filled together, so the current row number leads to a code,
 * and that code is used to read the whole markup into the entry fields. Add and Edit open those
 * fields and disable the list, which keeps row changes from overwriting what is typed. A
 * successful save clears the fields, enables the list and reads it again.
 */
#include "requests/forms/frmmarkupsettings.h"

#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listrows.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/keypress.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace requests::forms {

namespace {

// The old widths, but never narrower than a column's name ("MarkupID"); the
// code shows centred.
void layOutListing(ui::ListGrid* grid) {
  ui::setColumnWidthsTwips(grid, {200, 800, 1000, 3000});
  // A result without columns leaves the grid with only its leading column 0, so there is no code
  // column to centre.
  if (grid->columnCount() > 1) grid->grid().setColAlignment(1, ui::FlexGridModel::flexAlignCenterCenter);
}

const QString kTitle = QStringLiteral("Message");

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // In a dialog, Qt lets Enter press an auto-default button; with this off, Enter in a text box
  // does not set off Add or Save.
  b->setAutoDefault(false);
  return b;
}

QLineEdit* textBox(QWidget* parent, const QString& name) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  return t;
}

}  // namespace

// Building the dialog reads no markups; that waits for showModal. The signals are connected last,
// when the widgets their handlers touch exist. Qt's parent ownership deletes the widgets, so the
// members are plain pointers.
frmMarkupSettings::frmMarkupSettings(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_markups(app) {
  setObjectName(QStringLiteral("frmMarkupSettings"));
  setWindowTitle(QStringLiteral("Mark up settings"));
  setModal(true);
  resize(ui::twipsToPixels(9000), ui::twipsToPixels(6500));

  auto* layout = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(QStringLiteral("Search"), this));
  txtSearch = textBox(this, QStringLiteral("txtSearch"));
  KeyPress().attach(txtSearch);
  txtSearch->installEventFilter(this);
  searchRow->addWidget(txtSearch, 1);
  tlbbtnSearch = new QToolButton(this);
  tlbbtnSearch->setObjectName(QStringLiteral("tlbbtnSearch"));
  tlbbtnSearch->setText(QStringLiteral("Search"));
  searchRow->addWidget(tlbbtnSearch);
  layout->addLayout(searchRow);

  grdListing = new ui::ListGrid(this, QStringLiteral("grdListing"));
  layout->addWidget(grdListing, 1);

  auto* entry = new QGroupBox(this);
  entry->setObjectName(QStringLiteral("fraEntry"));
  auto* form = new QGridLayout(entry);
  txtCode = textBox(entry, QStringLiteral("txtCode"));
  txtCode->setReadOnly(true);
  txtMarkup = textBox(entry, QStringLiteral("txtMarkup"));
  txtMarkup->installEventFilter(this);
  txtDesc = textBox(entry, QStringLiteral("txtDesc"));
  KeyPress().attach(txtDesc);
  form->addWidget(new QLabel(QStringLiteral("Code"), entry), 0, 0);
  form->addWidget(txtCode, 0, 1);
  form->addWidget(new QLabel(QStringLiteral("Mark up"), entry), 1, 0);
  form->addWidget(txtMarkup, 1, 1);
  const char* ops[] = {"*", "+"};
  auto* opRow = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    // Both buttons have the same parent, which makes Qt treat them as one exclusive group. The
    // index carries meaning: 0 is "*" and 1 is "+", both when a markup is shown and when it is
    // saved.
    optMarkup[i] = new QRadioButton(QString::fromLatin1(ops[i]), entry);
    optMarkup[i]->setObjectName(QStringLiteral("optMarkup_%1").arg(i));
    opRow->addWidget(optMarkup[i]);
  }
  chkActive = new QCheckBox(QStringLiteral("Active"), entry);
  chkActive->setObjectName(QStringLiteral("chkActive"));
  opRow->addWidget(chkActive);
  opRow->addStretch();
  form->addLayout(opRow, 1, 2);
  form->addWidget(new QLabel(QStringLiteral("Description"), entry), 2, 0);
  form->addWidget(txtDesc, 2, 1, 1, 2);
  layout->addWidget(entry);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdAdd = button(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
  cmdEdit = button(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
  cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
  cmdExit = button(this, QStringLiteral("cmdExit"), QStringLiteral("&Close"));
  for (QPushButton* b : {cmdAdd, cmdEdit, cmdSave, cmdExit}) buttons->addWidget(b);
  layout->addLayout(buttons);

  // The entry fields are closed until Add or Edit opens them.
  setEntryEnabled(false);

  connect(tlbbtnSearch, &QToolButton::clicked, this, [this] { tlbbtnSearch_Click(); });
  // The second function hands over the text the listed markups were found with, which can differ
  // from what the box holds now. Being a function, it gives the value at the time of the call.
  ui::stepListFromBox(txtSearch, grdListing, {[this] { tlbbtnSearch_Click(); }, [this] { return m_searched; }});
  connect(grdListing->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { grdListing_RowChange(); });
  // A click on the row already current shows its markup again (or says the
  // row has none); a click that moved the row has shown it.
  connect(grdListing, &QAbstractItemView::clicked, this, [this] {
    // On opening, row 0 is current but txtCode is empty, so a click there moves no row, yet the
    // codes differ and the markup is read. A click on another row has already run
    // grdListing_RowChange, so the codes match and nothing is read twice.
    if (txtCode->text() != currentCode() || currentCode().isEmpty()) grdListing_Click();
  });
  connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void frmMarkupSettings::showModal() {
  Form_Load();
  exec();
}

void frmMarkupSettings::Form_Load() {
  grdListing->clear();
  grdListing->setColumnCount(4);
  grdListing->setRowCount(1);
  // Emptied along with the grid, so currentCode cannot return a code from an earlier showing.
  m_listing = {};
  ui::setHeaders(grdListing, {QString(), QStringLiteral("Code"), QStringLiteral("MarkUp"), QStringLiteral("Description")});
  layOutListing(grdListing);
  load_Normalvalues();
}

void frmMarkupSettings::load_Normalvalues() {
  ui::runStep(*m_app.ui, kTitle, [this] {
    const MarkupListing all = m_markups.loadAll();
    // With no markups, the headers set by Form_Load stay in place.
    if (all.rows.empty()) return;
    // Every markup: the list of an empty search.
    m_searched.clear();
    bindListing(all);
  });
}

// The list shows the result's columns from column 1 on, under their names.
void frmMarkupSettings::bindListing(const MarkupListing& listing) {
  {
    // The flag must drop before the grdListing_RowChange call below, which returns at once while
    // it is set. That is why the fill has its own block.
    const QScopedValueRollback binding(m_binding, true);
    fillListing(listing);
  }
  // A markup on show gives way to the one on the row now current, never
  // left beside a list it is not the highlighted row of.
  if (!txtCode->text().isEmpty()) grdListing_RowChange();
}

void frmMarkupSettings::fillListing(const MarkupListing& listing) {
  m_listing = listing;
  ui::FlexGridModel& cells = grdListing->grid();
  cells.setRedraw(false);
  grdListing->clear();
  // One more than the result's columns, for the blank column 0: three result columns give a grid
  // of four, with the code in column 1.
  const int cols = int(listing.columnNames.size()) + 1;
  grdListing->setColumnCount(cols);
  grdListing->setHorizontalHeaderLabels(QStringList{QString()} + listing.columnNames);
  ui::loadDataRows(cells, QList<QStringList>(listing.rows.begin(), listing.rows.end()), 1);
  layOutListing(grdListing);
  cells.setRedraw(true);
  // This may signal a row change, which m_binding silences. If row 0 was already current there is
  // no signal, so bindListing makes the call itself.
  grdListing->setCurrentCell(0, 1);
}

// The code of the markup on the current row, as it was read.
QString frmMarkupSettings::currentCode() const {
  const int row = grdListing->currentRow();
  // Covers no current row (-1), a grid row with no markup behind it, and a markup without cells.
  // Callers take the empty string as "no markup here".
  if (row < 0 || row >= int(m_listing.rows.size()) || m_listing.rows[size_t(row)].isEmpty()) return QString();
  // The code has to be the first column of what loadAll and search return.
  return m_listing.rows[size_t(row)].front();
}

void frmMarkupSettings::grdListing_Click() {
  std::optional<MarkupRow> markup;
  // The markup is read again by its code, since its status and operation are needed too. If the
  // step fails, the fields keep what they held.
  if (!ui::runStep(*m_app.ui, kTitle, [&] { markup = m_markups.loadOne(currentCode()); })) return;
  if (!markup) {
    m_app.ui->msgBox(QStringLiteral("No data found."), vb::vbOKOnly, kTitle);
    return;
  }
  txtCode->setText(markup->MarkupID);
  txtMarkup->setText(markup->Markup);
  txtDesc->setText(markup->Description);
  chkActive->setChecked(markup->Status == QLatin1String("A"));
  if (markup->Operation == QLatin1String("*"))
    optMarkup[0]->setChecked(true);
  else if (markup->Operation == QLatin1String("+"))
    optMarkup[1]->setChecked(true);
}

void frmMarkupSettings::grdListing_RowChange() {
  // Only the idle list shows its rows: an entry keeps what the user typed.
  if (m_binding || !grdListing->isEnabled() || currentCode().isEmpty()) return;
  grdListing_Click();
}

void frmMarkupSettings::setEntryEnabled(bool enabled) {
  // The casts give the list one element type, without which the loop does not compile. txtCode is
  // left out because it is read-only throughout.
  for (QWidget* w : {static_cast<QWidget*>(txtDesc), static_cast<QWidget*>(txtMarkup), static_cast<QWidget*>(chkActive),
                     static_cast<QWidget*>(optMarkup[0]), static_cast<QWidget*>(optMarkup[1])})
    w->setEnabled(enabled);
}

void frmMarkupSettings::cmdAdd_Click() {
  // This code stays in txtCode until the save, which passes it on; an edit passes the code of the
  // markup loaded.
  txtCode->setText(kNewMarkupCode);
  setEntryEnabled(true);
  // Must follow setEntryEnabled, as a disabled box cannot take the focus.
  txtMarkup->setFocus();
  txtDesc->clear();
  cmdAdd->setEnabled(false);
  cmdEdit->setEnabled(false);
  grdListing->setEnabled(false);
}

void frmMarkupSettings::cmdEdit_Click() {
  if (!ui::showsTypedSearch(grdListing)) return;
  if (currentCode().isEmpty()) {
    m_app.ui->msgBox(QStringLiteral("Sorry no code to edit."), vb::vbOKOnly, QString());
    return;
  }
  grdListing_Click();
  cmdAdd->setEnabled(false);
  cmdEdit->setEnabled(false);
  setEntryEnabled(true);
  grdListing->setEnabled(false);
}

void frmMarkupSettings::cmdSave_Click() {
  if (m_app.ui->msgBox(QStringLiteral("Are you sure you want to save this entry?"), vb::vbYesNo | vb::vbQuestion, kTitle) != vb::vbYes) {
    // Answering No does not end an open entry: the list is read again, but being disabled it
    // leaves the typed fields alone.
    load_Normalvalues();
    return;
  }
  if (txtDesc->text().trimmed().isEmpty()) {
    m_app.ui->msgBox(QStringLiteral("Can't save blank description"), vb::vbExclamation, kTitle);
    return;
  }
  const QString status = chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
  // No operation chosen is no operation: a markup is never saved as "+" by default.
  const QString operation = optMarkup[0]->isChecked() ? QStringLiteral("*") : optMarkup[1]->isChecked() ? QStringLiteral("+") : QString();
  // The text and the operation are judged together; with neither button chosen, the operation
  // arrives empty. An empty reply means no objection.
  if (const QString why = MarkupSettings::refusal(txtMarkup->text(), operation); !why.isEmpty()) {
    m_app.ui->msgBox(why, vb::vbExclamation, kTitle);
    return;
  }
  try {
    // Saves under txtCode, not the current row's code: a search or a No answer can refill the list
    // during an entry and move the highlight to row 0.
    m_markups.save(txtCode->text(), txtMarkup->text(), txtDesc->text(), status, operation);
  } catch (const sql::SqlError& e) {
    // True means the user has already been told, so no second message follows. Either way the
    // return skips the clearing below, and the entry stays open for another try.
    if (ui::toldAsItself(*m_app.ui, e.message(), kTitle)) return;
    m_app.ui->msgBox(QStringLiteral("The markup was not saved.\n\n") + e.message(), vb::vbCritical, kTitle);
    return;
  }
  m_app.ui->msgBox(QStringLiteral("Data Successfully Saved."), vb::vbInformation, QStringLiteral("Message Alert!"));
  // Has to be empty before the reload at the end, or bindListing would show the first row's markup
  // in the fields just cleared.
  txtCode->clear();
  txtDesc->clear();
  txtMarkup->clear();
  // Radio buttons of one group cannot all be cleared without this.
  for (QRadioButton* o : optMarkup) o->setAutoExclusive(false);
  for (QRadioButton* o : optMarkup) o->setChecked(false);
  for (QRadioButton* o : optMarkup) o->setAutoExclusive(true);
  cmdAdd->setEnabled(true);
  cmdEdit->setEnabled(true);
  setEntryEnabled(false);
  grdListing->setEnabled(true);
  load_Normalvalues();
}

void frmMarkupSettings::tlbbtnSearch_Click() {
  ui::runStep(*m_app.ui, kTitle, [this] {
    const QString searched = txtSearch->text();
    const MarkupListing found = m_markups.search(searched);
    // A search that finds nothing changes neither the list nor m_searched. If "lens" filled the
    // list and "lensx" finds none, the "lens" rows stay and m_searched is still "lens".
    if (found.rows.empty()) return;
    m_searched = searched;
    bindListing(found);
  });
}

void frmMarkupSettings::Lock_EntryFields() {
  cmdSave->setEnabled(false);
  txtDesc->setEnabled(false);
  txtCode->setEnabled(false);
  txtMarkup->setEnabled(false);
  optMarkup[0]->setEnabled(false);
  optMarkup[1]->setEnabled(false);
  cmdAdd->setEnabled(true);
  cmdEdit->setEnabled(true);
}

void frmMarkupSettings::cmdExit_Click() {
  Lock_EntryFields();
  // Ends the exec call in showModal, which ignores the result. Text typed but not saved is dropped
  // without a question.
  accept();
}

bool frmMarkupSettings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt has separate codes for the main Enter key and the keypad's. Returning true stops the key
    // here, so the dialog does not act on it as well.
    if (watched == txtSearch && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      tlbbtnSearch_Click();
      return true;
    }
    if (watched == txtMarkup) {
      const QString text = key->text();
      // Keys such as the arrows carry no text and pass. Backspace usually carries one control
      // character, so markupKeyAllowed has to accept it. Text pasted from the box's menu does not
      // come this way; the check in cmdSave_Click sees it whole.
      if (text.size() == 1 && !MarkupSettings::markupKeyAllowed(text.at(0))) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace requests::forms
