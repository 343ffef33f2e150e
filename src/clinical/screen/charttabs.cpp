/*
 * Builds and runs four pages of the clinical screen: vital signs, nursing profile, clinical
 * summary and medicines. The constructor makes the widgets and then hands the frame a set of
 * hooks, through which the frame asks for loads and announces a new stay. A load reads inside
 * ui::runStep, and on success its result goes into m_stay and from there to the widgets. A new
 * stay replaces m_stay whole and repaints everything from it. In the medicines list m_stay.editor
 * owns the texts, the current cell and the caret; the grid and the box T1 are painted from it by
 * showEditor.
 */
#include "clinical/screen/charttabs.h"

#include "clinical/screen/frmfinal.h"
#include "core/appstate.h"
#include "core/forms/insertformattedtext.h"
#include "platform/ui/buttons.h"
#include "platform/ui/entermoveson.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/listrows.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/resultcells.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGridLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>
#include <utility>

namespace clinicalscreen {

using chart::CheckGroup;
using chart::ClinicalFrame;
using chart::ClinicalHooks;
using chart::ClinicalSummary;
using chart::ConfinementRow;
using chart::Confinements;
using chart::MedicinesSummary;
using chart::NursingProfile;
using chart::PersonalInfo;
using chart::ProfileState;
using chart::ProfileTexts;
using chart::Stay;
using chart::SummaryEditor;
using chart::SummaryRun;
using chart::VitalSignEntry;
using chart::VitalSigns;
using chart::VitalSignsRefusal;

namespace {

const QString kTitle = QStringLiteral("Message");

// For each of the grid's columns, the line (its index) whose text there is
// the widest in the font given, or -1 when none has text; lines are written
// from firstColumn. Texts alike but for their digits are as wide (a list's
// digits are as wide as one another), so each such shape is measured once:
// a column of dates is two or three measures, not one a row.
std::vector<int> widestRows(const QFontMetrics& font, const QList<QStringList>& lines, int columns, int firstColumn) {
  // A column left at -1 counts as content width 0 in fitColumns, so its caption alone decides its
  // width.
  std::vector<int> widest(size_t(columns), -1);
  std::vector<int> width(size_t(columns), 0);
  std::vector<QHash<QString, int>> measured(static_cast<size_t>(columns));
  QString shape;
  // Text k of a line belongs to grid column k + firstColumn: with firstColumn 1, text 0 is
  // measured for column 1 and column 0 stays at -1. Texts past the last column are ignored.
  for (int i = 0; i < int(lines.size()); ++i)
    for (int k = 0; k < int(lines[i].size()) && k + firstColumn < columns; ++k) {
      const QString& text = lines[i][k];
      if (text.isEmpty()) continue;
      // The shape is the text with each digit made 0: 120/80 and 118/76 both become 000/00 and
      // share one measure, while 98/60 becomes 00/00 and needs another.
      shape = text;
      for (QChar& ch : shape)
        if (ch.isDigit()) ch = QLatin1Char('0');
      const size_t c = size_t(k + firstColumn);
      int w = measured[c].value(shape, -1);
      if (w < 0) measured[c].insert(shape, w = font.horizontalAdvance(shape));
      // Strictly wider, so of lines equally wide the first is kept.
      if (w > width[c]) {
        width[c] = w;
        widest[c] = i;
      }
    }
  return widest;
}

// Each shown column as wide as its caption or its widest cell, whichever is
// wider: the view lays out one cell a column rather than every row.
void fitColumns(ui::FlexGrid& view, const std::vector<int>& widest) {
  for (int c = 0; c < int(widest.size()); ++c) {
    // A hidden column keeps the width it has.
    if (view.isColumnHidden(c)) continue;
    // The text widths only choose the row; the width itself is the view's size hint for that cell,
    // which counts the cell's margins too. The line index serves directly as the model row, so the
    // lines measured must be in the order the model holds them. One pixel more leaves room for the
    // grid line.
    const int content = widest[size_t(c)] < 0 ? 0
                                              : view.sizeHintForIndex(view.model().index(widest[size_t(c)], c)).width() +
                                                    (view.showGrid() ? 1 : 0);
    view.setColumnWidth(c, std::max(content, view.horizontalHeader()->sectionSizeHint(c)));
  }
}

// Puts a list back to its captions and one blank row, before a load fills it or when there is
// nothing to show. The widths are given from column 0 on.
void resetList(ui::FlexGridModel& grid, const QString& format, std::initializer_list<int> widths) {
  // The rows go before the cells are emptied: only the one kept is emptied.
  grid.setRows(2);
  grid.Clear();
  // On its first cell, as a new list: a column picked before is not this load's.
  grid.setCurrentCell(1, 1);
  grid.setFormatString(format);
  // The widths are set after the format string, so they stand over any that the string gives.
  int c = 0;
  for (int w : widths) grid.setColWidth(c++, w);
}

}  // namespace

ChartTabs::ChartTabs(core::AppState& app, frmFinal& screen)
    : QObject(&screen),
      m_app(app),
      m_screen(screen),
      m_vitalSigns(app),
      m_nursingProfile(app),
      m_confinements(app),
      m_vitals(2, 7),
      m_clin(2, 5),
      m_medicines(app),
      m_summary(2, 7) {
  // The pages come before the hooks, because the hooks' work touches the boxes and grids made
  // here. buildProfile also takes its tick boxes from the check groups in m_stay, which is already
  // constructed by now.
  buildVitalSigns(screen.tabPage(ClinicalFrame::kVitalSigns));
  buildProfile(screen.tabPage(ClinicalFrame::kProfile));
  buildSummary(screen.tabPage(ClinicalFrame::kClinicalSummary));
  buildMedicines(screen.tabPage(ClinicalFrame::kMedicines));
  // The hooks capture this, so none of them may be called once these tabs are gone.
  ClinicalHooks& h = screen.frame().hooks();
  h.Get_VitalSigns = [this] { Get_VitalSigns(); };
  h.focusBloodPressure = [this] { mskBloodP->setFocus(); };
  // This hook is a list: the tabs add themselves to it and leave other listeners in place, where
  // the single hooks are assigned.
  h.showNewStay.push_back([this] { showNewStay(); });
  h.Load_PatientProfile = [this] { Load_PatientProfile(); };
  h.Load_PersonalInfo = [this] { Load_PersonalInfo(); };
  h.initializetable = [this] { initializetable(); };
  h.SummaryOfMedicines = [this] { SummaryOfMedicines(); };
  h.holdsTypedChart = [this] { return holdsTypedWork(); };
}

// Reads the live boxes and the editor at each call, so there is no separate flag of typed work to
// keep up to date.
bool ChartTabs::holdsTypedWork() const { return typedReading().typed() || m_stay.editor.changed(); }

// A new stay: the tabs' state of it is made afresh and every box and list
// shows from it, so a read that fails, or waits for its tab, or a reading
// typed and never saved shows nothing of the stay before.
void ChartTabs::showNewStay() {
  // This comes first, as the calls below paint from m_stay. It is assigned in place, so the check
  // groups keep their addresses and the references held by the tick boxes' handlers stay valid.
  m_stay = StayTabs();
  // A typed reading lives only in its boxes, not in m_stay, so they are emptied here.
  for (QLineEdit* b : {mskBloodP, mskTemp, txtPulserate, txtRespiratoryrate}) b->clear();
  resetVitalSigns();
  showProfile();
  setFramesEnabled(false);
  // The stay list and View stay disabled until Load_PersonalInfo has read some stays.
  showPersonalInfo(false);
  m_summary.setRows(2);
  m_summary.Clear();
  // The editor takes its size from the grid after setRows. showEditor walks the editor's rows and
  // writes them into the grid, so the two must agree in size.
  m_stay.editor.reset(m_summary.Rows(), m_summary.Cols());
  T1->clear();
  showEditor();
}

// ---- Vital signs -----------------------------------------------------------

void ChartTabs::buildVitalSigns(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* entry = new QGroupBox(QStringLiteral("Vital Sign Data Entry:"), page);
  entry->setObjectName(QStringLiteral("fraVitalSigns"));
  auto* grid = new QGridLayout(entry);
  const auto box = [entry](const char* name) {
    auto* b = new QLineEdit(entry);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  mskBloodP = box("mskBloodP");
  mskBloodP->setInputMask(VitalSigns::kBloodPressureMask);
  mskTemp = box("mskTemp");
  mskTemp->setInputMask(VitalSigns::kTemperatureMask);
  txtRespiratoryrate = box("txtRespiratoryrate");
  txtPulserate = box("txtPulserate");
  // Typed and pasted text alike keep only what a rate is written with.
  for (QLineEdit* rate : {txtRespiratoryrate, txtPulserate})
    connect(rate, &QLineEdit::textEdited, rate, [rate](const QString& text) {
      // textEdited comes from typing and pasting but not from setText, so writing the kept text
      // back does not call this handler again.
      const QString kept = VitalSigns::rateFiltered(text);
      if (kept == text) return;
      // The cursor steps back by the number of characters dropped: with 5 characters of which 2
      // go, a cursor at 5 lands on 3. It is worked out before setText, which moves the cursor to
      // the end.
      const int at = rate->cursorPosition() - int(text.size() - kept.size());
      rate->setText(kept);
      // Characters dropped behind the cursor are subtracted too, which can take the position below
      // 0.
      rate->setCursorPosition(std::max(0, at));
    });
  // A rate box takes no more than its column keeps; without the length (the
  // database unreachable now) the save still refuses a longer rate by name.
  try {
    // The lengths are asked for once, when the page is built. A length of zero or less sets no
    // limit, and the box keeps its default.
    const VitalSigns::RateLengths most = m_vitalSigns.rateLengths();
    if (most.respiratoryRate > 0) txtRespiratoryrate->setMaxLength(most.respiratoryRate);
    if (most.pulseRate > 0) txtPulserate->setMaxLength(most.pulseRate);
  } catch (const sql::SqlError&) {
  }
  const char* captions[] = {"Blood Pressure:", "Temperature:", "Respiratory Rate:", "Pulse Rate:"};
  QLineEdit* boxes[] = {mskBloodP, mskTemp, txtRespiratoryrate, txtPulserate};
  // Captions and boxes are paired by position. Pair i takes grid columns 2i and 2i + 1, so the
  // four pairs fill columns 0 to 7, and the button row below spans those 8.
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(QString::fromLatin1(captions[i]), entry);
    l->setBuddy(boxes[i]);
    grid->addWidget(l, 0, i * 2);
    grid->addWidget(boxes[i], 0, i * 2 + 1);
  }
  cmdSaveVitalSign = ui::makeButton(entry, QStringLiteral("cmdSaveVitalSign"), QStringLiteral("&Save"));
  // Alt+R is the discharge order's, on the bar beside every page.
  cmdVitalExit[1] = ui::makeButton(entry, QStringLiteral("cmdVitalExit_1"), QStringLiteral("R&efresh"));
  cmdVitalExit[0] = ui::makeButton(entry, QStringLiteral("cmdVitalExit_0"), QStringLiteral("E&xit"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {cmdSaveVitalSign, cmdVitalExit[1], cmdVitalExit[0]}) buttons->addWidget(b);
  grid->addLayout(buttons, 1, 0, 1, 8);
  connect(cmdSaveVitalSign, &QPushButton::clicked, this, [this] { cmdSaveVitalSign_Click(); });
  connect(cmdVitalExit[1], &QPushButton::clicked, this, [this] { cmdVitalExit_Click(1); });
  connect(cmdVitalExit[0], &QPushButton::clicked, this, [this] { cmdVitalExit_Click(0); });
  ui::installEnterMovesOn(entry);
  layout->addWidget(entry);
  mshflexProcessed3 = new ui::FlexGrid(m_vitals, page, QStringLiteral("mshflexProcessed3"));
  mshflexProcessed3->setWordWrap(false);
  // The filter waits for the list's Show event, which fits the columns of readings that were
  // loaded while the page was hidden.
  mshflexProcessed3->installEventFilter(this);
  layout->addWidget(mshflexProcessed3, 1);
}

void ChartTabs::Get_VitalSigns() {
  ui::runStep(*m_app.ui, kTitle, [&] {
    // The read comes before the reset: if it throws, the list on view and its state in m_stay are
    // still as they were.
    const sql::Rows rows = m_vitalSigns.history(m_screen.context().header.txtId);
    resetVitalSigns();
    QList<QStringList> lines;
    lines.reserve(qsizetype(rows.size()));
    for (const sql::Record& r : rows) lines << VitalSigns::shownTexts(VitalSigns::reading(r));
    // The columns are measured when the list is on view: the opening reads
    // the readings for a tab the nurse may never turn to.
    m_stay.vitalLines = lines;
    m_stay.vitalsFitted = false;
    // The lines are moved into the grid only after m_stay took its copy for measuring. They start
    // at column 1, which leaves column 0 blank.
    ui::loadDataRows(m_vitals, std::move(lines), 1);
    // isVisibleTo asks whether the list would show if the screen did, so the list of the chosen
    // page is fitted even before the screen is on display. Otherwise the Show event in eventFilter
    // does it.
    if (mshflexProcessed3->isVisibleTo(&m_screen)) fitVitalSigns();
  });
}

// The captions and the widths both have to match the seven columns m_vitals was made with. Once
// the list has been on view, fitVitalSigns replaces these widths.
void ChartTabs::resetVitalSigns() {
  resetList(m_vitals,
            QStringLiteral("  |<Date / Time         |<Blood Pressure        |<Temperature |<Respiratory Rate|<Pulse Rate |<Encoder"),
            {1, 1901, 1201, 1051, 1251, 951, 751});
}

void ChartTabs::fitVitalSigns() {
  // Called at each Show of the list, so the flag keeps a return to the tab from measuring again.
  // Get_VitalSigns lowers it with each new set of readings.
  if (m_stay.vitalsFitted) return;
  m_stay.vitalsFitted = true;
  // The exchange takes the lines out of m_stay, since they are kept for this one measure only.
  // With no lines every column is -1 and gets its caption's width.
  const std::vector<int> widest = widestRows(mshflexProcessed3->fontMetrics(), std::exchange(m_stay.vitalLines, {}), m_vitals.Cols(), 1);
  // A reading's date and time on one line, every caption whole.
  fitColumns(*mshflexProcessed3, widest);
  // Set after fitColumns, which would have widened the narrow first column to its caption.
  mshflexProcessed3->setColumnWidth(0, 1);
}

// displayText keeps the blanks of the input mask, which text() would drop, so a partly filled
// pressure or temperature arrives with its characters in place. The check, the save and the
// question whether anything is typed all get this same form.
VitalSignEntry ChartTabs::typedReading() const {
  return {mskBloodP->displayText(), mskTemp->displayText(), txtPulserate->text(), txtRespiratoryrate->text()};
}

void ChartTabs::cmdSaveVitalSign_Click() {
  const VitalSignEntry e = typedReading();
  // A refusal is the nurse's to mend, told in its own box before the save
  // step, whose box is for failures.
  std::optional<VitalSignsRefusal> refused;
  // There are two ways to stop here: false from runStep means the check itself failed, while a
  // filled refused means that the check ran and did not accept the reading.
  if (!ui::runStep(*m_app.ui, kTitle, [&] { refused = m_vitalSigns.refusal(e); })) return;
  if (refused) {
    m_app.ui->msgBox(refused->message, refused->style, refused->title);
    return;
  }
  // The entry was taken from the boxes once at the top, so what is saved is exactly what was
  // checked.
  if (!ui::runStep(*m_app.ui, kTitle, [&] { m_vitalSigns.save(m_screen.context().header.txtId, e); })) return;
  // Reached only after a save that went through; a failed one leaves the reading in the boxes for
  // another try.
  for (QLineEdit* b : {mskBloodP, mskTemp, txtPulserate, txtRespiratoryrate}) b->clear();
  mskBloodP->setFocus();
  // Read again from the database, so the list shows the reading as it was stored.
  Get_VitalSigns();
}

void ChartTabs::cmdVitalExit_Click(int index) {
  // Button 1 is Refresh and button 0 is Exit, as they are numbered in buildVitalSigns.
  if (index == 1)
    Get_VitalSigns();
  else
    m_screen.cmdExit_Click();
}

// ---- Nursing profile -------------------------------------------------------

void ChartTabs::buildProfile(QWidget* tab) {
  // The profile is taller than a ward screen: it scrolls rather than push
  // the clinical screen's buttons off the bottom.
  auto* scroll = new QScrollArea(tab);
  scroll->setObjectName(QStringLiteral("profileScroll"));
  // The page grows with the tab and scrolls only where it cannot shrink enough to fit.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  scroll->setWidget(page);
  auto* outer = new QVBoxLayout(tab);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  auto* layout = new QGridLayout(page);
  // Every frame made here starts disabled and is kept in m_frames, so setFramesEnabled opens or
  // closes the whole profile at once.
  const auto frame = [&](const char* name, const char* caption) {
    auto* f = new QGroupBox(QString::fromLatin1(caption), page);
    f->setObjectName(QString::fromLatin1(name));
    f->setEnabled(false);
    m_frames.push_back(f);
    return f;
  };
  const auto line = [](QWidget* parent, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  QGroupBox* f6 = frame("Frame6", "");
  auto* g6 = new QGridLayout(f6);
  // The stay's admission history: the header fills these with its own boxes.
  const auto headerBox = [&](int row, const char* caption, const char* name) {
    // These four boxes are registered with the screen and stay read-only even when the frames are
    // enabled. showProfile and readProfileTexts leave them alone.
    auto* b = line(f6, name);
    b->setReadOnly(true);
    m_screen.addHeaderBox(b);
    g6->addWidget(new QLabel(QString::fromLatin1(caption), f6), row, 0);
    g6->addWidget(b, row, 1);
  };
  headerBox(0, "Impression:", "txtImpression");
  headerBox(1, "Chief Complaints:", "txtChiefComplaints");
  headerBox(2, "Admitting Diagnosis:", "txtADMDiagnosis");
  headerBox(3, "Manner of Admission:", "txtMannerOfAdmission");
  txtBriefHistory = line(f6, "txtBriefHistory");
  g6->addWidget(new QLabel(QStringLiteral("Brief History:"), f6), 4, 0);
  g6->addWidget(txtBriefHistory, 4, 1);

  QGroupBox* f7 = frame("Frame7", "Physical Examinations:");
  auto* g7 = new QGridLayout(f7);
  // The order of this table is a contract: showProfile and readProfileTexts pair box i with text i
  // by position alone. A finding added or moved here must be added or moved in both of their lists
  // too.
  const char* findings[][2] = {{"Skin:", "txtSkin"},           {"Head/Neck:", "txtHeadNeck"},      {"Thorax:", "txtThorax"},
                               {"Abdomen:", "txtAbdomen"},     {"Extremeties:", "txtExtremeties"}, {"Lymp Nodes:", "txtLympNodes"},
                               {"Genitalia:", "txtGenitalia"}, {"Rectal:", "txtRectal"},           {"Neurological:", "txtNeurological"}};
  for (int i = 0; i < 9; ++i) {
    QLineEdit* b = line(f7, findings[i][1]);
    m_findings.push_back(b);
    g7->addWidget(new QLabel(QString::fromLatin1(findings[i][0]), f7), i, 0);
    g7->addWidget(b, i, 1);
  }
  // Never shown, but still filled by showProfile and read back by readProfileTexts, so the loaded
  // text passes through a save instead of being lost.
  txtOtherPE = line(f7, "txtOtherPE");
  txtOtherPE->hide();

  const auto boxes = [&](QGroupBox* f, const char* prefix, CheckGroup& group, std::vector<QCheckBox*>& out, int perColumn) {
    auto* g = new QGridLayout(f);
    // The group's own table gives the number and order of the boxes, so box i is always item i of
    // the group.
    const QStringList& captions = group.table().captions;
    for (int i = 0; i < captions.size(); ++i) {
      auto* b = new QCheckBox(captions.at(i), f);
      b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(prefix)).arg(i));
      out.push_back(b);
      // The boxes run down and then across: with 6 a column, box 7 goes to row 1 of column 1.
      g->addWidget(b, i % perColumn, i / perColumn);
      // The handler keeps references to the group and the vector after this function has returned.
      // Both are members, of m_stay and of these tabs, and so outlive the boxes' use of them; a
      // local group must not be passed in.
      connect(b, &QCheckBox::toggled, this, [this, &group, &out, i](bool on) { boxToggled(group, out, i, on); });
    }
    return g;
  };
  QGroupBox* f8 = frame("Frame8", "Past History:");
  boxes(f8, "chkPH", m_stay.profile.pastHistory, chkPH, 6);
  QGroupBox* f9 = frame("Frame9", "Allergies:");
  QGridLayout* g9 = boxes(f9, "chkAllergy", m_stay.profile.allergies, chkAllergy, 6);
  txtAllergyOthers = new QPlainTextEdit(f9);
  txtAllergyOthers->setObjectName(QStringLiteral("txtAllergyOthers"));
  txtAllergyOthers->setMaximumHeight(48);
  // Row 6 is the first one free under a column of 6 boxes, so this row and the number per column
  // change together.
  g9->addWidget(txtAllergyOthers, 6, 0, 1, 2);
  QGroupBox* f10 = frame("Frame10", "Personal and Social History:");
  boxes(f10, "chkPSH", m_stay.profile.socialHistory, chkPSH, 3);
  QGroupBox* f11 = frame("Frame11", "Family History:");
  QGridLayout* g11 = boxes(f11, "chkFH", m_stay.profile.familyHistory, chkFH, 4);
  txtFMOthers = new QPlainTextEdit(f11);
  txtFMOthers->setObjectName(QStringLiteral("txtFMOthers"));
  txtFMOthers->setMaximumHeight(48);
  // Row 4 for the same reason, under columns of 4 boxes.
  g11->addWidget(txtFMOthers, 4, 0, 1, 2);

  layout->addWidget(f6, 0, 0);
  layout->addWidget(f7, 1, 0, 3, 1);
  layout->addWidget(f8, 0, 1);
  layout->addWidget(f9, 1, 1);
  layout->addWidget(f10, 2, 1);
  layout->addWidget(f11, 3, 1);

  cmdEdit = ui::makeButton(page, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
  cmdSaveprofile = ui::makeButton(page, QStringLiteral("cmdSaveprofile"), QStringLiteral("&Save"));
  cmdEXitProfile = ui::makeButton(page, QStringLiteral("cmdEXitProfile"), QStringLiteral("E&xit"));
  // The ward keeps the profile read-only here: Edit and Save stay hidden.
  cmdEdit->hide();
  cmdSaveprofile->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {cmdEdit, cmdSaveprofile, cmdEXitProfile}) buttons->addWidget(b);
  layout->addLayout(buttons, 4, 0, 1, 2);
  connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  connect(cmdSaveprofile, &QPushButton::clicked, this, [this] { cmdSaveprofile_Click(); });
  connect(cmdEXitProfile, &QPushButton::clicked, this, [this] { cmdEXitProfile_Click(); });
  ui::installEnterMovesOn(page);
}

void ChartTabs::boxToggled(CheckGroup& group, std::vector<QCheckBox*>& boxes, int index, bool ticked) {
  // The group decides whether the tick is taken: an empty answer means yes, any other is the
  // message to show.
  const QString refusal = group.set(index, ticked);
  if (refusal.isEmpty()) return;
  {
    // Without the blocker, clearing the tick would raise toggled and come back into this function.
    // The inner braces end the blocking before the message box opens.
    const QSignalBlocker quiet(boxes[size_t(index)]);
    boxes[size_t(index)]->setChecked(false);
  }
  m_app.ui->msgBox(refusal, vb::vbOKOnly);
}

void ChartTabs::showProfile() {
  const auto show = [](const CheckGroup& g, std::vector<QCheckBox*>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      // The boxes follow the group here. Unblocked, each box that changes would call boxToggled,
      // which writes to the group being shown and could raise a refusal message.
      const QSignalBlocker quiet(boxes[i]);
      boxes[i]->setChecked(g.ticked(int(i)));
    }
  };
  show(m_stay.profile.allergies, chkAllergy);
  show(m_stay.profile.pastHistory, chkPH);
  show(m_stay.profile.familyHistory, chkFH);
  show(m_stay.profile.socialHistory, chkPSH);
  const ProfileTexts& t = m_stay.profile.texts;
  txtBriefHistory->setText(t.briefHistory);
  // In the order of the findings table in buildProfile, one text for each of the nine boxes.
  const QString* values[] = {&t.skin,      &t.headNeck,  &t.thorax, &t.abdomen,     &t.extremeties,
                             &t.lympNodes, &t.genitalia, &t.rectal, &t.neurological};
  for (size_t i = 0; i < m_findings.size(); ++i) m_findings[i]->setText(*values[i]);
  txtAllergyOthers->setPlainText(t.allergyOthers);
  txtFMOthers->setPlainText(t.fmOthers);
  txtOtherPE->setText(t.otherPE);
}

void ChartTabs::readProfileTexts() {
  // Only the texts are collected. The ticks need no reading, as boxToggled passes each one to its
  // group when it is made.
  ProfileTexts& t = m_stay.profile.texts;
  t.briefHistory = txtBriefHistory->text();
  // The same order as in showProfile; a difference would save one finding under the name of
  // another.
  QString* values[] = {&t.skin, &t.headNeck, &t.thorax, &t.abdomen, &t.extremeties, &t.lympNodes, &t.genitalia, &t.rectal, &t.neurological};
  for (size_t i = 0; i < m_findings.size(); ++i) *values[i] = m_findings[i]->text();
  t.allergyOthers = txtAllergyOthers->toPlainText();
  t.fmOthers = txtFMOthers->toPlainText();
  t.otherPE = txtOtherPE->text();
}

void ChartTabs::Load_PatientProfile() {
  const Stay& stay = m_screen.context().stay;
  // The profile is read into a local and moved into m_stay only on success, so a failed read
  // changes neither the state nor the boxes.
  ProfileState loaded;
  if (!ui::runStep(*m_app.ui, kTitle, [&] { loaded = m_nursingProfile.load(stay.hospNum, stay.idNum); })) return;
  m_stay.profile = std::move(loaded);
  showProfile();
  // The refusals met while loading are told one by one, after the profile is already on view.
  for (const QString& refusal : m_stay.profile.refusals) m_app.ui->msgBox(refusal, vb::vbOKOnly);
}

void ChartTabs::setFramesEnabled(bool enabled) {
  for (QGroupBox* f : m_frames) f->setEnabled(enabled);
}

void ChartTabs::cmdEdit_Click() { setFramesEnabled(true); }

void ChartTabs::cmdSaveprofile_Click() {
  // The save takes m_stay.profile and not the widgets, so the typed texts have to be put there
  // first.
  readProfileTexts();
  const Stay& stay = m_screen.context().stay;
  // A failed save returns with the frames still enabled and the texts in place, so it can be tried
  // again.
  if (!ui::runStep(*m_app.ui, kTitle, [&] { m_nursingProfile.save(m_stay.profile, stay.hospNum, stay.idNum); })) return;
  m_app.ui->msgBox(NursingProfile::kSaved, vb::vbOKOnly | vb::vbInformation, kTitle);
  setFramesEnabled(false);
}

void ChartTabs::cmdEXitProfile_Click() {
  const QString name = m_screen.context().header.txtPatient;
  // A patient name that begins with a blank keeps this button from closing the screen. An empty
  // name does not, as it has no first character to match.
  if (name.startsWith(QLatin1Char(' '))) return;
  m_screen.cmdExit_Click();
}

// ---- Clinical summary ------------------------------------------------------

void ChartTabs::buildSummary(QWidget* page) {
  auto* layout = new QGridLayout(page);
  auto* info = new QGridLayout;
  const char* captions[] = {"PERSONAL INFORMATION", "ADDRESS :", "BIRTH PLACE :", "NATIONALITY :", "RELIGION :",
                            "CIVIL STATUS :",       "SPOUSE :",  "FATHER :",      "MOTHER :"};
  // The label numbers of the values beside captions 1 to 8: caption 1 has its value in label 9,
  // caption 2 in label 12 and caption 8 in label 18. showPersonalInfo repeats this list to fill
  // the labels, so the two must stay alike.
  const int values[] = {9, 12, 13, 14, 15, 16, 17, 18};
  for (int i = 0; i <= 8; ++i) {
    lblClinHEad[i] = new QLabel(QString::fromLatin1(captions[i]), page);
    lblClinHEad[i]->setObjectName(QStringLiteral("lblClinHEad_%1").arg(i));
    info->addWidget(lblClinHEad[i], i, 0);
    // Caption 0 is the heading and has no value beside it.
    if (i == 0) continue;
    // A reference to the array's slot, so the label made next is stored there.
    QLabel*& v = lblClinHEad[values[i - 1]];
    v = new QLabel(page);
    v->setObjectName(QStringLiteral("lblClinHEad_%1").arg(values[i - 1]));
    info->addWidget(v, i, 1);
  }
  lblClinHEad[10] = new QLabel(QStringLiteral("Clinical Summary"), page);
  lblClinHEad[10]->setObjectName(QStringLiteral("lblClinHEad_10"));
  info->setColumnStretch(1, 1);
  layout->addLayout(info, 0, 0);
  mshflexClin = new ui::FlexGrid(m_clin, page, QStringLiteral("mshflexClin"));
  mshflexClin->setWordWrap(false);
  connect(mshflexClin, &ui::FlexGrid::DblClick, this, [this] { mshflexClin_DblClick(); });
  layout->addWidget(mshflexClin, 1, 0);
  auto* buttons = new QHBoxLayout;
  // Alt+V is the results tab's.
  cmdClinical[0] = ui::makeButton(page, QStringLiteral("cmdClinical_0"), QStringLiteral("Vi&ew"));
  cmdClinical[1] = ui::makeButton(page, QStringLiteral("cmdClinical_1"), QStringLiteral("E&xit"));
  buttons->addStretch();
  buttons->addWidget(cmdClinical[0]);
  buttons->addWidget(cmdClinical[1]);
  connect(cmdClinical[0], &QPushButton::clicked, this, [this] { cmdClinical_Click(0); });
  connect(cmdClinical[1], &QPushButton::clicked, this, [this] { cmdClinical_Click(1); });
  layout->addLayout(buttons, 2, 0);
  layout->addWidget(lblClinHEad[10], 0, 1);
  rtbClinical = new QTextEdit(page);
  rtbClinical->setObjectName(QStringLiteral("rtbClinical"));
  rtbClinical->setReadOnly(true);
  rtbClinical->setLineWrapMode(QTextEdit::NoWrap);
  layout->addWidget(rtbClinical, 1, 1, 2, 1);
  layout->setColumnStretch(1, 2);
  layout->setColumnStretch(0, 1);
}

void ChartTabs::Load_PersonalInfo() {
  const Stay stay = m_screen.context().stay;
  PersonalInfo info;
  sql::Rows rows;
  // Both reads share one step. If the second fails, rows stays empty and read is false, which
  // leaves the list and View disabled.
  const bool read = ui::runStep(*m_app.ui, kTitle, [&] {
    info = m_confinements.personalInfo(stay);
    rows = m_confinements.list(stay);
  });
  // This runs after a failed read as well, so the stays of an earlier read do not remain on view.
  m_stay.info = std::move(info);
  m_stay.stays.clear();
  m_stay.stays.reserve(rows.size());
  // Kept in the order they are listed, because a picked row finds its stay by position.
  for (const sql::Record& r : rows) m_stay.stays.push_back(Confinements::row(r));
  showPersonalInfo(read);
  // A failed read leaves the tab to be read again on its next visit.
  if (!read) m_screen.frame().stay().read.personalInfo = false;
}

// The personal information and the stays of the tab's state; the summary
// text waits for a stay picked. The list and its View act only on stays shown.
void ChartTabs::showPersonalInfo(bool enabled) {
  rtbClinical->clear();
  resetList(m_clin, QStringLiteral(" |<Admision No. |<Admision Date/Time     |<Discharged Date/Time |<Room No."),
            {1, 2500, 4000, 4000, 1000});
  // The label numbers set up in buildSummary, in the order of info.values.
  const int values[] = {9, 12, 13, 14, 15, 16, 17, 18};
  for (int i = 0; i < 8; ++i) lblClinHEad[values[i]]->setText(m_stay.info.values[size_t(i)]);
  QList<QStringList> lines;
  for (const ConfinementRow& row : m_stay.stays) lines << Confinements::shownTexts(row);
  ui::loadDataRows(m_clin, std::move(lines), 1);
  // A read that found no stays disables the list and View just as a failed one does.
  const bool any = enabled && !m_stay.stays.empty();
  mshflexClin->setEnabled(any);
  cmdClinical[0]->setEnabled(any);
}

void ChartTabs::setMeter(int percent) {
  // The screen may have no meter; progress is then not shown and the build goes on.
  if (QProgressBar* meter = m_screen.meter()) meter->setValue(percent);
}

void ChartTabs::mshflexClin_DblClick() {
  // Row r of the list shows stay r - 1; the blank row none.
  const int r = m_clin.Row();
  // View reaches this too, with whatever row is current, so the row is checked against the stays.
  // Row 1 shows stay 0, and with 3 stays row 4 is out of range. A stay whose key is blank is
  // passed over as well.
  if (r < 1 || r > int(m_stay.stays.size()) || m_stay.stays[size_t(r - 1)].key.trimmed().isEmpty()) return;
  // A copy, so the build does not depend on the list in m_stay staying unchanged while it reports
  // progress.
  const ConfinementRow row = m_stay.stays[size_t(r - 1)];
  ClinicalSummary summary(m_app);
  summary.progress = [this](int percent) { setMeter(percent); };
  std::vector<SummaryRun> runs;
  // The whole summary is built before the old text is cleared, so a failed build leaves the last
  // one on view.
  if (!ui::runStep(*m_app.ui, kTitle, [&] { runs = summary.build(row, m_screen.context().stay.hospNum); })) return;
  rtbClinical->clear();
  // Each run carries its own size, font and colour, and the runs are inserted in the order they
  // were built.
  for (const SummaryRun& run : runs) core::InsertFormattedText(rtbClinical, run.text, run.size, run.font, run.color, run.emphasis, false);
  // Back to the beginning, so a long summary opens at its first line.
  rtbClinical->moveCursor(QTextCursor::Start);
}

void ChartTabs::cmdClinical_Click(int index) {
  if (index == 0)
    mshflexClin_DblClick();
  else
    m_screen.cmdExit_Click();
}

// ---- Summary of medicines -------------------------------------------------

void ChartTabs::buildMedicines(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* frame = new QGroupBox(QStringLiteral("List Of Medicines"), page);
  frame->setObjectName(QStringLiteral("Frame12"));
  auto* inner = new QVBoxLayout(frame);
  flxSummary = new ui::FlexGrid(m_summary, frame, QStringLiteral("flxSummary"));
  flxSummary->setWordWrap(false);
  inner->addWidget(flxSummary);
  // A child of the grid's viewport and not of the grid: visualRect answers in viewport
  // coordinates, so showEditor can use a cell's rectangle as this box's geometry unchanged.
  T1 = new QLineEdit(flxSummary->viewport());
  T1->setObjectName(QStringLiteral("T1"));
  T1->hide();
  flxSummary->installEventFilter(this);
  T1->installEventFilter(this);
  // The caret can move without a key passing through eventFilter, by a click in the box for one,
  // so the editor is told of it here. Moves outside an edit are ignored.
  connect(T1, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
    if (m_stay.editor.editing()) m_stay.editor.setCaret(now);
  });
  layout->addWidget(frame, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // Alt+P is the pharmacy's, on the bar beside every page.
  const char* captions[] = {"&Exit", "&Save", "Prin&t/Save"};
  for (int i = 0; i < 3; ++i) {
    cmdSummary[i] = ui::makeButton(page, QStringLiteral("cmdSummary_%1").arg(i), QString::fromLatin1(captions[i]));
    buttons->addWidget(cmdSummary[i]);
    connect(cmdSummary[i], &QPushButton::clicked, this, [this, i] { cmdSummary_Click(i); });
  }
  layout->addLayout(buttons);
  // A click moves the editor's cell too.
  connect(flxSummary, &ui::FlexGrid::Click, this, [this] {
    // The editor must learn the clicked cell before showEditor runs, which would otherwise put the
    // grid back on the editor's old cell.
    m_stay.editor.mouseDown(false, m_summary.Row(), m_summary.Col());
    showEditor();
  });
}

void ChartTabs::initializetable() {
  int c = 0;
  // One width for each of the seven columns, the first two being 0.
  for (int w : {0, 0, 2200, 3500, 1500, 1500, 2200}) m_summary.setColWidth(c++, w);
}

void ChartTabs::SummaryOfMedicines() {
  sql::Rows rows;
  // A failed read returns before anything is changed, so the grid and the editor still match each
  // other.
  if (!ui::runStep(*m_app.ui, kTitle, [&] { rows = m_medicines.list(m_screen.context().header.txtId); })) return;
  // The names come from the first record when there is one; an empty list falls back on the
  // standard captions.
  const QStringList captions =
      rows.empty() ? MedicinesSummary::captions() : ui::resultNames(rows.front(), MedicinesSummary::captions());
  // One change for the views, not one a cell.
  m_summary.setRedraw(false);
  m_summary.Clear();
  // One row for the captions and one for each medicine, but never fewer than 2: three medicines
  // give 4 rows, and none still gives a blank one.
  m_summary.setRows(std::max<int>(2, int(rows.size()) + 1));
  // Column 0, the running number's, has a blank caption.
  const QStringList header = QStringList{QStringLiteral(" ")} + captions;
  m_summary.setFormatString(header.join(QLatin1Char('|')));
  initializetable();
  m_summary.setColAlignment(-1, ui::FlexGridModel::flexAlignLeftCenter);
  // After setRows, so the editor gets the grid's new size, and before the texts go in. It also
  // drops what was edited in the list before.
  m_stay.editor.reset(m_summary.Rows(), m_summary.Cols());
  for (int c = 0; c < int(header.size()); ++c) m_stay.editor.setText(0, c, header.at(c));
  QList<QStringList> lines;
  lines.reserve(qsizetype(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    const QStringList texts = ui::resultTexts(rows[r]);
    // Field c goes to column c + 1, past the running number; fields beyond the last column are
    // left out.
    for (int c = 0; c < texts.size() && c + 1 < m_summary.Cols(); ++c) {
      // Each text is written to the grid and to the editor. showEditor copies the editor's cells
      // over the grid's, so a text given to the grid alone would not last.
      m_summary.setTextMatrix(int(r) + 1, c + 1, texts.at(c));
      m_stay.editor.setText(int(r) + 1, c + 1, texts.at(c));
    }
    lines << texts;
  }
  const int numbered = MedicinesSummary::numberedRows(m_medicines.SummaryRowCount(), int(rows.size()));
  // The numbers go to the grid only. They survive showEditor, which starts at column 1.
  for (int i = 1; i <= numbered; ++i) m_summary.setTextMatrix(i, 0, QString::number(i));
  m_summary.setRedraw(true);
  // Each shown column fits this stay's list, narrower as well as wider than
  // the last one's: a date and its time on one line, a short list narrow.
  fitColumns(*flxSummary, widestRows(flxSummary->fontMetrics(), lines, m_summary.Cols(), 1));
  // Last, so the grid stands on the editor's cell as the reset left it and T1 shows only if an
  // edit is open.
  showEditor();
}

void ChartTabs::showEditor() {
  // The editor's texts win over the grid's. Starting from row 1 and column 1 leaves the captions
  // and the running numbers as they are.
  for (int r = 1; r < m_stay.editor.rows(); ++r)
    for (int c = 1; c < m_stay.editor.cols(); ++c) m_summary.setTextMatrix(r, c, m_stay.editor.text(r, c));
  m_summary.setCurrentCell(m_stay.editor.row(), m_stay.editor.col());
  if (!m_stay.editor.editing()) {
    // With no edit open there is no box to place, and the grid alone shows the cell.
    T1->hide();
    return;
  }
  // The editor counts the caption row as row 0, so its row goes through tableRow before it can
  // index the model. The rectangle is asked for anew at each call, as the cell and the scrolling
  // may have changed.
  const QRect cell = flxSummary->visualRect(m_summary.index(flxSummary->tableRow(m_stay.editor.row()), m_stay.editor.col()));
  T1->setGeometry(cell);
  if (T1->text() != m_stay.editor.editorText()) T1->setText(m_stay.editor.editorText());
  T1->setCursorPosition(m_stay.editor.caret());
  T1->show();
  // From here the keys arrive in eventFilter as T1's and not the grid's.
  T1->setFocus();
}

bool ChartTabs::eventFilter(QObject* watched, QEvent* event) {
  // The event is not consumed: it goes on below and the list shows as usual.
  if (watched == mshflexProcessed3 && event->type() == QEvent::Show) fitVitalSigns();
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // A key with Alt, Ctrl or Meta is the screen's (a letter that names
  // nothing here types nothing), and Esc on the grid leaves the screen as
  // everywhere; in the editor Esc puts the cell's text back.
  if ((key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) ||
      (watched == flxSummary && key->key() == Qt::Key_Escape))
    return QObject::eventFilter(watched, event);
  // The key as the editor's key-down steps know it, or 0 for a key they have no use for.
  const auto code = [key]() -> int {
    switch (key->key()) {
      case Qt::Key_Left: return SummaryEditor::Left;
      case Qt::Key_Right: return SummaryEditor::Right;
      case Qt::Key_Up: return SummaryEditor::Up;
      case Qt::Key_Down: return SummaryEditor::Down;
      case Qt::Key_Escape: return SummaryEditor::Esc;
      case Qt::Key_F2: return SummaryEditor::F2;
      default: return 0;
    }
  }();
  // Kept apart from code because the editor takes a key-down and a typed character as two steps.
  // Arrows and F2 give only a code, Enter, Backspace and letters only a character, and Esc gives
  // both.
  QChar typed;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    typed = QChar(SummaryEditor::Enter);
  else if (key->key() == Qt::Key_Backspace)
    typed = QChar(SummaryEditor::Backspace);
  else if (key->key() == Qt::Key_Escape)
    typed = QChar(SummaryEditor::Esc);
  else if (!key->text().isEmpty() && key->text().at(0).isPrint())
    typed = key->text().at(0);
  if (watched == T1) {
    // Key-down goes before key-press, so Esc in the box passes through both in that order.
    if (code) m_stay.editor.editorKeyDown(code);
    if (!typed.isNull()) m_stay.editor.editorKeyPress(typed);
  } else if (watched == flxSummary) {
    if (code == SummaryEditor::F2)
      m_stay.editor.gridKeyDown(code);
    else if (code) {
      // The grid's own arrows move its cell.
      const int r = m_stay.editor.row() + (code == SummaryEditor::Down) - (code == SummaryEditor::Up);
      // Each comparison counts as 1 or 0: from column 3, Right gives 4, Left gives 2, and Up or
      // Down leaves 3.
      const int c = m_stay.editor.col() + (code == SummaryEditor::Right) - (code == SummaryEditor::Left);
      // Row 0 holds the captions and column 0 the running numbers, so the cell is held at 1 or
      // more in both directions.
      m_stay.editor.moveTo(std::max(1, r), std::max(1, c));
    }
    if (!typed.isNull()) m_stay.editor.gridKeyPress(typed);
  } else {
    // The vital signs list shares this filter for its Show event; its keys are passed on
    // untouched.
    return QObject::eventFilter(watched, event);
  }
  // A key that means nothing to the editor, such as Tab or Page Down, is left to the widget that
  // received it.
  if (!code && typed.isNull()) return false;
  showEditor();
  // When the key has ended the edit, T1 is hidden, and the grid must have the focus for the next
  // key to reach it.
  if (!m_stay.editor.editing()) flxSummary->setFocus();
  // The key is consumed, since the editor has already acted on it. Let through, T1 would type the
  // character a second time and the grid would move its cell again.
  return true;
}

void ChartTabs::cmdSummary_Click(int) {
  // Exit, Save and Print/Save all close the screen, asking as Esc does:
  // orders not sent and an edit of the list (never kept) are not lost
  // unasked.
  m_screen.reject();
}

}  // namespace clinicalscreen
