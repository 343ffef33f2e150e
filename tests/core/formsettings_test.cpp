// The appearance settings: what is stored under which key, how the stored
// texts read back, and the dialog's swatches and preview.
#include "core/forms/formcolorsettings.h"
#include "core/forms/frmformsettings.h"
#include "platform/ui/olecolor.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include "support/screendriving.h"

using core::FormColorSettings;

namespace {

using testsupport::child;

// The order of the members matters: the store is built on the directory's path, so the directory
// has to come first, and it is removed only after the store is gone. Each test makes its own, so
// no setting carries over from one test to the next.
struct Store {
  QTemporaryDir dir;
  ui::SettingsStore store{dir.path()};
  QString get(const QString& key) const {
    return store.GetSetting(QStringLiteral("Halvex Forms"), QStringLiteral("FormColor"), key, QStringLiteral("<none>"));
  }
  // Plants a text directly, so that a test can store what no setter is asked to write, such as
  // "12abc".
  void put(const QString& key, const QString& value) {
    store.SaveSetting(QStringLiteral("Halvex Forms"), QStringLiteral("FormColor"), key, value);
  }
};

// Both helpers read the palette and not painted pixels, so they work on a dialog that was never
// shown.
QColor background(QWidget* w) { return w->palette().color(QPalette::Window); }
QColor text(QWidget* w) { return w->palette().color(QPalette::WindowText); }
QColor system(int index) { return ui::colorFromOle(ui::oleSystemColor(index)); }

// Answers the next colour or font dialog: `act` gets it, then it closes.
void answerDialog(std::function<void(QDialog*)> act) {
  // The timer is on the heap because it must outlive this call: the caller arms the answer first
  // and clicks afterwards, and the click comes back only when the dialog has closed. Arming it
  // after the click would leave the dialog waiting.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Keeps polling while there is no modal widget or a different one is up. The colour and the
    // font dialog are both found under this one name, so the callback has to know which kind its
    // click opens.
    if (!d || d->objectName() != QLatin1String("cdgColor")) return;
    // Stopped before the callback runs, so that one answer is never given twice. The timer is
    // deleted later because this code is running inside its own timeout.
    poll->stop();
    poll->deleteLater();
    act(d);
  });
  poll->start(10);
}

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

}  // namespace

TEST(FormColorSettings, DefaultsDifferBetweenSwatchesAndPreview) {
  Store s;
  FormColorSettings settings(s.store);
  // The two columns part for two keys: FormLabels has 2 as swatch but 18 in the preview, and
  // BodyForm has 18 as swatch but 15 in the preview.
  const struct {
    const QString& key;
    qint32 swatch;
    qint32 preview;
  } cases[] = {
      {FormColorSettings::HeaderFrame, ui::oleSystemColor(2), ui::oleSystemColor(2)},
      // A fresh profile previews legibly: face-coloured background and
      // frames, captions in the text colour.
      {FormColorSettings::BodyFrame, ui::oleSystemColor(15), ui::oleSystemColor(15)},
      {FormColorSettings::FormLabels, ui::oleSystemColor(2), ui::oleSystemColor(18)},
      {FormColorSettings::BodyForm, ui::oleSystemColor(18), ui::oleSystemColor(15)},
      {FormColorSettings::FormFontHeader, ui::oleSystemColor(18), ui::oleSystemColor(18)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    EXPECT_EQ(settings.swatchColor(c.key), c.swatch);
    EXPECT_EQ(settings.previewColor(c.key), c.preview);
  }
  EXPECT_EQ(settings.headerFont(), QStringLiteral("Arial"));
  EXPECT_EQ(settings.headerFontSize(), 14.0);
}

TEST(FormColorSettings, StoredTextsReadBackAsTheOldFormsReadThem) {
  Store s;
  FormColorSettings settings(s.store);
  // The number at the start of the text counts and what follows is dropped, so "12abc" gives 12,
  // while "abc" gives 0. Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. A
  // number too large for 32 bits gives 0 and is not clipped to the largest value.
  const struct {
    const char* stored;
    qint32 color;
  } cases[] = {{"255", 255}, {"abc", 0},   {"12abc", 12}, {"", 0},           {"-2147483646", ui::oleSystemColor(2)},
               {"12.5", 12}, {"13.5", 14}, {" 7", 7},     {"99999999999", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    s.put(FormColorSettings::BodyForm, QString::fromLatin1(c.stored));
    EXPECT_EQ(settings.previewColor(FormColorSettings::BodyForm), c.color);
    EXPECT_EQ(settings.swatchColor(FormColorSettings::BodyForm), c.color);  // a stored text wins over the default
  }
  // A system colour is the high bit plus its index, written as a signed decimal: -2147483648 + 2
  // is -2147483646.
  settings.setColor(FormColorSettings::HeaderFrame, ui::oleSystemColor(2));
  EXPECT_EQ(s.get(FormColorSettings::HeaderFrame), QStringLiteral("-2147483646"));
  settings.setHeaderFont(QStringLiteral("Courier New"), 10.5);
  EXPECT_EQ(s.get(FormColorSettings::HeaderFont), QStringLiteral("Courier New"));
  EXPECT_EQ(s.get(FormColorSettings::HeaderFontSize), QStringLiteral("10.5"));
  EXPECT_EQ(settings.headerFontSize(), 10.5);
  // A whole size is written without a decimal part, so 14 is stored as "14" and not "14.0".
  settings.setHeaderFont(QStringLiteral("Arial"), 14);
  EXPECT_EQ(s.get(FormColorSettings::HeaderFontSize), QStringLiteral("14"));
  // The trailing "pt" is dropped as with colours, but the fraction stays.
  s.put(FormColorSettings::HeaderFontSize, QStringLiteral("9.75pt"));
  EXPECT_EQ(settings.headerFontSize(), 9.75);  // not rounded
}

TEST(FormSettingsDialog, WithNothingStoredSwatchesShowSystemColoursAndThePreviewIsLegible) {
  Store s;
  core::frmFormSettings form(nullptr, &s.store);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Form Settings"));
  EXPECT_EQ(background(child<QFrame>(&form, "picFrameHeading")), system(2));
  EXPECT_EQ(background(child<QFrame>(&form, "picFrameBody")), system(15));
  EXPECT_EQ(background(child<QFrame>(&form, "picFontColor")), system(2));
  EXPECT_EQ(background(child<QFrame>(&form, "picFormBack")), system(18));
  EXPECT_EQ(background(child<QFrame>(&form, "picFontHeadingColor")), system(18));
  EXPECT_EQ(background(child<QFrame>(&form, "fraHeader")), system(2));
  // Before, a fresh profile opened black on black.
  EXPECT_EQ(background(&form), system(15));
  for (const char* frame : {"frabody_0", "frabody_1", "frabody_2"}) EXPECT_EQ(background(child<QWidget>(&form, frame)), system(15));
  for (const char* label : {"lblLabels_0", "lblLabels_4"}) EXPECT_EQ(text(child<QLabel>(&form, label)), system(18));
  EXPECT_EQ(text(child<QLabel>(&form, "lblHeader_0")), system(18));
  // Guards the checks above: if both indexes gave the same colour, they would all pass on an
  // unreadable preview.
  EXPECT_NE(system(15), system(18));
  auto* font = child<QLabel>(&form, "lblFont");
  EXPECT_EQ(font->text(), QStringLiteral("Arial"));
  EXPECT_EQ(font->font().pointSizeF(), 14.0);
  EXPECT_EQ(s.get(FormColorSettings::BodyForm), QStringLiteral("<none>"));  // loading stores nothing
}

TEST(FormSettingsDialog, APickedColourIsStoredAtOnceAndCancelTakesNothingBack) {
  Store s;
  core::frmFormSettings form(nullptr, &s.store);
  // Without this the window would be hidden from the start, and the visibility check after Cancel
  // would prove nothing.
  form.show();
  answerDialog([](QDialog* d) {
    static_cast<QColorDialog*>(d)->setCurrentColor(QColor(255, 0, 0));
    d->accept();
  });
  click(child<QFrame>(&form, "picFormBack"));
  // Red sits in the low byte of the stored number, so pure red is 255.
  EXPECT_EQ(s.get(FormColorSettings::BodyForm), QStringLiteral("255"));
  EXPECT_EQ(background(&form), QColor(255, 0, 0));
  EXPECT_EQ(background(child<QFrame>(&form, "picFormBack")), QColor(255, 0, 0));

  answerDialog([](QDialog* d) {
    static_cast<QColorDialog*>(d)->setCurrentColor(QColor(0, 0, 255));
    d->accept();
  });
  click(child<QFrame>(&form, "picFontColor"));
  EXPECT_EQ(s.get(FormColorSettings::FormLabels), QString::number(0xFF0000));  // blue in the high byte
  EXPECT_EQ(text(child<QLabel>(&form, "lblLabels_2")), QColor(0, 0, 255));

  child<QPushButton>(&form, "cmdCancel")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(s.get(FormColorSettings::BodyForm), QStringLiteral("255"));
  // A second dialog on the same store shows that the colour comes from the settings and not from
  // the first dialog's widgets.
  core::frmFormSettings again(nullptr, &s.store);
  EXPECT_EQ(background(&again), QColor(255, 0, 0));
  EXPECT_EQ(background(child<QFrame>(&again, "picFormBack")), QColor(255, 0, 0));
}

TEST(FormSettingsDialog, ClosingTheColourDialogStoresTheStartColour) {
  Store s;
  core::frmFormSettings form(nullptr, &s.store);
  form.show();
  answerDialog([](QDialog* d) { d->reject(); });
  click(child<QFrame>(&form, "picFrameHeading"));
  // The start colour is stored in its system form, not as the red, green and blue it stands for at
  // the moment.
  EXPECT_EQ(s.get(FormColorSettings::HeaderFrame), QStringLiteral("-2147483646"));
  // The heading labels start from the sample heading's text colour.
  answerDialog([](QDialog* d) { d->reject(); });
  click(child<QFrame>(&form, "picFontHeadingColor"));
  EXPECT_EQ(background(child<QFrame>(&form, "picFontHeadingColor")), system(18));
}

TEST(FormSettingsDialog, AChosenFontIsStoredWithItsSize) {
  Store s;
  // Only the size is stored, before the dialog is built, so the name must still come from the
  // default while the label already shows 10.5 points.
  s.put(FormColorSettings::HeaderFontSize, QStringLiteral("10.5"));
  core::frmFormSettings form(nullptr, &s.store);
  form.show();
  auto* font = child<QLabel>(&form, "lblFont");
  EXPECT_EQ(font->font().pointSizeF(), 10.5);
  answerDialog([](QDialog* d) {
    d->reject();  // closed without a choice: the current font is stored again
  });
  click(font);
  // The name had no stored text until now; closing the dialog writes the default out.
  EXPECT_EQ(s.get(FormColorSettings::HeaderFont), QStringLiteral("Arial"));
  EXPECT_EQ(font->text(), QStringLiteral("Arial"));
  EXPECT_EQ(s.get(FormColorSettings::HeaderFontSize), QStringLiteral("10.5"));

  answerDialog([](QDialog* d) {
    // Starts from the application's own font, whose family differs between machines. That is why
    // the stored name is compared with the label's text below and not with a fixed name.
    QFont f = QApplication::font();
    f.setPointSize(20);
    static_cast<QFontDialog*>(d)->setCurrentFont(f);
    d->accept();
  });
  click(font);
  EXPECT_EQ(s.get(FormColorSettings::HeaderFontSize), QStringLiteral("20"));
  EXPECT_EQ(s.get(FormColorSettings::HeaderFont), font->text());
  EXPECT_EQ(font->font().pointSizeF(), 20.0);
}
