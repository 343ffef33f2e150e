#include "receivables/forms/frmwardentry.h"

#include "core/appstate.h"
#include "core/forms/pickers.h"
#include "core/texthelpers.h"
#include "platform/sql/sqlerror.h"
#include "platform/ui/celleditor.h"
#include "platform/ui/keypress.h"
#include "platform/ui/linegrid.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/twips.h"
#include "platform/vb/messages.h"
#include "requests/forms/requestgridview.h"
#include "server/doctornames.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace receivables::forms {

namespace {

using vb::kMessage;
const QString kDropLinesQuestion = QStringLiteral("The lines typed for this patient are not saved. Are you sure you want to drop them?");
const QString kCodePrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
constexpr int kGridWidthTwips = 11000;

QLineEdit* box(QWidget* parent, const QString& name, bool readOnly = true) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  b->setReadOnly(readOnly);
  return b;
}

template <typename Fn>
void guarded(core::AppState& app, Fn&& fn) {
  ui::runStep(*app.ui, kMessage, std::forward<Fn>(fn));
}

}  // namespace

frmWardEntry::frmWardEntry(core::AppState& app, lookup::PickLists& lists, const WardEdition& edition, QWidget* parent)
    : ui::UnsavedWorkDialog(parent), m_app(app), m_lists(lists), m_edition(edition), m_lines(edition), m_entry(app, m_lines), m_save(app, m_lines) {
  setObjectName(edition.formName);
  setWindowTitle(edition.caption);
  setModal(true);
  buildWidgets();
}

frmWardEntry::~frmWardEntry() = default;

void frmWardEntry::buildWidgets() {
  const bool ph = m_edition.pharmacy();
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  m_frameType = new QGroupBox(QStringLiteral("Patient Type"), this);
  m_frameType->setObjectName(ph ? QStringLiteral("FormFrame_1") : QStringLiteral("Frame2"));
  auto* typeLayout = new QVBoxLayout(m_frameType);
  optType1 = new QRadioButton(QStringLiteral("&OPD Patients"), m_frameType);
  optType1->setObjectName(QStringLiteral("optType_1"));
  // Alt+C is Cancel's: the option takes the next letter of its caption.
  optType2 = new QRadioButton(QStringLiteral("Co&nfined Patients"), m_frameType);
  optType2->setObjectName(QStringLiteral("optType_2"));
  typeLayout->addWidget(optType1);
  typeLayout->addWidget(optType2);
  top->addWidget(m_frameType);

  m_frameInfo = new QGroupBox(QStringLiteral("Patient's Info"), this);
  m_frameInfo->setObjectName(ph ? QStringLiteral("FormFrame_2") : QStringLiteral("Frame1"));
  auto* info = new QGridLayout(m_frameInfo);
  txtPname = box(m_frameInfo, QStringLiteral("txtPname"), false);
  txtHospnum = box(m_frameInfo, QStringLiteral("txtHospnum"));
  txtIdnum = box(m_frameInfo, QStringLiteral("txtIdnum"));
  txtAgeSex = box(m_frameInfo, QStringLiteral("txtAgeSex"));
  txtRoomNo = box(m_frameInfo, QStringLiteral("txtRoomNo"));
  txtDoctor = box(m_frameInfo, QStringLiteral("txtDoctor"));
  txtDoctorID = box(m_frameInfo, QStringLiteral("txtDoctorID"));
  cmdDoctor = new QPushButton(QStringLiteral("..."), m_frameInfo);
  cmdDoctor->setObjectName(QStringLiteral("cmdDoctor"));
  cmdDoctor->setAutoDefault(false);
  KeyPress().attach(txtPname);
  info->addWidget(new QLabel(QStringLiteral("Patient Name "), m_frameInfo), 0, 0);
  info->addWidget(txtPname, 0, 1, 1, 5);
  info->addWidget(new QLabel(QStringLiteral("Hosp. No. "), m_frameInfo), 1, 0);
  info->addWidget(txtHospnum, 1, 1);
  info->addWidget(new QLabel(QStringLiteral("Adm. No. "), m_frameInfo), 1, 2);
  info->addWidget(txtIdnum, 1, 3);
  info->addWidget(new QLabel(QStringLiteral("Age/ Sex"), m_frameInfo), 1, 4);
  info->addWidget(txtAgeSex, 1, 5);
  info->addWidget(new QLabel(QStringLiteral("Room No. "), m_frameInfo), 2, 0);
  info->addWidget(txtRoomNo, 2, 1);
  info->addWidget(new QLabel(QStringLiteral("Req. Doctor :"), m_frameInfo), 2, 2);
  info->addWidget(txtDoctor, 2, 3, 1, 2);
  info->addWidget(txtDoctorID, 2, 5);
  info->addWidget(cmdDoctor, 2, 6);
  top->addWidget(m_frameInfo, 1);
  layout->addLayout(top);

  m_frameItems = new QGroupBox(QStringLiteral("Item List"), this);
  m_frameItems->setObjectName(ph ? QStringLiteral("FormFrame_0") : QStringLiteral("fmeItemList"));
  auto* items = new QVBoxLayout(m_frameItems);
  mshflexEntry = new requests::forms::RequestGridView(m_lines.grid(), m_frameItems, QStringLiteral("mshflexEntry"));
  mshflexEntry->setMinimumSize(ui::twipsToPixels(kGridWidthTwips) + 4, ui::twipsToPixels(3600));
  items->addWidget(mshflexEntry);
  txtEntry = new QLineEdit(mshflexEntry->viewport());
  txtEntry->setObjectName(QStringLiteral("txtEntry"));
  txtEntry->setStyleSheet(QStringLiteral("background: rgb(202, 238, 253)"));
  ui::LineGridCells::Screen cellScreen;
  cellScreen.key = [this](int keyCode, QString& box) { return m_entry.keyDown(keyCode, box); };
  // Before a patient is loaded the box shows where typing will go, unfocused.
  cellScreen.focus = [this] { return m_frameItems->isEnabled(); };
  cellScreen.opening = [this] { setPrompt(); };
  cellScreen.numberMarks = QStringLiteral("./");
  m_lineCells = std::make_unique<ui::LineGridCells>(mshflexEntry, txtEntry, m_lines, *m_app.ui, std::move(cellScreen));
  m_cells = &m_lineCells->cells();
  lblMessage = new QLabel(m_frameItems);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  items->addWidget(lblMessage);
  layout->addWidget(m_frameItems, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const QString captions[3] = {QStringLiteral("&Save"), QStringLiteral("&Cancel"), QStringLiteral("&Delete")};
  for (int i = 0; i < 3; ++i) {
    cmdMedOption[i] = new QPushButton(captions[i], this);
    cmdMedOption[i]->setObjectName(QStringLiteral("cmdMedOption_%1").arg(i));
    cmdMedOption[i]->setAutoDefault(false);
    buttons->addWidget(cmdMedOption[i]);
    connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
  }
  layout->addLayout(buttons);

  txtPname->installEventFilter(this);
  installEventFilter(this);
  connect(cmdDoctor, &QPushButton::clicked, this, [this] { cmdDoctor_Click(); });
  connect(txtEntry, &QLineEdit::textChanged, this, [this] { setPrompt(); });
  mshflexEntry->setCellClicked([this](int row, int column) { gridCellClicked(row, column); });
}

void frmWardEntry::showModal() {
  Form_Load();
  exec();
}

void frmWardEntry::Form_Load() {
  core::installPickers(m_app);
  for (QLineEdit* b : {txtPname, txtHospnum, txtIdnum, txtAgeSex, txtRoomNo, txtDoctor, txtDoctorID}) b->clear();
  m_loaded = LoadedPatient{};
  // No option selected at all is a state of its own (the central supply opens so).
  optType1->setAutoExclusive(false);
  optType2->setAutoExclusive(false);
  optType1->setChecked(m_edition.optOpdAtOpening);
  optType2->setChecked(false);
  optType1->setAutoExclusive(true);
  optType2->setAutoExclusive(true);
  m_lines.Form_Load(kGridWidthTwips);
  m_frameItems->setEnabled(false);
  cmdMedOption[0]->setEnabled(false);
  lblMessage->setText(kCodePrompt);
  m_cells->open();
  txtPname->setFocus();
}

void frmWardEntry::gridCellClicked(int row, int column) {
  requests::RequestGrid& g = m_lines.grid();
  m_cells->moveTo([&] {
    g.setRow(row);
    g.setCol(column);
  });
}

void frmWardEntry::setPrompt() {
  switch (m_lines.grid().Col()) {
    case wcol::Code: lblMessage->setText(kCodePrompt); break;
    case wcol::Freq: lblMessage->setText(QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....")); break;
    case wcol::Quantity: lblMessage->setText(QStringLiteral("Type Quantity to request then Press <Enter>....")); break;
    case wcol::Remarks: lblMessage->setText(QStringLiteral("Type Addition Remarks and then Press <Enter>....")); break;
    default: break;
  }
}

void frmWardEntry::txtPname_Enter() {
  guarded(m_app, [&] {
    if (!optType1->isChecked() && !optType2->isChecked()) {
      m_app.ui->msgBox(QStringLiteral("Please select Patient Classification."), vb::vbOKOnly | vb::vbInformation, kMessage);
      return;
    }
    WardPatientSearch search(m_app, m_lists, m_edition);
    const bool accepted = optType1->isChecked() ? search.Load_OutPatient(txtPname->text()) : search.Load_InPatient(txtPname->text());
    if (!search.found()) {
      // No one found: the screen stays as it was, the box showing the
      // patient whose lines these are, never a number that found no one.
      if (!m_loaded.name.isEmpty()) showLoadedPatient();
      return;
    }
    // Another patient, taken or refused, ends the lines typed for this one:
    // asked first, and No keeps this patient and the lines as they are.
    if (!mayReplaceWork(kDropLinesQuestion)) {
      showLoadedPatient();
      return;
    }
    // Lines typed for another patient never travel to this one.
    m_lines.clearLines();
    m_loaded = LoadedPatient{};
    const WardPatient& p = search.patient();
    if (!accepted) {
      // A refused patient leaves no numbers behind to save lines under.
      for (QLineEdit* b : {txtHospnum, txtIdnum, txtRoomNo}) b->clear();
      m_frameItems->setEnabled(false);
      cmdMedOption[0]->setEnabled(false);
      txtPname->setFocus();
      return;
    }
    txtHospnum->setText(p.hospNum);
    txtIdnum->setText(p.idNum);
    txtPname->setText(p.name);
    txtRoomNo->setText(p.room);
    m_loaded = LoadedPatient{p.name, optType1->isChecked()};
    m_entry.setIdNum(p.idNum);
    m_entry.setOutPatient(optType1->isChecked());
    m_frameItems->setEnabled(true);
    cmdMedOption[0]->setEnabled(true);
    m_cells->open();
  });
}

void frmWardEntry::showLoadedPatient() {
  txtPname->setText(m_loaded.name);
  (m_loaded.outPatient ? optType1 : optType2)->setChecked(true);
}

void frmWardEntry::cmdDoctor_Click() {
  guarded(m_app, [&] {
    if (!m_app.CodeSearch) return;
    if (m_app.CodeSearch->SearchListing(txtDoctor->text(), Tamsul::clsCodeSearch::kDoctors)) {
      const Tamsul::clsDoctorRecord& d = m_app.CodeSearch->DoctorRecord();
      txtDoctor->setText(server::doctorFullName(d.FirstName, d.MiddleName, d.LastName));
      txtDoctorID->setText(d.ResultCode);
      // On to the items: the entry box over the current cell once a patient
      // is loaded, else the next control.
      if (m_frameItems->isEnabled())
        m_cells->open();
      else
        focusNextChild();
    } else if (m_app.CodeSearch->Cancelled()) {
      m_app.ui->msgBox(QStringLiteral("You must fill in the Requesting Doctor First!"), vb::vbOKOnly | vb::vbCritical,
                       QStringLiteral("DoctorId"));
    }
  });
}

void frmWardEntry::deleteLineKey() { m_cells->deleteLine(); }

void frmWardEntry::cmdMedOption_Click(int Index) {
  if (Index == 1) {
    reject();
    return;
  }
  if (Index == 2) {
    guarded(m_app, [&] {
      if (m_lines.deleteCurrentLine(*m_app.ui)) m_cells->open();
    });
    return;
  }
  save();
}

void frmWardEntry::save() {
  // Typing left in the box without Enter (by Tab, or Save clicked or reached
  // by its letter) still shows over its line: it is taken as Enter takes it,
  // so the line saved is the one shown, looked up and priced, or none is.
  if (!m_cells->settle()) return;
  const WardSaveHeader header{txtHospnum->text(), txtIdnum->text(), txtDoctorID->text(), optType1->isChecked()};
  bool saved = false;
  guarded(m_app, [&] {
    if (const auto refused = m_save.refusal(header)) {
      m_app.ui->msgBox(refused->text, refused->style, refused->title);
      if (header.doctorId.isEmpty()) txtDoctorID->setFocus();
      return;
    }
    try {
      ui::WaitCursor wait;
      m_save.save(header);
      saved = true;
    } catch (const WardSaveRefused& refused) {
      // Refused under the stay's hold (another workstation's save came
      // first, or the stay closed since it was loaded): nothing of this one
      // is kept, and the lines stay for the nurse to mend.
      m_app.ui->msgBox(refused.text, refused.style, refused.title);
    } catch (const sql::SqlError& e) {
      // The user's Cancel of a wait, or a save whose answer was lost, is no
      // error of the save: the step tells it as itself.
      if (sql::toldAsItself(e.message())) throw;
      // The transaction has rolled back: nothing of this save is kept.
      m_app.ui->msgBox(m_edition.saveErrorPrefix + e.message(), vb::vbOKOnly);
    }
  });
  if (!saved) return;
  m_app.ui->msgBox(m_edition.successMessage, vb::vbOKOnly, kMessage);
  closeSaved(QDialog::Accepted);
}

bool frmWardEntry::holdsUnsavedWork() const { return m_lines.holdsTypedLines(); }

vb::Messages& frmWardEntry::messages() const { return *m_app.ui; }

bool frmWardEntry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_F3) {
    // F3 deletes the current line wherever the focus is, in both editions.
    deleteLineKey();
    return true;
  }
  if (watched == txtPname && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    txtPname_Enter();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace receivables::forms
