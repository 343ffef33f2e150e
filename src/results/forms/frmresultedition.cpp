// The parts of the result frame only the client editions have: the staff
// nurses, the status line or the edit lock, the second page, the edition's
// buttons and what they do.
#include "results/forms/frmresultframe.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/keypress.h"
#include "platform/ui/lockedtext.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/messages.h"
#include "results/resultprint.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace results::forms {

// Has to be called before an edition's form is used: without it runFlow() answers false, so
// nothing is saved or printed, and the nurse buttons do nothing. The staff picker is kept by
// pointer and must outlive the form.
void frmResultFrame::setEditionServices(editions::UserApproval& approval, editions::StaffPicker& staff) {
  m_staff = &staff;
  m_flow = std::make_unique<editions::EditionFlow>(m_app, m_record, approval);
}

// row arrives as the first free line below the doctors and leaves as the first free line below the
// nurses, where the constructor then puts the date frame.
void frmResultFrame::addNurses(QWidget* exam, QGridLayout* grid, int& row) {
  for (const NurseSlotDef& n : m_d.nurses) {
    auto* name = makeLineBox(exam, QStringLiteral("txtNurse_%1").arg(n.index));
    name->setReadOnly(true);
    auto* code = makeLineBox(exam, QStringLiteral("txtNurseID_%1").arg(n.index));
    // Hidden but still registered in m_nurses, so entries() collects the code along with the name.
    code->hide();
    auto* pick = new QPushButton(QStringLiteral("..."), exam);
    pick->setObjectName(n.button);
    pick->setMaximumWidth(30);
    connect(pick, &QPushButton::clicked, this, [this, i = n.index] { cmdNurse_Click(i); });
    m_nurses.insert(n.index, {code, name});
    // Only the button needs locking, as the name box is read-only anyway.
    m_lockSet.push_back(pick);
    grid->addWidget(new QLabel(n.caption, exam), row, 0);
    grid->addWidget(name, row, 1, 1, 2);
    grid->addWidget(pick, row, 3);
    ++row;
  }
}

// textChanged also fires for setText(), so the order of writing matters elsewhere. showEntries()
// sets the code before the name; the other way round, a code going from filled to empty would wipe
// the name just shown.
void frmResultFrame::typedCode(int index) {
  const DoctorRow& row = m_doctors[index];
  // Static, so one object serves the code boxes of every form and is still there however long a
  // box lives.
  static const KeyPress upperCase;
  upperCase.attach(row.code);
  // A code cleared names nobody: its name goes with it.
  connect(row.code, &QLineEdit::textChanged, this, [this, index](const QString& text) {
    if (text.isEmpty()) m_doctors[index].name->clear();
  });
}

void frmResultFrame::addNarrative(QLayout* layout) {
  // Frame22 stays null without a narrative, and the page buttons and addButtons() test for that.
  // This method must therefore run before addButtons().
  if (m_d.narrative.isEmpty()) return;
  Frame22 = new QGroupBox(this);
  Frame22->setObjectName(QStringLiteral("Frame22"));
  auto* lines = new QVBoxLayout(Frame22);
  for (const QString& line : m_d.narrative) {
    auto* text = new QLabel(QStringLiteral("\u2022 ") + line, Frame22);
    // The blank at the end counts: only a line ending in exactly "up to " gets the narrative
    // page's boxes beside it. Those boxes all go on that one line, and a second line with the same
    // ending would create them again under the same names.
    if (!line.endsWith(QLatin1String("up to "))) {
      lines->addWidget(text);
      continue;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(text);
    for (const SectionDef& s : m_d.sections) {
      if (s.page != kNarrativePage) continue;
      auto* box = makeLineBox(Frame22, s.box);
      m_sections.insert(s.box, box);
      m_lockSet.push_back(box);
      row->addWidget(box, 1);
    }
    lines->addLayout(row);
  }
  lines->addStretch();
  auto* back = new QPushButton(QStringLiteral("Back"), Frame22);
  back->setObjectName(QStringLiteral("cmdBack"));
  back->setAutoDefault(false);
  connect(back, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
  lines->addWidget(back, 0, Qt::AlignLeft);
  Frame22->hide();
  // The second page stands where the tabs stand.
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) box->addWidget(Frame22, 1);
}

void frmResultFrame::addButtons(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  if (edition()) {
    lblVerified = new QLabel(this);
    lblVerified->setObjectName(QStringLiteral("lblVerified"));
    QFont bold = lblVerified->font();
    bold.setBold(true);
    lblVerified->setFont(bold);
    row->addWidget(lblVerified);
  }
  row->addStretch();
  const std::map<QString, std::function<void()>> handlers{
      {QStringLiteral("btnSave"), [this] { btnSave_Click(); }},           {QStringLiteral("cmdSave"), [this] { btnSave_Click(); }},
      {QStringLiteral("btnSavePrint"), [this] { btnSavePrint_Click(); }}, {QStringLiteral("btnPrint"), [this] { btnPrint_Click(); }},
      {QStringLiteral("cmdRePrint"), [this] { btnPrint_Click(); }},       {QStringLiteral("cmdEdit"), [this] { cmdEdit_Click(); }},
      {QStringLiteral("cmdForm2"), [this] { cmdForm2_Click(); }},         {QStringLiteral("btnClose"), [this] { btnClose_Click(); }},
      {QStringLiteral("cmdExit"), [this] { btnClose_Click(); }},
  };
  for (const editions::EditionButton& b : editions::buttonsOf(m_d.edition, Frame22 != nullptr)) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(b.name);
    button->setAutoDefault(false);
    // at() throws for a name with no handler, so a new edition button needs an entry in the map
    // above. connect() keeps its own copy of the function, so the map may go when this method
    // returns.
    connect(button, &QPushButton::clicked, this, handlers.at(b.name));
    m_buttons.insert(b.name, button);
    // Form_part2 stands apart on the left.
    if (b.name == QLatin1String("cmdForm2"))
      row->insertWidget(0, button);
    else
      row->addWidget(button);
  }
  layout->addLayout(row);
}

// Buttons the edition does not have are skipped, since the lookup in m_buttons gives null for
// them. m_state is kept for btnPrint_Click().
void frmResultFrame::showState(editions::ResultState state) {
  m_state = state;
  const editions::EditionView v = editions::viewOf(m_d.edition, state);
  if (lblVerified) lblVerified->setText(v.status);
  auto set = [&](const char* name, auto&& apply) {
    if (QPushButton* b = m_buttons.value(QString::fromLatin1(name))) apply(b);
  };
  set("btnSave", [&](QPushButton* b) { b->setEnabled(v.saveEnabled); });
  set("btnSavePrint", [&](QPushButton* b) { b->setEnabled(v.savePrintEnabled); });
  set("btnPrint", [&](QPushButton* b) { b->setEnabled(v.printEnabled); });
  if (m_d.edition != Edition::Kova) return;
  // A locked result is there to be read.
  ui::keepLockedTextReadable(*this);
  set("cmdSave", [&](QPushButton* b) { b->setVisible(v.saveShown); });
  set("cmdEdit", [&](QPushButton* b) { b->setVisible(v.editShown); });
  set("cmdRePrint", [&](QPushButton* b) { b->setVisible(v.rePrintShown); });
  // The constructor and its helpers fill m_lockSet. A widget missing from it stays usable in a
  // locked result, as the txtFinding box does on purpose of the constructor's own test.
  for (QWidget* w : m_lockSet) w->setEnabled(v.entriesEnabled);
}

// Runs inside LoadResult(), before Form_Load() takes m_shown, so the default endoscopist filled in
// here does not count as unsaved work.
void frmResultFrame::loadEdition(const std::optional<ResultEntries>& saved) {
  if (saved) showEntries(*saved);
  // A new KOVA result starts with the department's default endoscopist.
  if (!saved && m_d.edition == Edition::Kova)
    if (const auto doctor = editions::DefaultEndoscopist(m_app.db())) {
      m_doctors[0].code->setText(doctor->code);
      m_doctors[0].name->setText(doctor->name);
    }
  // The test of saved comes first, so verified is never read from an empty optional.
  showState(editions::openingState(m_d.edition, saved.has_value(), saved && saved->verified));
}

void frmResultFrame::cmdNurse_Click(int index) {
  if (!m_staff) return;
  const editions::PickedStaff picked = m_staff->pick();
  // Closing the picker without a pick empties the slot.
  DoctorRow& row = m_nurses[index];
  // The code decides for both boxes: a pick with a name but no code leaves the slot empty.
  row.code->setText(picked.code.isEmpty() ? QString() : picked.code);
  row.name->setText(picked.code.isEmpty() ? QString() : picked.name);
}

// Changes only what can be used; the texts on screen are not reloaded.
void frmResultFrame::cmdEdit_Click() { showState(editions::ResultState::Editing); }

void frmResultFrame::cmdForm2_Click() {
  if (!Frame22) return;
  // Hidden, not removed: the boxes of both pages stay registered, so entries() collects them
  // whichever page is showing. SSTab1 exists only when the description has tab pages, so a form
  // with a narrative needs them.
  SSTab1->hide();
  Frame22->show();
}

void frmResultFrame::cmdBack_Click() {
  if (!Frame22) return;
  Frame22->hide();
  SSTab1->show();
}

// out is written only when the step runs to its end, so callers look at the answer before they
// read it.
bool frmResultFrame::runFlow(const std::function<editions::FlowOutcome()>& step, editions::FlowOutcome& out) {
  if (!m_flow) return false;
  return ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { out = step(); });
}

bool frmResultFrame::editionSave() {
  const ResultEntries e = entries();
  editions::FlowOutcome out;
  // These three boxes are used without a null check, so the patient block of an edition's form
  // must contain them.
  const editions::AuditNames names{m_patient.boxes.value(QStringLiteral("txtLname"))->text(),
                                   m_patient.boxes.value(QStringLiteral("txtFname"))->text(),
                                   m_patient.boxes.value(QStringLiteral("txtRequestnum"))->text()};
  if (!runFlow([&] { return m_flow->save(m_requestNum, e, names); }, out)) return false;
  // Comes before the test of saved, so the focus moves even when the flow did not save.
  if (out.focusEndoscopist) m_doctors[0].code->setFocus();
  if (!out.saved) return false;
  if (m_d.edition != Edition::Kova) {
    accept();
    return true;
  }
  // A KOVA form stays open on what is now stored, locked again.
  Form_Load();
  // Has to follow Form_Load(), which sets the opening state through loadEdition() and would
  // otherwise have the last word.
  showState(editions::ResultState::Locked);
  return true;
}

void frmResultFrame::editionSavePrint() {
  const ResultEntries e = entries();
  editions::FlowOutcome out;
  // Nothing closes unless the result was saved. A save that brings no report still closes the
  // form.
  if (!runFlow([&] { return m_flow->savePrint(m_requestNum, e); }, out) || !out.saved) return;
  accept();
  hide();
  if (out.report) openReport(*out.report);
}

void frmResultFrame::btnPrint_Click() {
  // A result never saved has nothing on file to print: the report would come
  // out empty.
  if (m_state == editions::ResultState::New) {
    m_app.ui->msgBox(editions::kNothingToReprint, vb::vbOKOnly | vb::vbInformation);
    return;
  }
  editions::FlowOutcome out;
  // No entries are passed on, so this does not store what has been typed.
  if (runFlow([&] { return m_flow->rePrint(); }, out) && out.report) openReport(*out.report);
}

void frmResultFrame::openReport(const editions::ReportRequest& report) {
  // When m_openReport is set, it takes over completely and no report is loaded or shown here.
  if (m_openReport) return m_openReport(report);
  if (LoadResultReport(m_app, report.file, {m_app.HospitalName, m_app.Address1, m_requestNum}, m_requestNum))
    core::ShowReport(m_app, false, report.title, false);
}

}  // namespace results::forms
