// The request screens' controls and their layout.
#include "requests/forms/requestscreen.h"

#include "platform/sql/columnlimits.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/keypress.h"
#include "platform/ui/listgrid.h"
#include "requests/forms/lineeditors.h"
#include "requests/forms/requestgridview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace requests::forms {

namespace {

// Locked unless told otherwise: the boxes show loaded or computed values, and here only the
// doctor's code and name are made with false. Unlike a disabled box, a read-only one still lets
// its text be selected and copied.
QLineEdit* box(QWidget* parent, const QString& name, bool locked = true) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  b->setReadOnly(locked);
  return b;
}

QLabel* caption(QWidget* parent, const QString& text, const QString& name = QString()) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Enter belongs to the fields and the grid, never to a default button.
  b->setAutoDefault(false);
  return b;
}

// Hidden explicitly, because a child made before its window is shown would otherwise appear
// together with it.
ui::ListGrid* hiddenGrid(QWidget* parent, const QString& name) {
  auto* g = new ui::ListGrid(parent, name);
  g->setVisible(false);
  return g;
}

}  // namespace

// Sets up what both request screens share. The two object names are parameters because the screens
// spell them differently: txtHospnum and txtIdnum for out-patients, txtHospNum and txtIdNum for
// in-patients. The entry receives this object as its view while it is still being built; until the
// derived constructor runs, virtual calls reach RequestScreen's own versions and not those of
// frmRequest or frmOutRequest.
RequestScreen::RequestScreen(core::AppState& app, lookup::PickLists& lists, Screen screen, const QString& hospNumName,
                             const QString& idNumName, QWidget* parent)
    : ui::UnsavedWorkDialog(parent),
      m_app(app),
      m_pricing(app, m_lines),
      m_revenueCode(app.db(), lists, *app.ui),
      m_entry(app, m_lines, m_pricing, m_revenueCode, *this),
      m_doctor(app) {
  // The lines come first because buildControls makes a RequestGridView on their model; the wiring
  // comes last because it needs the widgets to exist.
  m_lines.Initialize_PackageGrid(screen);
  buildControls(hospNumName, idNumName);
  wireEntry();
  wireMarkups();
}

RequestScreen::~RequestScreen() = default;

// Stacks the window from top to bottom: heading band, hospital and patient boxes side by side, the
// lines with their side panel, and the bottom row. Only the row of the lines has a stretch, so
// extra height goes to them. The widgets are owned by their Qt parents and are not deleted by
// hand.
void RequestScreen::buildControls(const QString& hospNumName, const QString& idNumName) {
  resize(1000, 680);
  auto* layout = new QVBoxLayout(this);
  headingBand = new QWidget(this);
  // A hidden widget takes no room in the layout, so a screen that never calls addHeading, such as
  // frmOutRequest, shows no gap at the top.
  headingBand->setVisible(false);
  layout->addWidget(headingBand);

  auto* top = new QHBoxLayout;
  fraHospital = new QGroupBox(QStringLiteral("Hospital Information"), this);
  hospitalLayout = new QGridLayout(fraHospital);
  txtHospnum = box(fraHospital, hospNumName);
  txtIdnum = box(fraHospital, idNumName);
  txtAdmDate = box(fraHospital, QStringLiteral("txtAdmDate"));
  txtRoom = box(fraHospital, QStringLiteral("txtRoom"));
  txtCompany = box(fraHospital, QStringLiteral("txtCompany"));
  // The limit set below is read from the database column, so it follows the table's definition; a
  // length of 0 or less leaves the box at Qt's own limit.
  txtDoctorID = box(fraHospital, QStringLiteral("txtDoctorID"), false);
  cmdDoctor = button(fraHospital, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
  txtDoctor = box(fraHospital, QStringLiteral("txtDoctor"), false);
  // The bill keeps the doctor's code and name; a longer text would not fit.
  for (auto [b, column] : {std::pair{txtDoctorID, "DoctorID"}, std::pair{txtDoctor, "DoctorName"}})
    if (const int length = sql::columnLength(m_app.db(), QStringLiteral("BILLING..tbBillDetail"), QString::fromLatin1(column)); length > 0)
      b->setMaxLength(length);
  KeyPress().attach(txtDoctorID);
  lblOrNum = caption(fraHospital, QStringLiteral("OR No."), QStringLiteral("lblOrNum"));
  txtOrNo = box(fraHospital, QStringLiteral("txtOrNo"));
  lblOrNum->setVisible(false);
  txtOrNo->setVisible(false);
  const std::pair<const char*, QLineEdit*> hospital[] = {{"Hospital No.", txtHospnum},
                                                         {"Admission No.", txtIdnum},
                                                         {"Admission Date", txtAdmDate},
                                                         {"Room No.", txtRoom},
                                                         {"Account Name ", txtCompany}};
  int row = 0;
  for (auto [text, b] : hospital) {
    hospitalLayout->addWidget(caption(fraHospital, QString::fromLatin1(text)), row, 0);
    // The box spans columns 1 to 3, the same width that the doctor's row splits between code,
    // button and name.
    hospitalLayout->addWidget(b, row++, 1, 1, 3);
  }
  hospitalLayout->addWidget(caption(fraHospital, QStringLiteral("Doctor")), row, 0);
  hospitalLayout->addWidget(txtDoctorID, row, 1);
  hospitalLayout->addWidget(cmdDoctor, row, 2);
  hospitalLayout->addWidget(txtDoctor, row++, 3);
  // The doctor's complete name needs the room ("DR. ANDRES DE CASTRO
  // BONIFACIO"), not the picker button nor the code, which is a few
  // characters long.
  cmdDoctor->setFixedWidth(32);
  // Measured in the box's own font, so the width follows the font in use: seven characters of a
  // sample code plus 16 pixels.
  txtDoctorID->setFixedWidth(txtDoctorID->fontMetrics().horizontalAdvance(QStringLiteral("DR00000")) + 16);
  // Column 3 alone stretches, which gives the spare width to the doctor's name.
  hospitalLayout->setColumnStretch(3, 1);
  // row is 6 here: the five captions took rows 0 to 4 and the doctor row 5. The pair holds its row
  // even while hidden, so the layout has 7 rows when frmOutRequest adds its amount below.
  hospitalLayout->addWidget(lblOrNum, row, 0);
  hospitalLayout->addWidget(txtOrNo, row, 1);
  top->addWidget(fraHospital, 1);

  fraPatient = new QGroupBox(QStringLiteral("Patient's Information"), this);
  auto* patient = new QGridLayout(fraPatient);
  txtLname = box(fraPatient, QStringLiteral("txtLname"));
  txtFname = box(fraPatient, QStringLiteral("txtFname"));
  txtMname = box(fraPatient, QStringLiteral("txtMname"));
  txtBdate = box(fraPatient, QStringLiteral("txtBdate"));
  txtAge = box(fraPatient, QStringLiteral("txtAge"));
  txtSex = box(fraPatient, QStringLiteral("txtSex"));
  txtBloodType = box(fraPatient, QStringLiteral("txtBloodType"));
  txtWeight = box(fraPatient, QStringLiteral("txtWeight"));
  txtHeight = box(fraPatient, QStringLiteral("txtHeight"));
  const std::pair<const char*, QLineEdit*> person[] = {{"Family Name ", txtLname},
                                                       {"Given Name  ", txtFname},
                                                       {"Middle Name ", txtMname},
                                                       {"Birth Date", txtBdate},
                                                       {"Age", txtAge},
                                                       {"Sex", txtSex},
                                                       {"Blood Type", txtBloodType},
                                                       {"Weight", txtWeight},
                                                       {"Height", txtHeight}};
  row = 0;
  for (auto [text, b] : person) {
    patient->addWidget(caption(fraPatient, QString::fromLatin1(text)), row % 5, (row / 5) * 2);
    patient->addWidget(b, row % 5, (row / 5) * 2 + 1);
    ++row;
  }
  lblSeniorCitizen = caption(fraPatient, QStringLiteral("Senior Citizen"), QStringLiteral("lblSeniorCitizen"));
  lblSeniorCitizen->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  lblSeniorCitizen->setVisible(false);
  patient->addWidget(lblSeniorCitizen, 4, 2, 1, 2);
  top->addWidget(fraPatient, 1);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  auto* exams = new QGroupBox(QStringLiteral("Exams Requested"), this);
  auto* examsLayout = new QVBoxLayout(exams);
  examsLayout->addWidget(buildLinesArea(), 1);
  middle->addWidget(exams, 1);
  auto* side = new QWidget(this);
  side->setObjectName(QStringLiteral("picSidePanel"));
  side->setAutoFillBackground(true);
  // The selector limits the grey to the panel itself; a rule without it would pass on to the
  // labels inside.
  side->setStyleSheet(QStringLiteral("#picSidePanel { background: #c0c0c0; }"));
  auto* sideLayout = new QVBoxLayout(side);
  Label8 = caption(side, QStringLiteral("Dept. Codes :"), QStringLiteral("Label8"));
  lblCaption = caption(side, QString(), QStringLiteral("lblCaption"));
  lblCaption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  sideLayout->addWidget(Label8);
  sideLayout->addWidget(lblCaption, 1);
  middle->addWidget(side);
  layout->addLayout(middle, 1);
  layout->addWidget(buildBottom());

  // Tab order: the request lines first.
  setTabOrder(grdPackage, txtDoctorID);
}

// Fills the band that buildControls left empty and hidden. To be called once for a screen, since a
// widget holds only one layout and this gives headingBand its own.
QLabel* RequestScreen::addHeading(const QString& text) {
  // The name has to match the #Shape1 selector in the style sheet below, or the band gets no
  // colour.
  headingBand->setObjectName(QStringLiteral("Shape1"));
  headingBand->setAutoFillBackground(true);
  headingBand->setStyleSheet(QStringLiteral("#Shape1 { background: rgb(213, 205, 149); }"));
  headingBand->setFixedHeight(25);
  auto* band = new QHBoxLayout(headingBand);
  band->setContentsMargins(8, 0, 8, 0);
  auto* heading = new QLabel(text, headingBand);
  heading->setObjectName(QStringLiteral("lblHeading"));
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(12);
  heading->setFont(f);
  band->addWidget(heading);
  headingBand->setVisible(true);
  return heading;
}

// The two grids and the mark-up panel go into one cell of the layout, so they share the same
// rectangle and the stacking order decides what is seen.
QWidget* RequestScreen::buildLinesArea() {
  auto* area = new QWidget(this);
  auto* stack = new QGridLayout(area);
  stack->setContentsMargins(0, 0, 0, 0);
  // grdInput lies under grdPackage, in the same place; grdPackage is what the
  // user types into and what is posted.
  grdInput = new ui::EntryGrid(area);
  grdInput->setObjectName(QStringLiteral("grdInput"));
  // Covered, it is never shown: Tab and Shift+Tab pass it by, so no typing
  // goes where the user cannot see it.
  grdInput->setFocusPolicy(Qt::NoFocus);
  grdPackage = new RequestGridView(m_lines, area);
  stack->addWidget(grdInput, 0, 0);
  stack->addWidget(grdPackage, 0, 0);
  // Puts the lines above grdInput. The mark-up panel is made later, and a newer child starts on
  // top of its siblings, so it still lies over the lines.
  grdPackage->raise();

  // Has to follow grdPackage, whose viewport becomes the parent of both boxes; txtEntry and
  // cboEntry are only shortcuts to them.
  m_editors = std::make_unique<LineEditors>(grdPackage, QStringLiteral("rgb(202, 238, 253)"), m_entry, *m_app.ui);
  txtEntry = m_editors->text();
  cboEntry = m_editors->type();

  // These two have area as their parent but are not added to the layout, so showing one would not
  // place it over the lines by itself.
  mshflexPackageItems = hiddenGrid(area, QStringLiteral("mshflexPackageItems"));
  mshflexCancelPackageItems = hiddenGrid(area, QStringLiteral("mshflexCancelPackageItems"));

  const MarkupPanelWidgets markup = buildMarkupPanel(area);
  pctMarkup = markup.pctMarkup;
  grdMarkup = markup.grdMarkup;
  ToolbarButton1 = markup.ToolbarButton1;
  // With an alignment the panel keeps its own size in the corner instead of filling the cell, so
  // the lines around it stay in sight.
  stack->addWidget(pctMarkup, 0, 0, Qt::AlignRight | Qt::AlignBottom);
  return area;
}

QWidget* RequestScreen::buildBottom() {
  auto* bottom = new QWidget(this);
  auto* layout = new QHBoxLayout(bottom);
  chkStatFee = new QCheckBox(QStringLiteral("Mark-up Fee"), bottom);
  chkStatFee->setObjectName(QStringLiteral("chkStatFee"));
  // The & makes Alt+H the shortcut. frmOutRequest replaces the text with one that has no &, so the
  // shortcut does not exist there.
  chkHoliday = new QCheckBox(QStringLiteral("&Holiday/Stat/Sunday/After 5 P.M."), bottom);
  chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
  // Hidden boxes are still added to the layout below, so a screen can bring one up with setVisible
  // alone and the row makes room for it.
  chkHoliday->setVisible(false);
  chkPackage = new QCheckBox(QStringLiteral("Package "), bottom);
  chkPackage->setObjectName(QStringLiteral("chkPackage"));
  chkPackage->setVisible(false);
  cmdPackage = button(bottom, QStringLiteral("cmdPackage"), QStringLiteral(" &View Packages"));
  lblHelp = caption(bottom, QStringLiteral("F3 - Delete Line"), QStringLiteral("lblHelp"));
  // Read-only, because the total follows the lines and is not typed; 0.00 stands until a first
  // total is written.
  txtGross = box(bottom, QStringLiteral("txtGross"));
  txtGross->setAlignment(Qt::AlignRight);
  txtGross->setText(QStringLiteral("0.00"));
  cmdSave = button(bottom, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
  // The cash openings of both screens pass this button to showOpened, so it must exist before
  // either is called.
  cmdSavePrint = button(bottom, QStringLiteral("cmdSavePrint"), QStringLiteral("P&rint"));
  cmdClose = button(bottom, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
  layout->addWidget(chkStatFee);
  layout->addWidget(chkHoliday);
  layout->addWidget(chkPackage);
  layout->addWidget(cmdPackage);
  layout->addWidget(lblHelp);
  // The stretch keeps the options at the left edge and pushes the total and the three buttons to
  // the right.
  layout->addStretch();
  layout->addWidget(caption(bottom, QStringLiteral("Total Charges:")));
  layout->addWidget(txtGross);
  layout->addWidget(cmdSave);
  layout->addWidget(cmdSavePrint);
  layout->addWidget(cmdClose);
  return bottom;
}

}  // namespace requests::forms
