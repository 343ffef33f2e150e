#include "results/forms/frmresultframe.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/afterwait.h"
#include "platform/ui/entermoveson.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/runtime.h"
#include "results/clsimages.h"
#include "results/doctorpick.h"
#include "results/resultprint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <algorithm>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace results::forms {

namespace {

const QString kPictureFilter = QStringLiteral("Pictures (*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif");

// A doctor's code typed into its box is looked up when the user leaves the
// box, and, where asked, on Enter. Not when a click on a button takes the
// focus: Save refuses a wrong code itself, and Close must not be held up by
// one; nor when a picker or a message takes it from the window.
class TypedDoctorCheck : public QObject {
public:
  TypedDoctorCheck(QLineEdit* box, bool onEnter, std::function<void(bool onEnter)> check)
      : QObject(box), m_box(box), m_onEnter(onEnter), m_check(std::move(check)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (m_onEnter && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_check(true);
        return true;
      }
    }
    if (event->type() == QEvent::FocusOut && m_box->isModified()) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The focus has moved by now: the widget that has it is where the user went.
      const bool clickedButton = reason == Qt::MouseFocusReason && qobject_cast<QAbstractButton*>(QApplication::focusWidget());
      const bool left = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
                        (reason == Qt::MouseFocusReason && !clickedButton);
      if (left)
        // Once the focus has settled, so the message does not come in the
        // middle of its move.
        ui::later(m_box, [this] {
          if (m_box->isModified()) m_check(false);
        });
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QLineEdit* m_box;
  bool m_onEnter;
  std::function<void(bool)> m_check;
};

QString textOf(const QWidget* w) {
  if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) return edit->toPlainText();
  return QString();
}

void setTextOf(QWidget* w, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(text);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) edit->setPlainText(text);
}

}  // namespace

frmResultFrame::frmResultFrame(core::AppState& app, const ResultFormDescription& description, QWidget* parent)
    : ui::UnsavedWorkDialog(parent), m_app(app), m_d(description), m_record(app, description) {
  setObjectName(m_d.form);
  setWindowTitle(m_d.caption);
  setModal(true);
  const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry().size() : QSize(1100, 900);
  resize(std::min(1100, screen.width()), std::min(860, screen.height() - 40));
  auto* layout = new QVBoxLayout(this);
  m_patient = makePatientFrame(this, QStringLiteral("Patient's Information / Hospital/Exam Information"), m_d.header);
  layout->addWidget(m_patient.frame);

  auto* exam = new QGroupBox(QStringLiteral("Exam Information"), this);
  exam->setObjectName(QStringLiteral("fraExam"));
  auto* examGrid = new QGridLayout(exam);
  examGrid->setVerticalSpacing(2);
  int row = 0;
  for (const DoctorSlotDef& d : m_d.doctors) {
    auto* name = makeLineBox(exam, QStringLiteral("txtDoctor_%1").arg(d.index));
    name->setReadOnly(!m_d.doctorNamesEditable);
    auto* code = makeLineBox(exam, QStringLiteral("txtDoctorID_%1").arg(d.index));
    code->setMaximumWidth(90);
    auto* pick = new QPushButton(QStringLiteral("..."), exam);
    pick->setObjectName(d.button);
    pick->setMaximumWidth(30);
    connect(pick, &QPushButton::clicked, this, [this, i = d.index] { cmdDoctor_Click(i); });
    // Enter in the row's name box is the row's button; in an edition's code
    // box too (a typed code is the list's search), where the generic form
    // looks a typed code up (below).
    ui::onEnter(name, [pick] { pick->click(); });
    if (edition()) ui::onEnter(code, [pick] { pick->click(); });
    auto* label = new QLabel(d.caption, exam);
    m_doctors.insert(d.index, {code, name, pick});
    if (edition()) {
      // The user sees the names; only the typed code box shows its code.
      code->setVisible(d.codeBox != DoctorSlotDef::CodeHidden);
      if (d.codeBox == DoctorSlotDef::CodeTyped)
        typedCode(d.index);
      else
        code->setReadOnly(true);
      m_lockSet.push_back(pick);
      if (d.codeBox == DoctorSlotDef::CodeTyped) m_lockSet.push_back(code);
    }
    // A code the user types is looked up as it is left, and on Enter too,
    // except in an edition's box, where Enter opens the doctors' list.
    if (!code->isReadOnly())
      code->installEventFilter(new TypedDoctorCheck(code, !edition(), [this, i = d.index](bool onEnter) { checkTypedDoctor(i, onEnter); }));
    if (!d.visible) {
      for (QWidget* w :
           {static_cast<QWidget*>(label), static_cast<QWidget*>(name), static_cast<QWidget*>(code), static_cast<QWidget*>(pick)})
        w->hide();
      continue;
    }
    examGrid->addWidget(label, row, 0);
    examGrid->addWidget(name, row, 1);
    examGrid->addWidget(code, row, 2);
    examGrid->addWidget(pick, row, 3);
    ++row;
  }
  addNurses(exam, examGrid, row);
  int infoRow = 0;
  for (const SectionDef& s : m_d.sections) {
    if (s.page != kExamInformation) continue;
    auto* box = makeLineBox(exam, s.box);
    m_sections.insert(s.box, box);
    if (!s.visible) {
      box->hide();
      continue;
    }
    examGrid->addWidget(new QLabel(s.caption, exam), infoRow, 4);
    examGrid->addWidget(box, infoRow, 5);
    ++infoRow;
  }
  // The forms that keep an end have a start and an end time for the one date.
  const bool startAndEnd = m_d.endDatePosition > 0;
  const bool kova = m_d.edition == Edition::Kova;
  auto* dates = new QGroupBox(QStringLiteral("Exam Date"), exam);
  auto* datesGrid = new QGridLayout(dates);
  dtDate = new QDateEdit(dates);
  dtDate->setObjectName(QStringLiteral("dtDate"));
  dtDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  dtDate->setCalendarPopup(true);
  auto timePicker = [&](const char* name) {
    auto* t = new QTimeEdit(dates);
    t->setObjectName(QString::fromLatin1(name));
    t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return t;
  };
  dtTime = timePicker(startAndEnd ? "StartTime" : "dtTime");
  auto* timeLabel = new QLabel(startAndEnd ? QStringLiteral("Time Started :") : QStringLiteral("Exam Time Taken"), dates);
  datesGrid->addWidget(new QLabel(kova ? QStringLiteral("Exam Date:") : QStringLiteral("Exam Date Taken"), dates), 0, 0);
  datesGrid->addWidget(dtDate, 0, 1);
  datesGrid->addWidget(timeLabel, 1, 0);
  datesGrid->addWidget(dtTime, 1, 1);
  if (startAndEnd) {
    EndTime = timePicker("EndTime");
    datesGrid->addWidget(new QLabel(QStringLiteral("Time Ended :"), dates), 2, 0);
    datesGrid->addWidget(EndTime, 2, 1);
  }
  if (kova)
    for (QWidget* w : {static_cast<QWidget*>(dtDate), static_cast<QWidget*>(dtTime), static_cast<QWidget*>(EndTime)})
      m_lockSet.push_back(w);
  // A hidden time keeps the time of opening, or the saved one.
  timeLabel->setVisible(m_d.timeShown);
  dtTime->setVisible(m_d.timeShown);
  examGrid->addWidget(dates, row, 0, 1, 4);
  // Answers of the exam frame, one row each below the boxes.
  for (const ChoiceDef& a : m_d.answers) {
    if (a.page != kExamInformation) continue;
    auto* choice = new QWidget(exam);
    auto* choiceRow = new QHBoxLayout(choice);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* option : addOptions(choice, a)) choiceRow->addWidget(option);
    choiceRow->addStretch();
    examGrid->addWidget(new QLabel(a.caption, exam), infoRow, 4);
    examGrid->addWidget(choice, infoRow, 5);
    ++infoRow;
  }
  layout->addWidget(exam);

  // The sections on their tab pages, or on one page where the form has no
  // tabs. Each page scrolls, so the form and its buttons fit a small screen.
  std::vector<QWidget*> pageWidgets;
  auto scrolling = [&](QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pageWidgets.push_back(new QWidget(scroll));
    scroll->setWidget(pageWidgets.back());
    return scroll;
  };
  if (m_d.pages.isEmpty()) {
    layout->addWidget(scrolling(this), 1);
  } else {
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    for (const QString& caption : m_d.pages) SSTab1->addTab(scrolling(SSTab1), caption);
    layout->addWidget(SSTab1, 1);
  }
  std::vector<QGridLayout*> pages;
  for (QWidget* page : pageWidgets) pages.push_back(new QGridLayout(page));
  const int columns = std::max(1, m_d.columns);
  std::vector<int> cells(pages.size(), 0);
  auto place = [&](int page, QWidget* w) {
    const int n = cells[page]++;
    pages[page]->addWidget(w, n / columns, n % columns);
  };
  auto onPage = [&](int page) { return page >= 0 && page < int(pages.size()); };
  for (const SectionDef& s : m_d.sections) {
    if (!onPage(s.page)) continue;
    auto* frame = new QGroupBox(s.caption, pageWidgets[s.page]);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 2, 4, 2);
    QWidget* box = nullptr;
    if (s.multiLine) {
      auto* text = makeTextBox(frame, s.box, true);
      // Sections stay short, so the form and its buttons fit a screen.
      text->setMaximumHeight(columns > 2 ? 56 : 70);
      box = text;
    } else {
      box = makeLineBox(frame, s.box);
    }
    frameLayout->addWidget(box);
    m_sections.insert(s.box, box);
    if (!s.visible)
      frame->hide();
    else
      place(s.page, frame);
    for (const PhotoSlotDef& p : m_d.photos)
      if (p.page == s.page && p.besideColumn == s.column) frameLayout->addWidget(makePhotoFrame(frame, p), 2);
  }
  for (const PhotoSlotDef& p : m_d.photos)
    if (p.besideColumn.isEmpty() && onPage(p.page)) place(p.page, makePhotoFrame(pageWidgets[p.page], p));
  // Choices that share a frame stand together in it, one row each.
  QMap<QString, QGridLayout*> choiceFrames;
  for (const ChoiceDef& a : m_d.answers) {
    if (!onPage(a.page)) continue;
    QGridLayout* grid = choiceFrames.value(a.frame);
    if (!grid) {
      auto* frame = new QGroupBox(a.frame, pageWidgets[a.page]);
      grid = new QGridLayout(frame);
      choiceFrames.insert(a.frame, grid);
      place(a.page, frame);
    }
    QWidget* frame = grid->parentWidget();
    const int r = grid->rowCount();
    grid->addWidget(new QLabel(a.caption, frame), r, 0);
    const std::vector<QRadioButton*>& buttons = addOptions(frame, a);
    for (int i = 0; i < int(buttons.size()); ++i) grid->addWidget(buttons[i], r, i + 1);
  }

  addNarrative(layout);
  addButtons(layout);
  // Enter in a box moves on, as on the other entry screens; a doctor's boxes
  // keep theirs for their own row. No button is the form's default, so no
  // Enter typed in a box picks a doctor for another row.
  QStringList doctorBoxes;
  for (const DoctorRow& r : std::as_const(m_doctors)) doctorBoxes << r.code->objectName() << r.name->objectName();
  ui::installEnterMovesOn(this, doctorBoxes);
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
  if (kova) {
    for (const SectionDef& s : m_d.sections)
      if (s.box != QLatin1String("txtFinding")) m_lockSet.push_back(m_sections.value(s.box));
    for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it)
      for (QRadioButton* option : it.value()) m_lockSet.push_back(option);
  }
}

frmResultFrame::~frmResultFrame() = default;

const std::vector<QRadioButton*>& frmResultFrame::addOptions(QWidget* parent, const ChoiceDef& a) {
  auto* group = new QButtonGroup(parent);
  std::vector<QRadioButton*>& buttons = m_answers[a.group];
  for (int i = 0; i < int(a.options.size()); ++i) {
    auto* option = new QRadioButton(a.options[i].caption, parent);
    option->setObjectName(QStringLiteral("%1_%2").arg(a.group).arg(i));
    group->addButton(option);
    buttons.push_back(option);
  }
  return buttons;
}

QGroupBox* frmResultFrame::makePhotoFrame(QWidget* parent, const PhotoSlotDef& p) {
  auto* image = new QGroupBox(QStringLiteral("Image"), parent);
  auto* imageLayout = new QGridLayout(image);
  auto* search = new QPushButton(QStringLiteral("Search Image"), image);
  search->setObjectName(p.button);
  auto* photo = new PhotoBox(image);
  photo->setObjectName(p.imageBox);
  photo->setMinimumSize(120, 70);
  auto* path = makeLineBox(image, p.pathBox);
  path->setReadOnly(true);
  // The path only says which file this opening picked; nobody needs to read it.
  auto* fileLabel = new QLabel(QStringLiteral("File Name"), image);
  fileLabel->hide();
  path->hide();
  imageLayout->addWidget(search, 0, 0);
  imageLayout->addWidget(photo, 1, 0);
  imageLayout->setRowStretch(1, 1);
  connect(search, &QPushButton::clicked, this, [this, slot = p.slot] { cmdSearch_Click(slot); });
  m_photos.insert(p.slot, {path, photo});
  return image;
}

void frmResultFrame::setRequestNum(const QString& RequestNum) { m_requestNum = vb::Trim(RequestNum); }

void frmResultFrame::LoadPatientInfo() {
  ui::runStep(*m_app.ui, QStringLiteral("Message"),
              [&] { m_patient.show(patientTexts(results::LoadPatientInfo(m_app, m_requestNum), m_d.header)); });
}

bool frmResultFrame::Form_Load() {
  if (SSTab1) SSTab1->setCurrentIndex(0);
  if (!mayOpenOn(m_app, m_requestNum)) return false;
  LoadPatientInfo();
  const QDateTime now = QDateTime::currentDateTime();
  dtDate->setDate(now.date());
  dtTime->setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
  if (EndTime) EndTime->setTime(dtTime->time());
  LoadResult();
  // The client editions are titled by the request's exam.
  const QLineEdit* exam = m_patient.boxes.value(QStringLiteral("txtProcedure"));
  if (edition() && exam && !exam->text().trimmed().isEmpty()) setWindowTitle(exam->text());
  m_shown = entries();
  return true;
}

vb::Messages& frmResultFrame::messages() const { return *m_app.ui; }

void frmResultFrame::LoadResult() {
  LoadPatientInfo();
  ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
    const std::optional<ResultEntries> saved = m_record.load(m_requestNum);
    if (edition()) return loadEdition(saved);
    if (!saved) return;
    showEntries(*saved);
    const std::map<int, ShownPhoto> photos = clsImages(m_app.db()).show(m_requestNum, m_photos.keys());
    for (auto it = m_photos.begin(); it != m_photos.end(); ++it) {
      const ShownPhoto& shown = photos.at(it.key());
      if (shown.state == ShownPhoto::Picture)
        it->box->setImage(shown.image);
      else if (shown.state == ShownPhoto::Undecodable)
        it->box->showUndecodable();
    }
  });
}

void frmResultFrame::showEntries(const ResultEntries& e) {
  if (e.examDate.isValid()) {
    dtDate->setDate(e.examDate.date());
    dtTime->setTime(e.examDate.time());
  }
  if (EndTime && e.examEnd.isValid()) EndTime->setTime(e.examEnd.time());
  for (auto* slots : {&m_doctors, &m_nurses})
    for (auto it = slots->begin(); it != slots->end(); ++it) {
      const ResultEntries::Doctor shown = (slots == &m_doctors ? e.doctors : e.nurses).value(it.key());
      it->code->setText(shown.code);
      it->name->setText(shown.name);
    }
  for (const ChoiceDef& a : m_d.answers) {
    const std::vector<QRadioButton*>& buttons = m_answers[a.group];
    const QString code = a.codeOf(e.answers.value(a.group));
    for (int i = 0; i < int(buttons.size()); ++i)
      if (a.options[i].code == code) buttons[i]->setChecked(true);
  }
  for (auto it = m_sections.begin(); it != m_sections.end(); ++it) setTextOf(it.value(), e.texts.value(it.key()));
}

ResultEntries frmResultFrame::entries() const {
  ResultEntries e;
  e.examDate = QDateTime(dtDate->date(), dtTime->time());
  if (EndTime) e.examEnd = QDateTime(dtDate->date(), EndTime->time());
  for (auto it = m_doctors.cbegin(); it != m_doctors.cend(); ++it) e.doctors.insert(it.key(), {it->code->text(), it->name->text()});
  for (auto it = m_nurses.cbegin(); it != m_nurses.cend(); ++it) e.nurses.insert(it.key(), {it->code->text(), it->name->text()});
  for (const ChoiceDef& a : m_d.answers) {
    QString code;
    const std::vector<QRadioButton*> buttons = m_answers.value(a.group);
    for (int i = 0; i < int(buttons.size()); ++i)
      if (buttons[i]->isChecked()) code = a.options[i].code;
    e.answers.insert(a.group, code);
  }
  for (auto it = m_sections.cbegin(); it != m_sections.cend(); ++it) e.texts.insert(it.key(), textOf(it.value()));
  for (auto it = m_photos.cbegin(); it != m_photos.cend(); ++it) e.photoPaths.insert(it.key(), it->path->text());
  return e;
}

void frmResultFrame::cmdDoctor_Click(int index) {
  DoctorRow& row = m_doctors[index];
  // A typed code is the search text where the code is typed, else the name.
  const bool byCode = std::any_of(m_d.doctors.begin(), m_d.doctors.end(),
                                  [&](const DoctorSlotDef& d) { return d.index == index && d.codeBox == DoctorSlotDef::CodeTyped; });
  const QString search = byCode ? row.code->text() : row.name->text();
  std::optional<PickedDoctor> picked;
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { picked = PickDoctor(m_app, search); }) || !picked) return;
  row.name->setText(picked->name);
  row.code->setText(picked->code);
  // On past the row: its own boxes are filled.
  ui::focusPastRow({row.code, row.pick, row.name});
}

bool frmResultFrame::txtDoctorID_Validate(int index) {
  DoctorRow& row = m_doctors[index];
  const QString code = row.code->text().trimmed();
  if (code.isEmpty()) {
    // A code cleared names nobody.
    row.code->clear();
    row.name->clear();
    return true;
  }
  std::optional<PickedDoctor> doctor;
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { doctor = DoctorOfCode(m_app, code); })) return false;
  if (!doctor) {
    // The name beside it is the doctor the box named before.
    row.name->clear();
    QString caption;
    for (const DoctorSlotDef& d : m_d.doctors)
      if (d.index == index) caption = d.caption;
    m_app.ui->msgBox(unknownDoctorText(caption, code), vb::vbInformation, QStringLiteral("Message"));
    row.code->setFocus(Qt::OtherFocusReason);
    row.code->selectAll();
    return false;
  }
  row.code->setText(doctor->code);
  row.name->setText(doctor->name);
  return true;
}

void frmResultFrame::checkTypedDoctor(int index, bool onEnter) {
  if (txtDoctorID_Validate(index) && onEnter) focusNextChild();
}

void frmResultFrame::cmdSearch_Click(int slot) {
  PhotoSlot& p = m_photos[slot];
  const QString path = m_app.ui->openFileName(QStringLiteral("Search Image"), kPictureFilter);
  if (path.isEmpty()) return;  // cancelled: the photo stays as it was
  ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
    const QByteArray bytes = clsImages::ReadPictureFile(path);
    p.path->setText(path);
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
      p.box->showUndecodable();
    else
      p.box->setImage(image);
  });
}

bool frmResultFrame::save() {
  const ResultEntries e = entries();
  ui::WaitCursor wait;
  return ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { m_record.save(m_requestNum, e); });
}

bool frmResultFrame::btnSave_Click() {
  if (edition()) return editionSave();
  if (!save()) return false;
  m_app.ui->msgBox(m_d.savedMessage, m_d.savedStyle, m_d.savedTitle);
  accept();
  return true;
}

void frmResultFrame::btnSavePrint_Click() {
  if (edition()) return editionSavePrint();
  if (!btnSave_Click()) return;
  hide();
  if (LoadResultReport(m_app, m_d.reportFile, {m_app.HospitalName, m_app.Address1, m_requestNum}, m_requestNum))
    core::ShowReport(m_app, false, m_d.reportTitle, false);
}

}  // namespace results::forms
