/*
 * Builds the result pages inside an existing tab strip and runs their lists, details and buttons.
 * A load blanks the page, fills its list while a loading flag mutes the row signal, and ends in
 * one grid_Click, which brings details and buttons in line with the current row. Print and View
 * then act on that same row. Widgets are found again by object name through m_controls and
 * m_buttons, so the names made by the build methods must match those used later. The lab page also
 * holds a matrix that takes turns with its list.
 */
#include "clinical/results/forms/resultreviewpages.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/chart/clinicalframe.h"
#include "clinical/results/forms/frmlabresultviewer.h"
#include "clinical/results/heartstation.h"
#include "clinical/results/labresults.h"
#include "clinical/results/radiologyprint.h"
#include "core/forms/showreport.h"
#include "platform/ui/buttons.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/olecolor.h"
#include "platform/ui/screenstep.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace resultreview::forms {

namespace {

const QString kMessage = QStringLiteral("Message");

// Makes control array names: "lblHead" and 9 give lblHead_9. Building a widget and looking it up
// must both go through the same form.
QString indexed(const char* array, int index) { return QStringLiteral("%1_%2").arg(QString::fromLatin1(array)).arg(index); }

bool isRadiology(int tab) { return tab == XrayTab || tab == UltraTab || tab == CTTab; }

// The button array of each radiology page.
const char* radiologyButtons(int tab) {
  // The default stands for CTTab, so callers check for a radiology tab first; any other tab would
  // get the CT button names.
  switch (tab) {
    case XrayTab: return "cmdResultX";
    case UltraTab: return "cmdResultU";
    default: return "cmdCtexit";
  }
}

}  // namespace

ResultReviewPages::ResultReviewPages(core::AppState& app, const ResultScreen& screen)
    : QObject(screen.window), m_app(app), m_screen(screen), m_tabs(*screen.frame, [this](int tab) {
        // The first showing in an opening shows the list, not the matrix.
        if (tab == LabTab) showMatrix(false);
        load(tab);
      }) {
  setObjectName(QStringLiteral("ResultReviewPages"));
  m_strip = screen.strip;
  // The strip must already hold a widget for each entry of resultPages(), because buildPage lays
  // its controls out in m_strip->widget(tab). The pages are built before the signal and the hooks
  // are connected, since load and showNewStay reach straight into the grids and buttons made here.
  for (int tab = 0; tab < int(resultPages().size()); ++tab) {
    m_strip->setTabText(tab, resultPage(tab).caption);
    buildPage(tab);
  }
  connect(m_strip, &QTabWidget::currentChanged, this, [this] { tabSSTab2_Click(); });
  // The opening reads the x-ray list once, as does the first showing of the
  // results tab.
  screen.frame->hooks().Get_XrayResults = [this] { load(XrayTab); };
  screen.frame->hooks().showNewStay.push_back([this] { showNewStay(); });
  // A viewer is installed only when the slot is empty. This object owns the one it makes, so the
  // destructor has to take it out of the slot again.
  if (m_app.LabResultViewer && !m_app.LabResultViewer->viewer()) {
    m_viewer = std::make_unique<frmLabResultViewer>(m_app);
    m_app.LabResultViewer->setViewer(m_viewer.get());
  }
}

ResultReviewPages::~ResultReviewPages() {
  // Compares before clearing, so a viewer that someone else put in the slot after ours is not
  // removed, and the slot never keeps a pointer to the viewer destroyed here.
  if (m_viewer && m_app.LabResultViewer && m_app.LabResultViewer->viewer() == m_viewer.get()) m_app.LabResultViewer->setViewer(nullptr);
}

// Nobody keeps the pointer: the constructor makes screen.window the QObject parent, and the window
// deletes the object with itself.
void attachResultPages(core::AppState& app, const ResultScreen& screen) { new ResultReviewPages(app, screen); }

bool ResultReviewPages::step(const std::function<void()>& s) { return ui::runStep(*m_app.ui, kMessage, s); }

// Registers the button under its name in m_buttons, where afterLoad, grid_Click and showMatrix
// look it up with at(). That call throws on an unknown name, so renaming a button means changing
// those methods too.
QPushButton* ResultReviewPages::button(QWidget* parent, const QString& name, const QString& caption) {
  QPushButton* b = ui::makeButton(parent, name, caption);
  m_buttons[name] = b;
  return b;
}

// The button carries an icon and no caption, so the tooltip is where the user reads what it does.
QPushButton* ResultReviewPages::exitButton(QWidget* parent, const QString& name) {
  QPushButton* b = button(parent, name, QString());
  b->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
  b->setToolTip(QStringLiteral("Exit"));
  b->setMinimumWidth(60);
  return b;
}

QWidget* ResultReviewPages::makeGridBlock(int tab, QWidget* parent) {
  const ResultPage& p = resultPage(tab);
  Page& page = m_pages[size_t(tab)];
  // The grid is created once on the list's own model. Later resets and loads change that model in
  // place, so the grid and its signal connection last as long as the page.
  page.list.reset(p);
  page.grid = new ui::FlexGrid(page.list.model(), parent, p.grid);
  // The details and the buttons follow the highlighted row however it got
  // there (a click, a drag, a key, code), once a move: Print and View act on
  // the row whose details the nurse reads. A load shows its first row once, at its end.
  connect(page.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, tab] {
    if (!m_pages[size_t(tab)].loading) grid_Click(tab);
  });
  return page.grid;
}

// An unregistered name leaves w null, both casts then give null and the text is dropped without a
// message. A misspelt control name therefore shows up only as a box that stays empty.
void ResultReviewPages::setControlText(const QString& control, const QString& text) {
  QWidget* w = m_controls.count(control) ? m_controls.at(control) : nullptr;
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setPlainText(text);
}

namespace {

QLabel* valueLabel(QWidget* parent, const QString& name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  l->setMinimumWidth(110);
  // Lets the user mark and copy a value although the label cannot be edited.
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

QLabel* captionLabel(QWidget* parent, const QString& name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  return l;
}

QPlainTextEdit* textBox(QWidget* parent, const QString& name, bool readOnly) {
  auto* e = new QPlainTextEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(readOnly);
  return e;
}

}  // namespace

void ResultReviewPages::buildPage(int tab) {
  QWidget* page = m_strip->widget(tab);
  switch (tab) {
    case XrayTab:
    case UltraTab:
    case CTTab: buildRadiologyPage(tab, page, radiologyButtons(tab)); break;
    case LabTab: buildLabPage(page); break;
    case HeartTab: buildHeartPage(page); break;
    case PTTab: buildPTPage(page); break;
    case NuclearTab: buildReadingPage(tab, page, "lblNuclearInfo", "cmdNuclear", "txtNucInterp", true); break;
    // Every tab without a case of its own gets the pulmonary page, so a new tab needs a case here.
    // The last argument is the read-only flag: the nuclear box is locked, the pulmonary one
    // accepts typing.
    default: buildReadingPage(tab, page, "lblPulmoInfo", "cmdPulmo", "txtPulmoInterpretation", false); break;
  }
}

void ResultReviewPages::buildRadiologyPage(int tab, QWidget* page, const char* buttons) {
  // Value labels: Trans. No., Trans. Date, Result Date, Exam. Name, No. of
  // Films, signer; captions in the panel's order.
  struct Panel {
    std::array<int, 6> values;
    int firstCaption;
    const char* signer;
    const char* frame;
    const char* box;
    int heads;
  };
  // The three pages share the lblXrayInfo array, so no index may occur twice. X-ray uses captions
  // 0 to 5 and values 6 to 11; ultrasound uses captions 18 to 23 and values 17 down to 12; CT uses
  // captions 30 to 35 and values 29 down to 24. On the ultrasound page, Trans. No. is thus caption
  // lblXrayInfo_18 with value lblXrayInfo_17.
  const Panel panels[] = {{{6, 7, 8, 9, 10, 11}, 0, "Radiologist", "fraXray", "txtXrayInterp", 0},
                          {{17, 16, 15, 14, 13, 12}, 18, "Sonologist", "fraUltra", "txtUltraInterp", 2},
                          {{29, 28, 27, 26, 25, 24}, 30, "Radiologist", "fraCT", "txtCTInterp", 4}};
  // Indexing by tab requires XrayTab, UltraTab and CTTab to be 0, 1 and 2, in the order of the
  // rows above.
  const Panel& p = panels[tab];
  auto* layout = new QVBoxLayout(page);
  auto* info = new QGridLayout;
  // Places a caption and its value side by side: col 2 fills grid columns 4 and 5. Only the value
  // label goes into m_controls, because captions do not change after the build.
  const auto pair = [&](int row, int col, int captionIndex, const QString& caption, int valueIndex) {
    info->addWidget(captionLabel(page, indexed("lblXrayInfo", captionIndex), caption), row, col * 2);
    QLabel* v = valueLabel(page, indexed("lblXrayInfo", valueIndex));
    m_controls[v->objectName()] = v;
    info->addWidget(v, row, col * 2 + 1);
    return v;
  };
  pair(0, 0, p.firstCaption, QStringLiteral("Trans. No."), p.values[0]);
  pair(0, 1, p.firstCaption + 1, QStringLiteral("Result Date"), p.values[2]);
  pair(0, 2, p.firstCaption + 2, QString::fromLatin1(p.signer), p.values[5]);
  pair(1, 0, p.firstCaption + 3, QStringLiteral("Trans.Date"), p.values[1]);
  pair(1, 1, p.firstCaption + 4, QStringLiteral("Exam. Name"), p.values[3]);
  // No result carries a number of films: the pair stays out of the nurse's way.
  pair(1, 2, p.firstCaption + 5, QStringLiteral("No. of Films"), p.values[4])->hide();
  // pair returns just the value label, so the caption has to be found by name, lblXrayInfo_5 on
  // the x-ray page. Hiding one without the other would leave half a pair on the screen.
  page->findChild<QLabel*>(indexed("lblXrayInfo", p.firstCaption + 5))->hide();
  // The reader's whole name fits beside the signer's caption.
  for (int c : {1, 3, 5}) info->setColumnStretch(c, c == 1 ? 1 : 2);
  layout->addLayout(info);

  auto* middle = new QHBoxLayout;
  auto* frame = new QGroupBox(QStringLiteral("Interpretation"), page);
  frame->setObjectName(QString::fromLatin1(p.frame));
  auto* frameLayout = new QVBoxLayout(frame);
  QPlainTextEdit* box = textBox(frame, QString::fromLatin1(p.box), true);
  m_controls[box->objectName()] = box;
  frameLayout->addWidget(box);
  middle->addWidget(frame, 2);
  auto* right = new QVBoxLayout;
  // Gives lblHead_1, lblHead_3 and lblHead_5 for the three radiology tabs.
  right->addWidget(captionLabel(page, indexed("lblHead", p.heads + 1), QStringLiteral("List of Examinations")));
  right->addWidget(makeGridBlock(tab, page), 1);
  middle->addLayout(right, 3);
  layout->addLayout(middle, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  // The suffix of each name equals the index passed to cmdResult_Click: 0 reloads, 1 leaves, 2
  // prints. afterLoad and grid_Click find Print by its _2 name.
  const QString array = QString::fromLatin1(buttons);
  QPushButton* print = button(page, array + QStringLiteral("_2"), QStringLiteral("Print"));
  // Print waits for a picked result.
  print->setEnabled(false);
  QPushButton* refresh = button(page, array + QStringLiteral("_0"), QStringLiteral("Refresh"));
  QPushButton* exit = exitButton(page, array + QStringLiteral("_1"));
  for (QPushButton* b : {print, refresh, exit}) row->addWidget(b);
  connect(print, &QPushButton::clicked, this, [this, tab] { cmdResult_Click(tab, 2); });
  connect(refresh, &QPushButton::clicked, this, [this, tab] { cmdResult_Click(tab, 0); });
  connect(exit, &QPushButton::clicked, this, [this, tab] { cmdResult_Click(tab, 1); });
  layout->addLayout(row);
}

void ResultReviewPages::buildReadingPage(int tab, QWidget* page, const char* infoArray, const char* buttons, const char* box,
                                         bool readOnly) {
  const bool nuclear = tab == NuclearTab;
  auto* layout = new QVBoxLayout(page);
  auto* info = new QGridLayout;
  // Captions: nuclear 0 Trans. No., 1 Exam. Name, 2 Trans. Date, 3 Attending
  // Dr., 4 Result Date; pulmonary in panel order.
  struct Pair {
    int row, col, caption;
    const char* text;
    int value;
  };
  // Both variants put the values 5 to 9 into the same cells; what differs is the caption numbering
  // and the doctor's caption. Result Date, for example, is caption 4 on the nuclear page and 2 on
  // the pulmonary one, with value 7 on both.
  const std::vector<Pair> pairs = nuclear ? std::vector<Pair>{{0, 0, 0, "Trans. No.", 5},
                                                              {0, 1, 4, "Result Date", 7},
                                                              {0, 2, 3, "Attending Dr.", 9},
                                                              {1, 0, 2, "Trans. Date", 6},
                                                              {1, 1, 1, "Exam. Name", 8}}
                                          : std::vector<Pair>{{0, 0, 0, "Trans. No.", 5},
                                                              {0, 1, 2, "Result Date", 7},
                                                              {0, 2, 4, "Doctor", 9},
                                                              {1, 0, 1, "Trans. Date", 6},
                                                              {1, 1, 3, "Exam. Name", 8}};
  for (const Pair& pr : pairs) {
    info->addWidget(captionLabel(page, indexed(infoArray, pr.caption), QString::fromLatin1(pr.text)), pr.row, pr.col * 2);
    QLabel* v = valueLabel(page, indexed(infoArray, pr.value));
    m_controls[v->objectName()] = v;
    info->addWidget(v, pr.row, pr.col * 2 + 1);
  }
  // The odd columns hold the values and take the spare width, the first with half the share of the
  // other two; the caption columns get no stretch.
  for (int c : {1, 3, 5}) info->setColumnStretch(c, c == 1 ? 1 : 2);
  layout->addLayout(info);

  auto* middle = new QHBoxLayout;
  auto* frame = new QGroupBox(QStringLiteral("Interpretation"), page);
  frame->setObjectName(nuclear ? QStringLiteral("fraInterpretation") : QStringLiteral("fraPulmo"));
  auto* frameLayout = new QVBoxLayout(frame);
  QPlainTextEdit* text = textBox(frame, QString::fromLatin1(box), readOnly);
  m_controls[text->objectName()] = text;
  frameLayout->addWidget(text);
  middle->addWidget(frame, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(captionLabel(page, indexed("lblHead", nuclear ? 7 : 10), QStringLiteral("List of Examinations")));
  right->addWidget(makeGridBlock(tab, page), 1);
  middle->addLayout(right, 3);
  layout->addLayout(middle, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  const QString array = QString::fromLatin1(buttons);
  QPushButton* refresh = button(page, array + QStringLiteral("_0"), QStringLiteral("Refresh"));
  QPushButton* exit = exitButton(page, array + QStringLiteral("_1"));
  row->addWidget(refresh);
  row->addWidget(exit);
  // nuclear is captured by value because the lambda is copied into the connections and runs long
  // after this method has returned.
  const auto click = [this, nuclear](int index) {
    if (nuclear)
      cmdNuclear_Click(index);
    else
      cmdPulmo_Click(index);
  };
  connect(refresh, &QPushButton::clicked, this, [click] { click(0); });
  connect(exit, &QPushButton::clicked, this, [click] { click(1); });
  layout->addLayout(row);
}

// No buttons are built on this page, which is why afterLoad and grid_Click have no branch for
// PTTab: picking a row only changes the texts.
void ResultReviewPages::buildPTPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  auto* listBlock = new QVBoxLayout;
  listBlock->addWidget(captionLabel(page, QStringLiteral("lblPT"), QStringLiteral("List of Examinations")));
  listBlock->addWidget(makeGridBlock(PTTab, page), 1);
  layout->addLayout(listBlock, 0, 0);
  const char* captions[] = {"Result", "Initial Evaluation", "Endorsement"};
  // Result at the upper right, endorsement at the lower left, initial evaluation at the lower right.
  const int cells[][2] = {{0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 3; ++i) {
    auto* frame = new QGroupBox(QString::fromLatin1(captions[i]), page);
    frame->setObjectName(indexed("fraPT", i));
    auto* fl = new QVBoxLayout(frame);
    QPlainTextEdit* box = textBox(frame, indexed("txtPT", i), true);
    m_controls[box->objectName()] = box;
    fl->addWidget(box);
    layout->addWidget(frame, cells[i][0], cells[i][1]);
  }
  // The list takes the room its headings need, ENDORSEMENT the last of them.
  layout->setColumnStretch(0, 5);
  layout->setColumnStretch(1, 2);
}

void ResultReviewPages::buildHeartPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* frame = new QGroupBox(page);
  frame->setObjectName(QStringLiteral("fraHeart"));
  auto* info = new QGridLayout(frame);
  const char* captions[] = {"Request No.", "Exam. Date", "Result Date", "Exam. Name", "Attending Doctor", "Cardiologist"};
  // Six pairs fill two blocks of three rows. For i = 4 the row is 1 and the columns are 2 and 3,
  // with caption lblHEart_4 and value lblHEart_10. grid_Click writes the values 10 and 11 by name,
  // so reordering the captions would put the doctors' names beside the wrong ones.
  for (int i = 0; i < 6; ++i) {
    QLabel* c = captionLabel(frame, indexed("lblHEart", i), QString::fromLatin1(captions[i]));
    QLabel* v = valueLabel(frame, indexed("lblHEart", i + 6));
    m_controls[v->objectName()] = v;
    info->addWidget(c, i % 3, (i / 3) * 2);
    info->addWidget(v, i % 3, (i / 3) * 2 + 1);
  }
  info->setColumnStretch(1, 1);
  info->setColumnStretch(3, 2);
  layout->addWidget(frame);
  layout->addWidget(captionLabel(page, indexed("lblHead", 8), QStringLiteral("List of Examinations")));
  layout->addWidget(makeGridBlock(HeartTab, page), 1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* view = button(page, QStringLiteral("cmdExitResultE_2"), QStringLiteral("Vie&w"));
  view->setEnabled(false);
  QPushButton* refresh = button(page, QStringLiteral("cmdExitResultE_1"), QStringLiteral("Refresh"));
  QPushButton* exit = exitButton(page, QStringLiteral("cmdExitResultE_0"));
  for (QPushButton* b : {view, refresh, exit}) row->addWidget(b);
  // Here 0 leaves and 1 reloads, the reverse of the radiology, nuclear and pulmonary buttons. The
  // name suffixes and the indexes passed to the click methods have to change together.
  connect(view, &QPushButton::clicked, this, [this] { cmdExitResultE_Click(2); });
  connect(refresh, &QPushButton::clicked, this, [this] { cmdExitResultE_Click(1); });
  connect(exit, &QPushButton::clicked, this, [this] { cmdExitResultE_Click(0); });
  layout->addLayout(row);
}

void ResultReviewPages::buildLabPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(captionLabel(page, indexed("lblHead", 9), QStringLiteral("List of Examinations")));
  layout->addWidget(makeGridBlock(LabTab, page), 1);
  m_matrixGrid = new ui::FlexGrid(m_matrix, page, QStringLiteral("mshflexLabTabular"));
  // Whether this grid is hidden is the only record of which lab view is on; the other methods ask
  // the widget instead of keeping a flag.
  m_matrixGrid->hide();
  connect(m_matrixGrid, &ui::FlexGrid::Click, this, [this] { mshflexLabTabular_Click(); });
  layout->addWidget(m_matrixGrid, 1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* tabular = button(page, QStringLiteral("cmdTabular"), QStringLiteral("View Tabular Format"));
  QPushButton* printTab = button(page, QStringLiteral("cmdPrintTab"), QStringLiteral("Print Tabular Format"));
  // The matrix prints as its graph, exam by exam; there is no print of the whole matrix.
  printTab->setEnabled(false);
  printTab->hide();
  QPushButton* view = button(page, QStringLiteral("cmdLabView"), QStringLiteral("Vie&w"));
  view->setEnabled(false);
  QPushButton* refresh = button(page, QStringLiteral("cmdExitResultL_1"), QStringLiteral("Refresh"));
  QPushButton* exit = exitButton(page, QStringLiteral("cmdExitResultL_0"));
  for (QPushButton* b : {tabular, printTab, view, refresh, exit}) row->addWidget(b);
  connect(tabular, &QPushButton::clicked, this, [this] { cmdTabular_Click(); });
  connect(view, &QPushButton::clicked, this, [this] { cmdLabView_Click(); });
  connect(refresh, &QPushButton::clicked, this, [this] { cmdExitResultL_Click(1); });
  connect(exit, &QPushButton::clicked, this, [this] { cmdExitResultL_Click(0); });
  layout->addLayout(row);
}

void ResultReviewPages::tabSSTab2_Click() {
  step([this] { m_tabs.tabSSTab2_Click(m_strip->currentIndex()); });
}

// Blanks the controls named in clearedOnLoad and those detailsOf names for row 0, whose texts are
// ignored. Clearing picked makes the Print and View handlers return at once until grid_Click sets
// it again. The list's rows are left to the callers, which reset them afterwards.
void ResultReviewPages::emptyPage(int tab) {
  Page& page = m_pages[size_t(tab)];
  for (const QString& c : resultPage(tab).clearedOnLoad) setControlText(c, QString());
  for (const Shown& s : detailsOf(page.list, 0)) setControlText(s.control, QString());
  page.picked = false;
  afterLoad(tab, false);
}

// Each page reads the new stay at its first showing; until then it shows
// nothing, whether the stay before was read on it or not.
void ResultReviewPages::showNewStay() {
  for (int tab = 0; tab < int(m_pages.size()); ++tab) {
    Page& page = m_pages[size_t(tab)];
    emptyPage(tab);
    {
      const QScopedValueRollback<bool> loading(page.loading, true);
      page.list.reset(resultPage(tab));
    }
    // An earlier load may have disabled the grid because its list was empty, and that must not
    // carry over to the new stay.
    page.grid->setEnabled(true);
    // The row signal was muted during the reset, so the details and buttons are settled by a
    // direct call.
    grid_Click(tab);
  }
  // A fresh object drops the exams of the previous stay, so hasExams and examOfRow cannot answer
  // from them once the matrix is cleared.
  m_labTabularFormat = clsLaboratoryTabularFormat();
  m_matrix.Clear();
  m_matrixGrid->setPalette(QPalette());
  // Stays enabled until loadLab decides by hasExams whether there is a matrix to switch to.
  m_buttons.at(QStringLiteral("cmdTabular"))->setEnabled(true);
  showMatrix(false);
}

void ResultReviewPages::load(int tab) {
  const ResultPage& p = resultPage(tab);
  Page& page = m_pages[size_t(tab)];
  // Blanking and resetting come before the read. If reading the rows throws, the page is left
  // empty with its row buttons off, and does not show the details of an earlier load beside a list
  // that failed.
  emptyPage(tab);
  {
    // While the flag is set, moving to row 1 below does not reach grid_Click through the row
    // signal. The rollback restores the flag at the closing brace even when a read throws;
    // otherwise the page would stop following the highlighted row.
    const QScopedValueRollback<bool> loading(page.loading, true);
    page.list.reset(p);
    const int records = page.list.load(loadRows(m_app, p, *m_screen.context));
    page.list.model().setCurrentCell(1, 1);
    if (p.disableWhenEmpty) page.grid->setEnabled(records > 0);
    if (tab == LabTab) loadLab();
  }
  // The highlighted first row is the row acted on.
  grid_Click(tab);
}

// What a load leaves of the page's buttons: those that act on a row wait
// for the loaded list's first row (a failed load leaves them off).
void ResultReviewPages::afterLoad(int tab, bool) {
  if (isRadiology(tab)) m_buttons.at(QString::fromLatin1(radiologyButtons(tab)) + QStringLiteral("_2"))->setEnabled(false);
  if (tab == HeartTab) m_buttons.at(QStringLiteral("cmdExitResultE_2"))->setEnabled(false);
  if (tab == LabTab) m_buttons.at(QStringLiteral("cmdLabView"))->setEnabled(false);
}

// Runs inside load after emptyPage has cleared picked, so a showMatrix(false) from here leaves
// View off. The grid_Click at the end of load turns it on if the first row holds a result.
void ResultReviewPages::loadLab() {
  tintLabList(m_pages[LabTab].list);
  // Load_Results takes no stay as an argument, so the admission number has to be set before the
  // call.
  m_labTabularFormat.AdmissionNumber = m_screen.context->header.txtId;
  m_labTabularFormat.Load_Results(m_app.db(), m_matrix);
  const bool exams = m_labTabularFormat.hasExams();
  m_buttons.at(QStringLiteral("cmdTabular"))->setEnabled(exams);
  // The palette goes back to the default first, so a matrix without exams does not keep the tint
  // of the load before.
  m_matrixGrid->setPalette(QPalette());
  if (exams) {
    QPalette pal = m_matrixGrid->palette();
    pal.setColor(QPalette::Base, ui::colorFromOle(qint32(kMatrixBackColor)));
    m_matrixGrid->setPalette(pal);
  }
  // A matrix without exams is no view to stay on.
  if (!exams && !m_matrixGrid->isHidden()) showMatrix(false);
}

// Brings details, picked and buttons in line with the model's current row, whether it is called by
// the row signal, by load or by showNewStay. A row that holds no result is allowed: it switches
// the row buttons off.
void ResultReviewPages::grid_Click(int tab) {
  Page& page = m_pages[size_t(tab)];
  const int row = page.list.model().Row();
  const bool result = page.list.holdsResult(row);
  for (const Shown& s : detailsOf(page.list, row)) setControlText(s.control, s.text);
  page.picked = result;
  if (isRadiology(tab)) m_buttons.at(QString::fromLatin1(radiologyButtons(tab)) + QStringLiteral("_2"))->setEnabled(result);
  if (tab == HeartTab) {
    m_buttons.at(QStringLiteral("cmdExitResultE_2"))->setEnabled(result);
    const auto heart = heartRow(page.list, row);
    // The doctors' names need lookups of their own, the other details do not. They come last and
    // in a step, after the texts and the View button are set. Without a heart row both labels are
    // emptied, so no name from the row before remains.
    step([&] {
      setControlText(indexed("lblHEart", 10), heart ? heartDoctorName(m_app, heart->attending) : QString());
      setControlText(indexed("lblHEart", 11), heart ? heartDoctorName(m_app, heart->cardiologist) : QString());
    });
  }
  // The matrix shows no request to view.
  if (tab == LabTab) m_buttons.at(QStringLiteral("cmdLabView"))->setEnabled(result && m_matrixGrid->isHidden());
}

void ResultReviewPages::cmdResult_Click(int tab, int index) {
  if (index == 0) {
    step([&] { load(tab); });
    return;
  }
  if (index == 2) {
    printRadiology(tab);
    return;
  }
  m_screen.exit();
}

// Prints the model's current row, the one whose details are on the screen. The pick is taken anew
// from the list and tested separately from picked, because either may rule the row out.
void ResultReviewPages::printRadiology(int tab) {
  Page& page = m_pages[size_t(tab)];
  if (!page.picked) return;
  const auto pick = radiologyPick(page.list, page.list.model().Row());
  if (!pick) return;
  // Starts false and is set only by the last act of the step, so a step that breaks off early
  // shows no report window. The report is opened inside the step and shown after it.
  bool open = false;
  step([&] { open = openRadiologyReport(m_app, *pick); });
  if (open) core::ShowReport(m_app, false, kRadiologyViewerTitle, true);
}

void ResultReviewPages::cmdExitResultL_Click(int index) {
  if (index == 0) {
    m_screen.exit();
    return;
  }
  step([this] { load(LabTab); });
}

void ResultReviewPages::cmdLabView_Click() {
  Page& page = m_pages[LabTab];
  // Repeats the rule by which the View button is enabled, so the method also does nothing when
  // called directly while the matrix is shown.
  if (!page.picked || !m_matrixGrid->isHidden()) return;
  const auto picked = pickedLabResult(page.list, page.list.model().Row());
  if (!picked) return;
  step([&] { viewLabResult(m_app, *m_screen.context, *picked); });
}

// Keeps the two grids, the View button and the switch button's caption in step; showing or hiding
// a grid elsewhere would leave them disagreeing. View comes back with the list only if a result is
// picked. The caption names the view the next click leads to, not the current one.
void ResultReviewPages::showMatrix(bool shown) {
  m_matrixGrid->setVisible(shown);
  m_pages[LabTab].grid->setVisible(!shown);
  m_buttons.at(QStringLiteral("cmdLabView"))->setEnabled(!shown && m_pages[LabTab].picked);
  m_buttons.at(QStringLiteral("cmdTabular"))->setText(shown ? QStringLiteral("View Complete List") : QStringLiteral("View Tabular Format"));
}

// isHidden reports this grid's own state, whereas isVisible would also be false while another tab
// covers the page.
void ResultReviewPages::cmdTabular_Click() { showMatrix(m_matrixGrid->isHidden()); }

// Row numbers are turned into exam names by the same object that filled the matrix in loadLab. The
// two must therefore be loaded and cleared together, as showNewStay does.
void ResultReviewPages::mshflexLabTabular_Click() {
  const int row = m_matrix.Row();
  const QString exam = m_labTabularFormat.examOfRow(row).trimmed();
  // A section's caption row names no exam to draw.
  if (row < 1 || exam.isEmpty()) return;
  // The question is asked before anything is opened; any answer but Yes ends the click with
  // nothing changed.
  if (m_app.ui->msgBox(QStringLiteral("View Graph?"), vb::vbYesNo, kMessage) != vb::vbYes) return;
  bool open = false;
  step([&] { open = openLabGraph(m_app, exam, m_screen.context->header.txtId); });
  // The viewer names what it shows.
  if (open) core::ShowReport(m_app, false, QStringLiteral("Laboratory Result Graph"), false);
}

void ResultReviewPages::cmdExitResultE_Click(int index) {
  if (index == 0) {
    m_screen.exit();
  } else if (index == 1) {
    step([this] { load(HeartTab); });
  } else {
    viewHeart();
  }
}

void ResultReviewPages::viewHeart() {
  Page& page = m_pages[HeartTab];
  if (!page.picked) return;
  const auto picked = heartRow(page.list, page.list.model().Row());
  // form is null both when the row yields no heart data and when heartForm has no entry for the
  // row's form value. Either way the click ends without a message, and form->title below can rely
  // on a valid pointer.
  const HeartForm* form = picked ? heartForm(picked->form) : nullptr;
  if (!form) return;
  const chart::ClinicalContext& ctx = *m_screen.context;
  const chart::HeaderBoxes& h = ctx.header;
  // The report's data come from three places: request and cardiologist from the picked row, the
  // employee's name from the current user, the rest from the clinical context. The context is read
  // at the click, so the print carries what it holds at that moment.
  HeartPrint p;
  p.requestNum = picked->requestNum;
  p.cardiologist = picked->cardiologist;
  // Without a current user the report is still opened, with an empty employee name.
  p.employeeName = m_app.CurrentUser ? m_app.CurrentUser->employeename() : QString();
  p.patientName = h.txtPatient;
  p.age = h.txtAge;
  p.sex = h.txtSex;
  p.civilStatus = h.txtStatus;
  p.room = h.txtRoom;
  p.hospNum = h.txtPno;
  p.doctor2 = h.txtDoctor2;
  p.address = ctx.CompleteAddress;
  bool open = false;
  step([&] { open = openHeartReport(m_app, *form, p); });
  if (open) core::ShowReport(m_app, false, form->title, false);
}

// Index 0 reloads and any other index leaves the screen; the click lambda in buildReadingPage
// sends 0 or 1.
void ResultReviewPages::cmdNuclear_Click(int index) {
  if (index == 0)
    step([this] { load(NuclearTab); });
  else
    m_screen.exit();
}

// Uses the same indexes as cmdNuclear_Click; buildReadingPage picks one of the two by tab.
void ResultReviewPages::cmdPulmo_Click(int index) {
  if (index == 0)
    step([this] { load(PulmoTab); });
  else
    m_screen.exit();
}

}  // namespace resultreview::forms
