/*
 * Lets the user pick colours and a heading font, painting each choice on the dialog itself and
 * writing it to the settings store. The constructor builds the widgets and then loads the stored
 * values into them. Clicks on the swatches and the font sample arrive through the event filter,
 * which sends each to its handler; the handler runs a modal picker, stores the result and repaints
 * the part concerned. The Swatch enum's order ties the names, captions, handlers and setting keys
 * together, so these lists must change as one.
 */
#include "core/forms/frmformsettings.h"

#include "platform/ui/olecolor.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

namespace {

// Changes one role in a copy of the widget's palette and sets it back, leaving the other roles
// alone. A Window colour shows on the child frames because the constructor turns on their
// autoFillBackground.
void fill(QWidget* w, QPalette::ColorRole role, qint32 color) {
  QPalette p = w->palette();
  p.setColor(role, ui::colorFromOle(color));
  w->setPalette(p);
}

// Both arrays are indexed by Swatch: entry 2, for instance, is FrameBody, with the name
// "picFrameBody" and the caption "Form Frames : ".
const char* const kSwatchNames[] = {"picFrameHeading", "picFormBack", "picFrameBody", "picFontHeadingColor", "picFontColor"};
const char* const kSwatchCaptions[] = {"Frame Header : ", "Form Background :", "Form Frames : ", "Heading Labels : ", "Labels :"};

}  // namespace

// m_settings keeps a reference to the store, so a store passed in must outlive the dialog.
// Otherwise m_ownStore supplies it, and has to stay declared before m_settings, because members
// are initialised in declaration order.
frmFormSettings::frmFormSettings(QWidget* parent, ui::SettingsStore* store)
    : QDialog(parent),
      m_ownStore(store ? nullptr : std::make_unique<ui::SettingsStore>()),
      m_settings(store ? *store : *m_ownStore),
      m_fraHeader(new QFrame(this)),
      m_lblHeader(new QLabel(QStringLiteral("Communication Settings"), m_fraHeader)),
      m_lblFont(new QLabel(this)),
      m_cmdApply(new QPushButton(QStringLiteral("&Apply"), this)),
      m_cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("frmFormSettings"));
  setWindowTitle(QStringLiteral("Form Settings"));
  setAutoFillBackground(true);

  m_fraHeader->setObjectName(QStringLiteral("fraHeader"));
  m_fraHeader->setAutoFillBackground(true);
  m_fraHeader->setMinimumHeight(40);
  m_lblHeader->setObjectName(QStringLiteral("lblHeader_0"));
  QFont headerFont = m_lblHeader->font();
  headerFont.setBold(true);
  headerFont.setPointSize(12);
  m_lblHeader->setFont(headerFont);
  (new QHBoxLayout(m_fraHeader))->addWidget(m_lblHeader);

  auto* colours = new QGroupBox(QStringLiteral("Form Colors"), this);
  auto* grid = new QGridLayout(colours);
  for (int i = 0; i < SwatchCount; ++i) {
    m_lblLabels[i] = new QLabel(QString::fromLatin1(kSwatchCaptions[i]), colours);
    m_lblLabels[i]->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
    m_pic[i] = new QFrame(colours);
    m_pic[i]->setObjectName(QLatin1String(kSwatchNames[i]));
    m_pic[i]->setFrameShape(QFrame::Box);
    m_pic[i]->setAutoFillBackground(true);
    m_pic[i]->setFixedSize(60, 20);
    m_pic[i]->setCursor(Qt::PointingHandCursor);
    // A QFrame has no clicked signal, so the dialog watches the swatch's mouse events itself; the
    // font label below is handled the same way.
    m_pic[i]->installEventFilter(this);
    grid->addWidget(m_lblLabels[i], i, 0);
    grid->addWidget(m_pic[i], i, 1);
  }
  auto* fontFrame = new QGroupBox(QStringLiteral("Header Font"), this);
  m_lblFont->setObjectName(QStringLiteral("lblFont"));
  m_lblFont->setCursor(Qt::PointingHandCursor);
  m_lblFont->installEventFilter(this);
  (new QVBoxLayout(fontFrame))->addWidget(m_lblFont);

  auto* buttons = new QFrame(this);
  m_cmdApply->setObjectName(QStringLiteral("cmdApply"));
  m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // QDialog would otherwise make these buttons auto-default, and Enter could press one and close
  // the dialog.
  m_cmdApply->setAutoDefault(false);
  m_cmdCancel->setAutoDefault(false);
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->addStretch();
  buttonRow->addWidget(m_cmdApply);
  buttonRow->addWidget(m_cmdCancel);

  m_frabody = {colours, fontFrame, buttons};
  for (int i = 0; i < 3; ++i) {
    m_frabody[i]->setObjectName(QStringLiteral("frabody_%1").arg(i));
    m_frabody[i]->setAutoFillBackground(true);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_fraHeader);
  layout->addWidget(colours);
  layout->addWidget(fontFrame);
  layout->addWidget(buttons);

  connect(m_cmdApply, &QPushButton::clicked, this, &frmFormSettings::cmdApply_Click);
  connect(m_cmdCancel, &QPushButton::clicked, this, &frmFormSettings::cmdCancel_Click);

  // Runs last because it paints the swatches, labels and all three body frames created above.
  Form_Load();
}

frmFormSettings::~frmFormSettings() = default;

// Reads each colour for its swatch and again for the preview, since the two fall back to different
// system colours when nothing is stored. Nothing is written here, so opening the dialog leaves the
// store as it was.
void frmFormSettings::Form_Load() {
  using S = FormColorSettings;
  setHeaderBand(m_settings.color(S::HeaderFrame, ui::oleSystemColor(ui::kColorActiveCaption)));
  setSwatch(FrameHeading, m_settings.swatchColor(S::HeaderFrame));
  setSwatch(FrameBody, m_settings.swatchColor(S::BodyFrame));
  setSwatch(FontColor, m_settings.swatchColor(S::FormLabels));
  setSwatch(FormBack, m_settings.swatchColor(S::BodyForm));
  setSwatch(FontHeadingColor, m_settings.swatchColor(S::FormFontHeader));
  setFontSample(m_settings.headerFont(), m_settings.headerFontSize());
  setFrames(m_settings.previewColor(S::BodyFrame));
  setLabelsText(m_settings.previewColor(S::FormLabels));
  setHeadingText(m_settings.previewColor(S::FormFontHeader));
  setBackground(m_settings.previewColor(S::BodyForm));
}

// Acts on the release of whichever mouse button was used, and returns true so that the widget does
// not handle the release as well. Other events pass through to QDialog.
bool frmFormSettings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == m_lblFont) {
      lblFont_Click();
      return true;
    }
    // In Swatch order, because the loop below uses one index for both the swatch and its handler.
    void (frmFormSettings::*const handlers[])() = {&frmFormSettings::picFrameHeading_Click, &frmFormSettings::picFormBack_Click,
                                                   &frmFormSettings::picFrameBody_Click, &frmFormSettings::picFontHeadingColor_Click,
                                                   &frmFormSettings::picFontColor_Click};
    for (int i = 0; i < SwatchCount; ++i) {
      if (watched == m_pic[i]) {
        (this->*handlers[i])();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

qint32 frmFormSettings::showColor(qint32 start) {
  // Closing the dialog without a choice keeps the start colour, which is then
  // stored like a choice.
  QColorDialog dialog(ui::colorFromOle(start), this);
  dialog.setObjectName(QStringLiteral("cdgColor"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return start;
  return ui::oleFromColor(dialog.selectedColor());
}

// The keys follow Swatch order. setSwatch runs first because the value stored and returned is the
// one it puts in m_swatch.
qint32 frmFormSettings::pickSwatch(Swatch s, qint32 start) {
  static const QString keys[] = {FormColorSettings::HeaderFrame, FormColorSettings::BodyForm, FormColorSettings::BodyFrame,
                                 FormColorSettings::FormFontHeader, FormColorSettings::FormLabels};
  setSwatch(s, showColor(start));
  m_settings.setColor(keys[s], m_swatch[s]);
  return m_swatch[s];
}

void frmFormSettings::picFrameHeading_Click() {
  pickSwatch(FrameHeading, m_swatch[FrameHeading]);
  // The band takes the colour as read back from the store, not the picker's value; the background
  // and the frames do the same.
  setHeaderBand(m_settings.color(FormColorSettings::HeaderFrame, ui::oleSystemColor(ui::kColorActiveCaption)));
}

void frmFormSettings::picFormBack_Click() {
  pickSwatch(FormBack, m_swatch[FormBack]);
  setBackground(m_settings.color(FormColorSettings::BodyForm, ui::oleSystemColor(ui::kColorButtonFace)));
}

void frmFormSettings::picFrameBody_Click() {
  pickSwatch(FrameBody, m_swatch[FrameBody]);
  setFrames(m_settings.color(FormColorSettings::BodyFrame, ui::oleSystemColor(ui::kColorButtonFace)));
}

void frmFormSettings::picFontHeadingColor_Click() { setHeadingText(pickSwatch(FontHeadingColor, m_headingText)); }

// Starts from the colour the captions have now, not the swatch's. With nothing stored, the
// captions use the button text colour while the swatch shows the active caption colour; cancelling
// then stores the button text colour and repaints the swatch to match.
void frmFormSettings::picFontColor_Click() { setLabelsText(pickSwatch(FontColor, m_labelsText)); }

// The sample label is the only record of the current font: its text is the family name and its own
// font carries the size, so both are read from there to seed the picker.
void frmFormSettings::lblFont_Click() {
  QFont seed(m_lblFont->text());
  seed.setPointSizeF(m_lblFont->font().pointSizeF());
  QFontDialog dialog(seed, this);
  dialog.setObjectName(QStringLiteral("cdgColor"));
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  // Closing without a choice leaves the seeded font, stored again below.
  const QFont chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedFont() : seed;
  const QString name = chosen.family().trimmed();
  // Without a family name nothing is stored, and the sample keeps its old font.
  if (name.isEmpty()) return;
  // pointSizeF() is -1 for a font sized in pixels; the seed's size stands in for it.
  const double size = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : seed.pointSizeF();
  setFontSample(name, size);
  m_settings.setHeaderFont(m_lblFont->text(), size);
}

void frmFormSettings::cmdApply_Click() { accept(); }

void frmFormSettings::cmdCancel_Click() { reject(); }

// m_swatch keeps the number behind the painted colour; the frame and background handlers use it as
// the next picker's start.
void frmFormSettings::setSwatch(Swatch s, qint32 color) {
  m_swatch[s] = color;
  fill(m_pic[s], QPalette::Window, color);
}

void frmFormSettings::setHeaderBand(qint32 color) { fill(m_fraHeader, QPalette::Window, color); }

void frmFormSettings::setBackground(qint32 color) { fill(this, QPalette::Window, color); }

void frmFormSettings::setFrames(qint32 color) {
  for (QWidget* f : m_frabody) fill(f, QPalette::Window, color);
}

// The colour is kept as well as painted, because the next pick starts from it.
void frmFormSettings::setHeadingText(qint32 color) {
  m_headingText = color;
  fill(m_lblHeader, QPalette::WindowText, color);
}

void frmFormSettings::setLabelsText(qint32 color) {
  m_labelsText = color;
  for (QLabel* l : m_lblLabels) fill(l, QPalette::WindowText, color);
}

// The label's text shows the name as given, even if the system substitutes another family when
// drawing it. A stored size of 0 or 2000 is shown at 14, but the stored text changes only when a
// font is next picked.
void frmFormSettings::setFontSample(const QString& name, double size) {
  m_lblFont->setText(name);
  QFont f(name);
  // A stored size that is no size at all keeps the sample readable.
  f.setPointSizeF(size > 0 && size <= 1638 ? size : 14);
  m_lblFont->setFont(f);
}

}  // namespace core
