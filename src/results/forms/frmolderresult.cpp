/*
 * Builds the frame of a result form and moves its contents between the widgets and the stored
 * result. A derived form registers its boxes and check groups by name, and its anesthesia pair,
 * while it lays out its pages; entries() gathers them into one snapshot and showEntries() spreads
 * a snapshot back over them. setRequestNum() must come before Form_Load(), since the check, the
 * load, the save and the reports go by that number. m_shown keeps the snapshot of the last load or
 * save, and unsaved() compares the widgets with it.
 */
#include "results/forms/frmolderresult.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/entermoveson.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/limitedtextedit.h"
#include "platform/ui/screenfit.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/runtime.h"
#include "results/doctorpick.h"
#include "results/resultprint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <functional>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace results::forms {

namespace {

const QString kSaved = QStringLiteral("Result Successfully Saved");

}  // namespace

// m_form is a reference, so the description passed in has to outlive the dialog.
frmOlderResult::frmOlderResult(core::AppState& app, const OlderResultForm& form, bool withExam, QWidget* parent)
    : ui::UnsavedWorkDialog(parent), m_app(app), m_form(form), m_header(olderPatientBlock(withExam)), m_result(app, form) {
  setObjectName(form.form);
  setModal(true);
  // Laid out for 760 pixels: on a smaller screen the window takes what the
  // screen has and the pages scroll, the buttons staying below them.
  ui::fitToScreen(*this, QSize(1000, 760));
  m_commandLayout = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("scrPages"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* pages = new QWidget(scroll);
  m_pageLayout = new QVBoxLayout(pages);
  m_pageLayout->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(pages);
  m_commandLayout->addWidget(scroll, 1);
  m_patient = makePatientFrame(this, QStringLiteral("Patient's Information / Hospital Information"), m_header,
                               {QStringLiteral("txtDoctorID"), QStringLiteral("txtDoctor")});
  // The patient block's boxes join the form's own, so text(), entries() and addDoctorRow() find
  // them by name too.
  for (auto it = m_patient.boxes.cbegin(); it != m_patient.boxes.cend(); ++it) m_boxes.insert(it.key(), it.value());
  // The cast is unchecked: it relies on makePatientFrame() laying its frame out in a QGridLayout.
  // rowCount() is the first row past those in use, so the button lands below the boxes.
  auto* grid = static_cast<QGridLayout*>(m_patient.frame->layout());
  auto* cmdDoctor = addButton(m_patient.frame, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
  cmdDoctor->setToolTip(QStringLiteral("Doctor"));
  grid->addWidget(cmdDoctor, grid->rowCount(), 0);
  connect(cmdDoctor, &QPushButton::clicked, this, [this] { cmdDoctor_Click(); });
  addDoctorRow(cmdDoctor, {QStringLiteral("txtDoctorID"), QStringLiteral("txtDoctor")});
  m_pageLayout->addWidget(m_patient.frame);
  // Created here but put in no layout: the derived form fills it and adds it to pageLayout().
  SSTab1 = new QTabWidget(pages);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
}

void frmOlderResult::setRequestNum(const QString& RequestNum) { m_requestNum = vb::Trim(RequestNum); }

// The name is the key in m_boxes. A second box under the same name would replace the first there,
// and entries() would no longer see the first.
QLineEdit* frmOlderResult::addLine(QWidget* parent, const QString& name, int maxLength) {
  auto* box = makeLineBox(parent, name);
  if (maxLength > 0) box->setMaxLength(maxLength);
  m_boxes.insert(name, box);
  return box;
}

QPlainTextEdit* frmOlderResult::addText(QWidget* parent, const QString& name, bool fixedPitch, int maxLength, const QString& caption) {
  auto* box = makeTextBox(parent, name, fixedPitch, maxLength);
  if (auto* limited = dynamic_cast<ui::LimitedTextEdit*>(box)) limited->tellThrough(*m_app.ui, caption, QStringLiteral("Message"));
  m_boxes.insert(name, box);
  return box;
}

// The number in the object name is the group's size before the push, so a group's boxes end in _0,
// _1, _2 in the order they are added. entries() and showEntries() match ticks by that position, so
// a box added in the middle shifts the meaning of the ticks after it.
QCheckBox* frmOlderResult::addCheck(QWidget* parent, const QString& group, const QString& caption) {
  QVector<QCheckBox*>& boxes = m_groups[group];
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QStringLiteral("%1_%2").arg(group).arg(boxes.size()));
  boxes.push_back(box);
  return box;
}

void frmOlderResult::addAnesthesia(QRadioButton* local, QRadioButton* general) {
  m_local = local;
  m_general = general;
}

// The first name must be the row's code box, because pickDoctor() looks the button up by it. A
// name not yet in m_boxes is passed over without a word and gets no Enter handling, so the boxes
// have to be added first.
void frmOlderResult::addDoctorRow(QPushButton* button, const QStringList& boxes) {
  if (!boxes.isEmpty()) m_doctorButtons.insert(boxes.front(), button);
  for (const QString& name : boxes)
    if (QWidget* box = m_boxes.value(name)) {
      ui::onEnter(box, [button] { button->click(); });
      m_doctorBoxes << name;
    }
}

QPushButton* frmOlderResult::addButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Push buttons in a QDialog are auto-default, so without this an Enter typed in a box could
  // press one of them.
  b->setAutoDefault(false);
  return b;
}

void frmOlderResult::addCommandButtons() {
  auto* buttons = new QHBoxLayout;
  auto* cmdSaveDisk = addButton(this, QStringLiteral("cmdSaveDisk"), QStringLiteral("Save to &Disk"));
  auto* cmdSavePrint = addButton(this, QStringLiteral("cmdSavePrint"), QStringLiteral("Save/&Print"));
  auto* cmdSave = addButton(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
  auto* cmdClose = addButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
  buttons->addStretch();
  for (QPushButton* b : {cmdSaveDisk, cmdSavePrint, cmdSave, cmdClose}) buttons->addWidget(b);
  m_commandLayout->addLayout(buttons);
  connect(cmdSaveDisk, &QPushButton::clicked, this, [this] { SaveDisk(); });
  connect(cmdSavePrint, &QPushButton::clicked, this, [this] { SavePrint(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { SaveResult(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
}

// An unknown name answers an empty string, just as an empty box does.
QString frmOlderResult::text(const QString& box) const {
  const QWidget* w = m_boxes.value(box);
  if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) return edit->toPlainText();
  return QString();
}

OlderEntries frmOlderResult::entries() const {
  OlderEntries e;
  for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) e.boxes.insert(it.key(), text(it.key()));
  for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
    QVector<bool> ticks;
    for (const QCheckBox* b : it.value()) ticks.push_back(b->isChecked());
    e.groups.insert(it.key(), ticks);
  }
  // 0 is local, 1 is general, and -1 means neither is chosen or the form has no such pair.
  e.anesthesia = m_local && m_local->isChecked() ? 0 : m_general && m_general->isChecked() ? 1 : -1;
  return e;
}

void frmOlderResult::showEntries(const OlderEntries& e) {
  for (auto it = e.boxes.cbegin(); it != e.boxes.cend(); ++it) {
    QWidget* w = m_boxes.value(it.key());
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(it.value());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
      // A length limit is for typing: a saved text is shown whole, so a
      // re-save does not cut it.
      const QSignalBlocker quiet(edit);
      edit->setPlainText(it.value());
    }
  }
  for (auto it = e.groups.cbegin(); it != e.groups.cend(); ++it) {
    const QVector<QCheckBox*> boxes = m_groups.value(it.key());
    // Stops at the shorter list: with five boxes and three saved ticks, the first three are set
    // and the last two stay as they are.
    for (int i = 0; i < boxes.size() && i < it.value().size(); ++i) boxes[i]->setChecked(it.value()[i]);
  }
  // A code box whose change runs its picker may have put another name into
  // its name box: the saved texts are the ones shown.
  for (auto it = e.boxes.cbegin(); it != e.boxes.cend(); ++it)
    if (text(it.key()) != it.value())
      if (auto* line = qobject_cast<QLineEdit*>(m_boxes.value(it.key()))) {
        // Blocked because the change signal from setText() could run the picker again and replace
        // the text being restored.
        const QSignalBlocker quiet(line);
        line->setText(it.value());
      }
  if (m_local && e.anesthesia == 0) m_local->setChecked(true);
  if (m_general && e.anesthesia == 1) m_general->setChecked(true);
}

bool frmOlderResult::Form_Load() {
  if (!mayOpenOn(m_app, m_requestNum)) return false;
  ui::runStep(*m_app.ui, QStringLiteral("Message"),
              [&] { m_patient.show(patientTexts(results::LoadPatientInfo(m_app, m_requestNum), m_header)); });
  LoadResult();
  // Read back from the widgets after both loads, so the patient's texts and the saved result count
  // as unchanged, in the very form in which the boxes hold them.
  m_shown = entries();
  return true;
}

vb::Messages& frmOlderResult::messages() const { return *m_app.ui; }

// A request with no saved result leaves the boxes as they stand. m_shown is not touched here, so a
// caller other than Form_Load() would find the loaded texts counted as unsaved.
void frmOlderResult::LoadResult() {
  ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
    if (const std::optional<OlderEntries> saved = m_result.load(m_requestNum)) showEntries(*saved);
  });
}

bool frmOlderResult::SaveResult() {
  // One snapshot serves both the save and m_shown. If the save fails, m_shown keeps its old value
  // and unsaved() still answers true for the typed changes.
  const OlderEntries e = entries();
  bool saved;
  {
    // The block ends the wait cursor before the message box waits for the user.
    ui::WaitCursor wait;
    saved = ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { m_result.save(m_requestNum, e); });
  }
  if (saved) {
    m_shown = e;
    m_app.ui->msgBox(kSaved, vb::vbInformation);
  }
  return saved;
}

void frmOlderResult::SavePrint() {
  if (!SaveResult()) return;
  // The request number comes first in this list, while frmResultFrame passes it last; the two
  // orders are not interchangeable.
  if (LoadResultReport(m_app, m_form.reportFile, {m_requestNum, m_app.HospitalName, m_app.Address1}, m_requestNum))
    core::ShowReport(m_app, false, QStringLiteral("Endoscopy Result"), false);
}

// Does not save first: the export is handed the request number, not entries().
void frmOlderResult::SaveDisk() {
  const QString chosen = m_app.ui->saveFileName(QStringLiteral("Save to Disk"), QStringLiteral("Rich Text (*.rtf)|*.rtf"));
  if (chosen.isEmpty()) return;  // cancelled: nothing is written
  ui::WaitCursor wait;
  ui::runStep(
      *m_app.ui, QStringLiteral("Message"),
      [&] {
        ExportResultRtf(m_app, m_form.reportFile, {m_requestNum, m_app.HospitalName, m_app.Address1}, m_requestNum, chosen);
      },
      QStringLiteral("The result was not written to disk"));
}

QString frmOlderResult::doctorSearchText() const { return text(QStringLiteral("txtDoctor")); }

void frmOlderResult::cmdDoctor_Click() { pickDoctor(doctorSearchText(), QStringLiteral("txtDoctorID"), QStringLiteral("txtDoctor")); }

void frmOlderResult::pickDoctor(const QString& searchText, const QString& codeBox, const QString& nameBox) {
  // The doctors' list may open: the keys typed on find the box after the
  // doctor's once it is picked. Every caller asks last.
  std::optional<PickedDoctor> picked;
  // A failed step and a closed list both end here, with the boxes unchanged.
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { picked = PickDoctor(m_app, searchText); }) || !picked) return;
  // Either box may be absent from the form; its half of the pick is then left out.
  auto* name = qobject_cast<QLineEdit*>(m_boxes.value(nameBox));
  auto* code = qobject_cast<QLineEdit*>(m_boxes.value(codeBox));
  if (name) name->setText(picked->name);
  if (code) code->setText(picked->code);
  // On past the row (its button sits between its boxes on some forms).
  ui::focusPastRow({code, name, m_doctorButtons.value(codeBox)});
}

}  // namespace results::forms
