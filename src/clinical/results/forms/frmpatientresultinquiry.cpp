/*
 * Runs the patient search screen: search boxes on the left, the log book lines found on the right,
 * and a draggable divider between them. Enter in a box or the Search button goes through
 * SearchPatients to LoadPatientLogBook, which reads the rows and hands them to m_lines, the lines
 * behind the list. Double click or Enter on the list leads to OpenPatientExams, which records the
 * chosen line in the InquiryState shared with the opener. m_searched holds the box texts the list
 * belongs to and must be renewed whenever the boxes or the list are reset. Widgets are placed by
 * hand in twips, so SizeControls has to run after each change of size.
 */
#include "clinical/results/forms/frmpatientresultinquiry.h"

#include "clinical/results/logbooklist.h"
#include "core/appstate.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace resultinquiry::forms {

namespace {

// The list's columns: header and width in twips.
const ui::ListColumn kLookUpColumns[] = {
    {"Adm. #", 1100}, {"Hosp. #", 1100}, {"Last Name", 1800}, {"First Name", 1800}, {"Middle Name", 1800}};

// The boxes from the top of the panel: index, caption, top of the box.
struct BoxPlace {
  // The slot in txtSearchCategory and Criteria, not the place on the screen, which comes from top.
  int index;
  const char* caption;
  // In twips, for the edit box; its label goes 270 higher, so a top of 840 puts the label at 570.
  int top;
};
// Each index below kBoxes needs an entry: build() creates the boxes from this table alone, and
// later loops use all kBoxes slots without a null check.
const BoxPlace kBoxPlaces[] = {{kChargeSlipBox, "Charge Slip &Number:", 840},
                               {kORBox, "O&R Number", 1440},
                               {kLastNameBox, " &Lastname :", 2040},
                               {kHospNumBox, "&Hospital Number :", 2640},
                               {kAdmissionBox, "&Admission Number :", 3240}};

// The panel begins just below Frame3, which spans 600 to 1395 twips.
constexpr int kPanelTop = 1440;
constexpr int kBoxLeft = 360, kBoxWidth = 3135, kBoxHeight = 315;
constexpr int kListTop = 180;
// Height of the status bar. It is placed by hand, so SizeControls subtracts this from the room for
// the panel and the list.
constexpr int kStatusTwips = 375;

QFrame* inquiryFrame(QWidget* parent, const char* name, QFrame::Shape shape = QFrame::StyledPanel) {
  auto* f = new QFrame(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setFrameShape(shape);
  return f;
}

QLabel* inquiryLabel(QWidget* parent, const QString& name, const QString& text, bool bold = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

}  // namespace

// Draws a 16 by 16 picture anew at each call, for the list, the legend and the sort arrows. A key
// it does not know, the empty one included, gives a fully transparent picture.
QIcon inquiryIcon(const QString& key) {
  QPixmap pm(16, 16);
  // A new pixmap has undefined content, so it is made transparent before drawing.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (key == QLatin1String("In")) {  // a bed
    p.fillRect(1, 4, 2, 10, QColor(0x8A, 0x5A, 0x2B));
    p.fillRect(13, 8, 2, 6, QColor(0x8A, 0x5A, 0x2B));
    p.fillRect(3, 9, 10, 3, QColor(0x2F, 0x6D, 0xB5));
    p.setBrush(Qt::white);
    p.setPen(QColor(0x20, 0x28, 0x30));
    p.drawRect(3, 6, 4, 3);
  } else if (key == QLatin1String("Out")) {  // a walking person
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x9A, 0x48));
    p.drawEllipse(QPointF(8, 3.5), 2.5, 2.5);
    p.drawRoundedRect(QRectF(5.5, 6.5, 5, 5), 1.5, 1.5);
    p.setPen(QPen(QColor(0x2E, 0x9A, 0x48), 2));
    p.drawLine(7, 11, 5, 15);
    p.drawLine(9, 11, 11, 15);
  } else if (key == QLatin1String("Cash")) {  // a coin
    p.setPen(QPen(QColor(0xE0, 0x7B, 0x1A), 1.5));
    p.setBrush(QColor(0xF2, 0xC2, 0x30));
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("P"));
  } else if (key == QLatin1String("ArrowUp") || key == QLatin1String("ArrowDown")) {
    // Up puts the tip at y 4 and the base at y 11; down puts the tip at y 12 and the base at y 5.
    const bool up = key == QLatin1String("ArrowUp");
    QPainterPath t;
    t.moveTo(8, up ? 4 : 12);
    t.lineTo(3, up ? 11 : 5);
    t.lineTo(13, up ? 11 : 5);
    t.closeSubpath();
    p.fillPath(t, QColor(0x6A, 0x74, 0x80));
  }
  return QIcon(pm);
}

// Holds references to the app state and the inquiry state, so both must outlive the window. The
// exit question handed to the base dialog preselects No, its second button.
frmPatientResultInquiry::frmPatientResultInquiry(core::AppState& app, InquiryState& state, OpenExams openExams, QWidget* parent)
    : ui::UnsavedWorkDialog(parent, {kExitQuestion, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::kMessage}),
      m_app(app),
      m_state(state),
      m_openExams(std::move(openExams)) {
  setObjectName(QStringLiteral("frmPatientResultInquiry"));
  setModal(true);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  build();
  // Needs the list and m_lines, which build() creates.
  InitLookUpColumns();
  setWindowState(Qt::WindowMaximized);
  txtSearchCategory[kChargeSlipBox]->setFocus();
}

// Defined here, where LogBookList is a complete type, because destroying the unique_ptr m_lines
// requires it.
frmPatientResultInquiry::~frmPatientResultInquiry() = default;

// Creates the widgets and connects them. The sizes given along the way are starting values; the
// SizeControls call at the end recomputes those that depend on the divider or the window.
void frmPatientResultInquiry::build() {
  resize(ui::twipsToPixels(12200), ui::twipsToPixels(8900));

  Frame2 = inquiryFrame(this, "Frame2");
  ui::placeTwips(Frame2, 60, 180, 3795, 495);
  auto* banner = inquiryLabel(Frame2, QStringLiteral("Label2"), QStringLiteral("Patient Searching"), true);
  ui::placeTwips(banner, 120, 90, 3500, 315);

  Frame3 = inquiryFrame(this, "Frame3");
  ui::placeTwips(Frame3, 60, 600, 3795, 795);
  auto* typeRows = new QVBoxLayout(Frame3);
  typeRows->setContentsMargins(8, 2, 8, 2);
  typeRows->setSpacing(2);
  typeRows->addWidget(inquiryLabel(Frame3, QStringLiteral("Label3"), QStringLiteral("Patient Type"), true));
  auto* typeRow = new QHBoxLayout;
  typeRows->addLayout(typeRow);
  const char* types[] = {"&In Patient", "&Regular Patient", "&Cash Patient"};
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(QString::fromLatin1(types[i]), Frame3);
    o->setObjectName(QStringLiteral("optPatientType_%1").arg(i));
    typeRow->addWidget(o);
    // A click on the option already chosen counts too.
    connect(o, &QRadioButton::clicked, this, [this, i] { optPatientType_Click(i); });
    optPatientType[size_t(i)] = o;
  }
  // setChecked does not emit clicked, so the starting choice neither clears the boxes nor brings
  // up the fill-in message.
  optPatientType[0]->setChecked(true);

  Picture1 = inquiryFrame(this, "Picture1", QFrame::NoFrame);
  Picture1->setAutoFillBackground(true);
  QPalette panel = Picture1->palette();
  panel.setColor(QPalette::Window, QColor(0xDD, 0xE6, 0xF0));
  Picture1->setPalette(panel);
  ui::placeTwips(Picture1, 0, kPanelTop, 3855, 6795);
  auto* heading = inquiryLabel(Picture1, QStringLiteral("Label6"), QStringLiteral("Search Category"), true);
  QFont underlined = heading->font();
  underlined.setUnderline(true);
  heading->setFont(underlined);
  ui::placeTwips(heading, kBoxLeft, 180, 3000, 300);
  for (const BoxPlace& b : kBoxPlaces) {
    auto* label = inquiryLabel(Picture1, QStringLiteral("lblSearchCategory_%1").arg(b.index), QString::fromLatin1(b.caption));
    ui::placeTwips(label, kBoxLeft, b.top - 270, kBoxWidth, 255);
    QLineEdit* box = ui::makeSearchBox(Picture1);
    box->setObjectName(QStringLiteral("txtSearchCategory_%1").arg(b.index));
    label->setBuddy(box);
    ui::placeTwips(box, kBoxLeft, b.top, kBoxWidth, kBoxHeight);
    // Typed or pasted, the search gets upper case.
    connect(box, &QLineEdit::textEdited, box, [box] {
      const QString clean = searchText(box->text());
      // Leaves the box alone when nothing changed, as setText would drop the undo history. setText
      // does not emit textEdited, so the handler does not call itself.
      if (clean == box->text()) return;
      // setText moves the cursor to the end. Typing "a" before "BC" must leave the cursor at 1,
      // after the new letter, and not at 3.
      const int cursor = box->cursorPosition();
      box->setText(clean);
      box->setCursorPosition(cursor);
    });
    // Lets eventFilter see the focus coming into the box, which is what starts a new criterion.
    box->installEventFilter(this);
    const int index = b.index;
    ui::onEnter(box, [this, index] { txtSearchCategory_Enter(index); });
    txtSearchCategory[size_t(b.index)] = box;
    // This box is hidden but still created, since boxes(), the clearing loops and the list
    // stepping below use its slot too.
    if (b.index == kORBox) {
      label->hide();
      box->hide();
    }
  }
  cmdSearch = ui::makeButton(Picture1, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
  // Enter in a box has its own handler, so the dialog must not press this button for the same key.
  cmdSearch->setAutoDefault(false);
  ui::placeTwips(cmdSearch, kBoxLeft, 3720, 1155, 375);
  connect(cmdSearch, &QPushButton::clicked, this, &frmPatientResultInquiry::cmdSearch_Click);
  pbLoading = new QProgressBar(Picture1);
  pbLoading->setObjectName(QStringLiteral("pbLoading"));
  ui::placeTwips(pbLoading, 240, 4260, 3315, 315);
  pbLoading->setValue(0);
  pbLoading->hide();
  ui::placeTwips(inquiryLabel(Picture1, QStringLiteral("Label10"), QStringLiteral("LEGEND :"), true), kBoxLeft, 4620, 1500, 240);
  fraLegend = inquiryFrame(Picture1, "fraLegend", QFrame::Box);
  ui::placeTwips(fraLegend, kBoxLeft, 4860, 3255, 975);
  const struct {
    const char* key;
    const char* caption;
  } legend[] = {{"In", "In-Patient"}, {"Out", "Out-Patient"}, {"Cash", "Cash Patient"}};
  // Uses the same inquiryIcon keys as the list, so legend and lines show the same pictures. The
  // rows lie 285 twips apart: 90, 375 and 660.
  for (int i = 0; i < 3; ++i) {
    auto* icon = new QLabel(fraLegend);
    icon->setObjectName(QStringLiteral("imgLegend_%1").arg(i));
    icon->setPixmap(inquiryIcon(QString::fromLatin1(legend[i].key)).pixmap(16, 16));
    ui::placeTwips(icon, 180, 90 + i * 285, 240, 240);
    ui::placeTwips(inquiryLabel(fraLegend, QStringLiteral("lblLegend_%1").arg(i), QString::fromLatin1(legend[i].caption)), 540,
                   90 + i * 285, 2400, 240);
  }

  // Two widgets make the divider: imgSplitter is the handle that receives the mouse and stays put
  // during a drag, picSplitter the grey bar that follows the mouse and is hidden otherwise.
  imgSplitter = new QWidget(this);
  imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
  imgSplitter->setCursor(Qt::SizeHorCursor);
  imgSplitter->installEventFilter(this);
  picSplitter = new QWidget(this);
  picSplitter->setObjectName(QStringLiteral("picSplitter"));
  picSplitter->setAutoFillBackground(true);
  QPalette grey = picSplitter->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  picSplitter->setPalette(grey);
  picSplitter->hide();

  Frame5 = inquiryFrame(this, "Frame5");
  // Each line shows its kind (in-patient, out-patient, cash) as a picture beside its number.
  ui::ListGrid* list = ui::makeListGrid(Frame5, QStringLiteral("lvwLookUp"), kLookUpColumns);
  lvwLookUp = list;
  // Belongs to the list widget; m_lines works on this same grid, so neither may be used once the
  // list is gone.
  m_lookUp = &list->grid();
  m_lookUp->setPictures(0, [](const QVariant& kind) -> QVariant { return inquiryIcon(kind.toString()); });
  m_lines = std::make_unique<LogBookList>(*m_lookUp);
  lvwLookUp->setIconSize(QSize(16, 16));
  // The header reports sectionClicked only while its sections are clickable; sorting depends on
  // it.
  lvwLookUp->horizontalHeader()->setSectionsClickable(true);
  connect(lvwLookUp->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmPatientResultInquiry::lvwLookUp_ColumnClick);
  // Comes only for a double click on an actual cell; the list without rows is served by the
  // viewport's event filter.
  connect(lvwLookUp, &QAbstractItemView::doubleClicked, this, &frmPatientResultInquiry::lvwLookUp_DblClick);
  // Enter, and a double click on a list without rows, answer too.
  ui::onEnter(lvwLookUp, [this] { lvwLookUp_DblClick(); });
  // Each box hands over its search and the text last searched from it. The text is read from
  // m_searched at the time of the call, so it follows later searches.
  for (int i = 0; i < kBoxes; ++i)
    ui::stepListFromBox(txtSearchCategory[size_t(i)], lvwLookUp,
                        {[this, i] { txtSearchCategory_Enter(i); }, [this, i] { return m_searched[size_t(i)]; }});
  lvwLookUp->viewport()->installEventFilter(this);
  // The print menu pops up over the list of the whole log book only; its
  // item prints nothing yet.
  mnuPrint = new QMenu(QStringLiteral("&Print"), this);
  mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
  mnuPrint->addAction(QStringLiteral("&Request Form"))->setObjectName(QStringLiteral("mnuRequestForm"));
  lvwLookUp->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lvwLookUp, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A scroll area reports this position in viewport coordinates, so the viewport and not the
    // list maps it to the screen.
    if (m_state.SearchType == QLatin1String("A")) mnuPrint->popup(lvwLookUp->viewport()->mapToGlobal(at));
  });

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->addWidget(new QLabel(StatusBar1), 1);
  m_date = new QLabel(StatusBar1);
  m_time = new QLabel(StatusBar1);
  StatusBar1->addPermanentWidget(m_date);
  StatusBar1->addPermanentWidget(m_time);
  const auto tick = [this] {
    const QDateTime now = QDateTime::currentDateTime();
    m_date->setText(now.toString(QStringLiteral("MM/dd/yyyy")));
    m_time->setText(now.toString(QStringLiteral("hh:mm AP")));
  };
  // Fills date and time at once; the timer's first tick comes a second later.
  tick();
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, tick);
  clock->start(1000);

  // The charge-slip box first, then Search, the last name, the list, the
  // hospital and admission numbers and the patient types.
  QWidget* order[] = {txtSearchCategory[kChargeSlipBox],
                      cmdSearch,
                      txtSearchCategory[kLastNameBox],
                      lvwLookUp,
                      txtSearchCategory[kHospNumBox],
                      txtSearchCategory[kAdmissionBox],
                      optPatientType[0],
                      optPatientType[1],
                      optPatientType[2]};
  // Links each widget to the one before it. The hidden O&R box is left out of the chain.
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  // The left pane opens wide enough for the three patient types side by side.
  m_splitter = std::max(m_splitter, (Frame3->sizeHint().width() + 4) * ui::kTwipsPerPixel + 60);
  SizeControls(m_splitter);
}

void frmPatientResultInquiry::InitLookUpColumns() {
  m_lines->clear();
  // The kind icon stands in the first column beside the number: room for both.
  m_lookUp->setColWidth(0, kLookUpColumns[0].twips + 24 * ui::kTwipsPerPixel);
  // Disabled until a search finds lines; lvwLookUp_DblClick checks this state before it answers.
  lvwLookUp->setEnabled(false);
}

// The layout arithmetic is in twips, while Qt reports pixels.
int frmPatientResultInquiry::windowTwips() const { return width() * ui::kTwipsPerPixel; }

// Lays out both panes for a divider wanted at x twips. The position kept in m_splitter is the one
// sizeControls returns, which need not be x, so later resizes start from the position in force.
void frmPatientResultInquiry::SizeControls(int x) {
  const PaneLayout l = resultinquiry::sizeControls(x, windowTwips());
  m_splitter = l.x;
  const int heightTwips = height() * ui::kTwipsPerPixel;
  // What is left below the top margin and above the status bar, but at least 1500. A window 8900
  // twips high gives 8900 - 375 - 180 - 120 = 8225.
  const int listHeight = std::max(1500, heightTwips - kStatusTwips - 180 - 120);
  ui::placeTwips(Frame2, 60, 180, l.bannerWidth, 495);
  ui::placeTwips(Frame3, 60, 600, l.bannerWidth, 795);
  ui::placeTwips(fraLegend, kBoxLeft, 4860, l.legendWidth, 975);
  // Only these three boxes follow the pane's width; the charge slip box keeps kBoxWidth.
  for (int i : {kLastNameBox, kHospNumBox, kAdmissionBox}) {
    QLineEdit* box = txtSearchCategory[size_t(i)];
    box->resize(ui::twipsToPixels(l.boxWidth), box->height());
  }
  // Reaches down to the status bar, but is never lower than 6795 twips: a height of 8900 gives
  // 8900 - 1440 - 375 = 7085.
  ui::placeTwips(Picture1, 0, kPanelTop, l.panelWidth, std::max(6795, heightTwips - kPanelTop - kStatusTwips));
  ui::placeTwips(imgSplitter, l.handleLeft, 240, 90, listHeight);
  ui::placeTwips(Frame5, l.listFrameLeft, 180, l.listFrameWidth, listHeight);
  ui::placeTwips(lvwLookUp, 60, kListTop, l.listWidth, listHeight - kListTop - 60);
}

// Uses the widgets without null checks. That holds because Qt delays the resize event of a hidden
// window until it is shown, so the resize() that opens build() does not arrive here before they
// exist.
void frmPatientResultInquiry::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Maximized, the list takes the room the window has.
  SizeControls(m_splitter);
  // No layout manages the status bar, so it is moved to the bottom edge at each resize.
  StatusBar1->setGeometry(0, height() - ui::twipsToPixels(kStatusTwips), width(), ui::twipsToPixels(kStatusTwips));
}

int frmPatientResultInquiry::splitterBarLeft() const { return picSplitter->x() * ui::kTwipsPerPixel; }

// Puts the grey bar exactly on the handle, so a press and release without a move hands the
// handle's own left edge to SizeControls.
void frmPatientResultInquiry::imgSplitter_MouseDown() {
  const QRect h = imgSplitter->geometry();
  picSplitter->setGeometry(h.x(), h.y(), h.width() / 2, h.height() - ui::twipsToPixels(20));
  picSplitter->show();
  // Without this the bar could lie hidden behind the panes it is dragged across.
  picSplitter->raise();
  m_splitterMoving = true;
}

// x is the mouse position within the handle, in twips, and is negative left of it. The handle does
// not move during the drag, so the sum is a place in the window: a handle at 3900 and x 300 give
// 4200.
void frmPatientResultInquiry::imgSplitter_MouseMove(int x) {
  if (!m_splitterMoving) return;
  // The namespace must be written out, because the member of the same name hides the free
  // function, which takes the wanted position and the window width.
  const int left = resultinquiry::splitterBarLeft(imgSplitter->x() * ui::kTwipsPerPixel + x, windowTwips());
  picSplitter->move(ui::twipsToPixels(left), picSplitter->y());
}

void frmPatientResultInquiry::imgSplitter_MouseUp() {
  // The panes are laid out only here, at the end of the drag, from where the grey bar was left.
  SizeControls(splitterBarLeft());
  picSplitter->hide();
  m_splitterMoving = false;
}

// Serves three kinds of watched widgets: the divider handle, the list's viewport and the search
// boxes. Except for the double click on an empty list, events go on to the base class.
bool frmPatientResultInquiry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgSplitter) {
    if (event->type() == QEvent::MouseButtonPress) imgSplitter_MouseDown();
    if (event->type() == QEvent::MouseMove)
      imgSplitter_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().x() * ui::kTwipsPerPixel);
    if (event->type() == QEvent::MouseButtonRelease) imgSplitter_MouseUp();
  } else if (lvwLookUp && watched == lvwLookUp->viewport()) {
    // Limited to a list without lines; with lines the handler would run here and again through
    // doubleClicked.
    if (event->type() == QEvent::MouseButtonDblClick && m_lines->size() == 0) {
      lvwLookUp_DblClick();
      return true;
    }
  } else if (event->type() == QEvent::FocusIn) {
    // Entering a box starts a new criterion; coming back from a message or
    // another window keeps what was typed.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Tabbing or clicking into a box clears the criteria. Returning from another window, closing a
    // popup or a setFocus with OtherFocusReason does not.
    for (int i = 0; i < kBoxes; ++i)
      if (watched == txtSearchCategory[size_t(i)] && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
          reason != Qt::OtherFocusReason)
        txtSearchCategory_GotFocus(i);
  }
  return QDialog::eventFilter(watched, event);
}

void frmPatientResultInquiry::txtSearchCategory_GotFocus(int /*Index*/) {
  // Empties the whole set, not just the box entered, so a text left in another box does not join
  // the new search.
  for (QLineEdit* box : txtSearchCategory) box->clear();
  // The boxes start a new criterion empty; the lines of the last search
  // stay, and no box names another patient than theirs.
  m_searched = boxes();
}

void frmPatientResultInquiry::txtSearchCategory_Enter(int Index) {
  // Must precede the search, which takes the search type and patient type code from the state. The
  // Search button skips this step and uses the state as it stands.
  m_state.enterInBox(Index);
  SearchPatients();
}

void frmPatientResultInquiry::cmdSearch_Click() { SearchPatients(); }

// Takes the texts by box index, the hidden box included, in the same order as m_searched so the
// two can be compared slot by slot.
Criteria frmPatientResultInquiry::boxes() const {
  Criteria c;
  for (int i = 0; i < kBoxes; ++i) c[size_t(i)] = txtSearchCategory[size_t(i)]->text();
  return c;
}

// Returns 2 when neither of the first two options is checked.
int frmPatientResultInquiry::selectedOption() const {
  if (optPatientType[0]->isChecked()) return 0;
  return optPatientType[1]->isChecked() ? 1 : 2;
}

void frmPatientResultInquiry::focusSearchBox() {
  QLineEdit* box = txtSearchCategory[m_state.SearchType == QLatin1String("A") ? kChargeSlipBox : kLastNameBox];
  // The focus reason matters: eventFilter ignores OtherFocusReason, so moving the focus here does
  // not clear the boxes. A box that is not visible is left alone.
  if (box->isVisible()) box->setFocus(Qt::OtherFocusReason);
}

void frmPatientResultInquiry::SearchPatients() {
  const Criteria c = boxes();
  // Without a criterion the search stops before anything changes: the lines and m_searched stay
  // those of the last search.
  if (noCriterion(c)) {
    m_app.ui->msgBox(kFillIn, vb::vbExclamation, vb::kMessage);
    focusSearchBox();
    return;
  }
  // Drops the patient numbers held in the shared state, so none is carried over from before this
  // search.
  m_state.AdmissionNumber.clear();
  m_state.HospNum.clear();
  LoadPatientLogBook(c);
}

// Runs one search from start to end: it updates the state, reads the lines, then either fills the
// list and gives it the focus or empties and disables it.
void frmPatientResultInquiry::LoadPatientLogBook(const Criteria& boxes) {
  ui::WaitCursor wait;
  // Found, empty or failed, the list is this search's from here on.
  m_searched = boxes;
  pbLoading->setValue(0);
  pbLoading->show();
  lvwLookUp->setEnabled(true);
  // Has to come before logBookCall, which takes its search type and patient type code from the
  // state.
  m_state.searchStarts(selectedOption());
  std::vector<LogBookLine> lines;
  // Every row is read before the list changes: a failure leaves it empty, never part-filled.
  const bool read = ui::runStep(*m_app.ui, vb::kMessage, [&] {
    lines = loadLogBook(m_app.db(), logBookCall(m_state.DeptMode, m_state.SearchType, m_state.PatientTypeCode, boxes));
  });
  // At least 1, because a progress bar whose minimum and maximum are both 0 turns into a busy
  // indicator: no lines give 1, 37 lines give 37.
  pbLoading->setMaximum(std::max(1, int(lines.size())));
  // A failed read and a search that found nothing end alike, with an empty, disabled list.
  if (!read || lines.empty()) {
    m_lines->clear();
    lvwLookUp->setEnabled(false);
  } else {
    lvwLookUp->setEnabled(true);
    pbLoading->setValue(pbLoading->maximum());
    // The lines go into the list in one step, in the order in force.
    m_lines->load(std::move(lines));
    lvwLookUp->setFocus();
  }
  pbLoading->setValue(0);
  pbLoading->hide();
}

// A new patient type makes the old result void: boxes and lines are cleared and m_searched is set
// to the empty texts. The state changes first, because focusSearchBox picks its box by the search
// type; the message comes once the screen is already empty.
void frmPatientResultInquiry::optPatientType_Click(int Index) {
  m_state.patientTypeChosen(Index);
  for (QLineEdit* box : txtSearchCategory) box->clear();
  m_lines->clear();
  m_searched = boxes();
  m_app.ui->msgBox(kFillIn, vb::vbExclamation, vb::kMessage);
  focusSearchBox();
}

void frmPatientResultInquiry::lvwLookUp_ColumnClick(int column) {
  // m_sort outlives the click, so the next click is judged against the order now in force.
  m_sort.columnClick(column);
  m_lines->sort(m_sort);
  const QStringList icons = headerIcons(m_sort, m_lookUp->Cols());
  // Sets the picture of each column headerIcons answers for, so the arrow of the column sorted
  // before is replaced as well.
  for (int c = 0; c < int(icons.size()); ++c) m_lookUp->setHeaderPicture(c, inquiryIcon(icons[c]));
}

// Answers double click and Enter alike. It goes on only if the list shows the search typed in the
// boxes and is enabled; then an empty list gets a message and a filled one may open the exams.
void frmPatientResultInquiry::lvwLookUp_DblClick() {
  if (!ui::showsTypedSearch(lvwLookUp)) return;
  if (!lvwLookUp->isEnabled()) return;
  if (m_lines->size() == 0) {
    m_app.ui->msgBox(kNoRecords, vb::vbInformation, QString());
    return;
  }
  // Only the empty search type opens exams; in the whole log book list, type "A", this does
  // nothing.
  if (m_state.SearchType.isEmpty()) OpenPatientExams();
}

void frmPatientResultInquiry::OpenPatientExams() {
  // A list with rows but none chosen opens nothing.
  const QModelIndex current = lvwLookUp->currentIndex();
  // The current row must also be selected, since a view can have a current index with no row
  // highlighted.
  const LogBookLine* line = current.isValid() && lvwLookUp->selectionModel()->isSelected(current) ? m_lines->line(current.row()) : nullptr;
  if (!line) return;
  // The patient goes into the state first, because the opener receives only the window and the
  // state.
  m_state.examsOpened(line->admissionNumber, line->hospNum);
  m_openExams(this, m_state);
}

vb::Messages& frmPatientResultInquiry::messages() const { return *m_app.ui; }

// The search typed goes with the screen.
void frmPatientResultInquiry::leaving() { m_state.closed(); }

}  // namespace resultinquiry::forms
