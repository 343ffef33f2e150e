#include "results/forms/frmresultframe.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/runtime.h"
#include "results/clsimages.h"
#include "results/doctorpick.h"
#include "results/resultprint.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
    : QDialog(parent), m_app(app), m_d(description), m_record(app, description) {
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
    auto* code = makeLineBox(exam, QStringLiteral("txtDoctorID_%1").arg(d.index));
    code->setMaximumWidth(90);
    auto* pick = new QPushButton(QStringLiteral("..."), exam);
    pick->setObjectName(d.button);
    pick->setMaximumWidth(30);
    connect(pick, &QPushButton::clicked, this, [this, i = d.index] { cmdDoctor_Click(i); });
    examGrid->addWidget(new QLabel(d.caption, exam), row, 0);
    examGrid->addWidget(name, row, 1);
    examGrid->addWidget(code, row, 2);
    examGrid->addWidget(pick, row, 3);
    m_doctors.insert(d.index, {code, name});
    ++row;
  }
  int infoRow = 0;
  for (const SectionDef& s : m_d.sections) {
    if (s.page != -1) continue;
    auto* box = makeLineBox(exam, s.box);
    m_sections.insert(s.box, box);
    examGrid->addWidget(new QLabel(s.caption, exam), infoRow, 4);
    examGrid->addWidget(box, infoRow, 5);
    ++infoRow;
  }
  auto* dates = new QGroupBox(QStringLiteral("Exam Date"), exam);
  auto* datesGrid = new QGridLayout(dates);
  dtDate = new QDateEdit(dates);
  dtDate->setObjectName(QStringLiteral("dtDate"));
  dtDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  dtDate->setCalendarPopup(true);
  dtTime = new QTimeEdit(dates);
  dtTime->setObjectName(QStringLiteral("dtTime"));
  dtTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
  datesGrid->addWidget(new QLabel(QStringLiteral("Exam Date Taken"), dates), 0, 0);
  datesGrid->addWidget(dtDate, 0, 1);
  datesGrid->addWidget(new QLabel(QStringLiteral("Exam Time Taken"), dates), 1, 0);
  datesGrid->addWidget(dtTime, 1, 1);
  examGrid->addWidget(dates, row, 0, 1, 4);
  layout->addWidget(exam);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  std::vector<QGridLayout*> pages;
  for (const QString& caption : m_d.pages) {
    // Each page scrolls, so the form and its buttons fit a small screen.
    auto* scroll = new QScrollArea(SSTab1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    pages.push_back(new QGridLayout(page));
    scroll->setWidget(page);
    SSTab1->addTab(scroll, caption);
  }
  std::vector<int> cells(pages.size(), 0);
  auto place = [&](int page, QWidget* w) {
    const int n = cells[page]++;
    pages[page]->addWidget(w, n / 2, n % 2);
  };
  for (const SectionDef& s : m_d.sections) {
    if (s.page < 0 || s.page >= int(pages.size())) continue;
    auto* frame = new QGroupBox(s.caption, SSTab1->widget(s.page));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 2, 4, 2);
    auto* box = makeTextBox(frame, s.box, true);
    // Four rows of sections a page, so the form and its buttons fit a screen.
    box->setMaximumHeight(70);
    frameLayout->addWidget(box);
    m_sections.insert(s.box, box);
    place(s.page, frame);
    // The photo stands beside the findings.
    for (const PhotoSlotDef& p : m_d.photos) {
      if (p.page != s.page || s.column != QLatin1String("Findings")) continue;
      auto* image = new QGroupBox(QStringLiteral("Image"), frame);
      auto* imageLayout = new QGridLayout(image);
      auto* search = new QPushButton(QStringLiteral("Search Image"), image);
      search->setObjectName(p.button);
      auto* photo = new PhotoBox(image);
      photo->setObjectName(p.imageBox);
      auto* path = makeLineBox(image, p.pathBox);
      path->setReadOnly(true);
      imageLayout->addWidget(search, 0, 0);
      imageLayout->addWidget(new QLabel(QStringLiteral("File Name"), image), 0, 1);
      imageLayout->addWidget(path, 0, 2);
      imageLayout->addWidget(photo, 1, 0, 1, 3);
      imageLayout->setRowStretch(1, 1);
      frameLayout->addWidget(image, 2);
      connect(search, &QPushButton::clicked, this, [this, slot = p.slot] { cmdSearch_Click(slot); });
      m_photos.insert(p.slot, {path, photo});
    }
  }
  if (!m_d.answers.empty() && !pages.empty()) {
    auto* frame = new QGroupBox(QStringLiteral("Biopsy Taken/ Rectal Smear"), SSTab1->widget(int(pages.size()) - 1));
    auto* grid = new QGridLayout(frame);
    int r = 0;
    for (const YesNoDef& a : m_d.answers) {
      auto* yes = new QRadioButton(QStringLiteral("Yes"), frame);
      yes->setObjectName(a.group + QStringLiteral("_0"));
      auto* no = new QRadioButton(QStringLiteral("No"), frame);
      no->setObjectName(a.group + QStringLiteral("_1"));
      auto* pair = new QButtonGroup(frame);
      pair->addButton(yes);
      pair->addButton(no);
      grid->addWidget(new QLabel(a.caption, frame), r, 0);
      grid->addWidget(yes, r, 1);
      grid->addWidget(no, r, 2);
      m_answers.insert(a.group, {yes, no});
      ++r;
    }
    place(int(pages.size()) - 1, frame);
  }
  layout->addWidget(SSTab1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnSave = new QPushButton(QStringLiteral("&Save"), this);
  btnSave->setObjectName(QStringLiteral("btnSave"));
  btnSavePrint = new QPushButton(QStringLiteral("&Save/Print"), this);
  btnSavePrint->setObjectName(QStringLiteral("btnSavePrint"));
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  for (QPushButton* b : {btnSave, btnSavePrint, btnClose}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
  connect(btnSavePrint, &QPushButton::clicked, this, [this] { btnSavePrint_Click(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
}

void frmResultFrame::setRequestNum(const QString& RequestNum) { m_requestNum = vb::Trim(RequestNum); }

void frmResultFrame::LoadPatientInfo() {
  ui::runStep(*m_app.ui, QStringLiteral("Message"),
              [&] { m_patient.show(patientTexts(results::LoadPatientInfo(m_app, m_requestNum), m_d.header)); });
}

void frmResultFrame::Form_Load() {
  SSTab1->setCurrentIndex(0);
  LoadPatientInfo();
  const QDateTime now = QDateTime::currentDateTime();
  dtDate->setDate(now.date());
  dtTime->setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
  LoadResult();
}

void frmResultFrame::LoadResult() {
  LoadPatientInfo();
  ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
    const std::optional<ResultEntries> saved = m_record.load(m_requestNum);
    if (!saved) return;
    showEntries(*saved);
    const std::map<int, ShownPhoto> photos = clsImages(m_app.db()).show(m_requestNum, m_photos.keys());
    for (auto it = m_photos.begin(); it != m_photos.end(); ++it) {
      const ShownPhoto& shown = photos.at(it.key());
      if (shown.state == ShownPhoto::Picture) it->box->setImage(shown.image);
      else if (shown.state == ShownPhoto::Undecodable) it->box->showUndecodable();
    }
  });
}

void frmResultFrame::showEntries(const ResultEntries& e) {
  if (e.examDate.isValid()) {
    dtDate->setDate(e.examDate.date());
    dtTime->setTime(e.examDate.time());
  }
  for (auto it = m_doctors.begin(); it != m_doctors.end(); ++it) {
    it->code->setText(e.doctors.value(it.key()).code);
    it->name->setText(e.doctors.value(it.key()).name);
  }
  for (auto it = m_answers.begin(); it != m_answers.end(); ++it) {
    const bool yes = e.answers.value(it.key()) == QLatin1String("Y");
    (yes ? it->yes : it->no)->setChecked(true);
  }
  for (auto it = m_sections.begin(); it != m_sections.end(); ++it) setTextOf(it.value(), e.texts.value(it.key()));
}

ResultEntries frmResultFrame::entries() const {
  ResultEntries e;
  e.examDate = QDateTime(dtDate->date(), dtTime->time());
  for (auto it = m_doctors.cbegin(); it != m_doctors.cend(); ++it) e.doctors.insert(it.key(), {it->code->text(), it->name->text()});
  for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it)
    e.answers.insert(it.key(), it->yes->isChecked() ? QStringLiteral("Y") : it->no->isChecked() ? QStringLiteral("N") : QString());
  for (auto it = m_sections.cbegin(); it != m_sections.cend(); ++it) e.texts.insert(it.key(), textOf(it.value()));
  for (auto it = m_photos.cbegin(); it != m_photos.cend(); ++it) e.photoPaths.insert(it.key(), it->path->text());
  return e;
}

void frmResultFrame::cmdDoctor_Click(int index) {
  DoctorRow& row = m_doctors[index];
  std::optional<PickedDoctor> picked;
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { picked = PickDoctor(m_app, row.name->text()); }) || !picked) return;
  row.name->setText(picked->name);
  row.code->setText(picked->code);
  focusNextChild();
}

void frmResultFrame::cmdSearch_Click(int slot) {
  PhotoSlot& p = m_photos[slot];
  const QString path = m_app.ui->openFileName(QStringLiteral("Search Image"), kPictureFilter);
  if (path.isEmpty()) return;  // cancelled: the photo stays as it was
  ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
    const QByteArray bytes = clsImages::ReadPictureFile(path);
    p.path->setText(path);
    const QImage image = QImage::fromData(bytes);
    if (image.isNull()) p.box->showUndecodable();
    else p.box->setImage(image);
  });
}

bool frmResultFrame::save() {
  const ResultEntries e = entries();
  ui::WaitCursor wait;
  return ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { m_record.save(m_requestNum, e); });
}

bool frmResultFrame::btnSave_Click() {
  if (!save()) return false;
  m_app.ui->msgBox(QStringLiteral("Data Successfully Saved!"), vb::vbInformation, QStringLiteral("Message"));
  accept();
  return true;
}

void frmResultFrame::btnSavePrint_Click() {
  if (!btnSave_Click()) return;
  hide();
  if (LoadResultReport(m_app, m_d.reportFile, {m_app.HospitalName, m_app.Address1, m_requestNum}, m_requestNum))
    core::ShowReport(m_app, false, m_d.reportTitle, false);
}

}  // namespace results::forms
