// The letters (Alt and a letter) of every result form: each is one control's.
// Two controls with one letter run neither (Qt only moves the focus between
// them), so a clerk who pressed Alt+S on a form whose Save and Save/Print
// shared it, then closed the form, had saved nothing. Alt+S is Save's.
#include "everyresultform.h"

#include "platform/ui/buttonkeys.h"
#include "platform/ui/mnemonics.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>


namespace {

// Who answers the key on the form as it shows; "" nobody.
QString letterOwner(const QWidget* form, const QString& key) {
  QStringList owners;
  for (const ui::Mnemonic& m : ui::mnemonics(form))
    if (m.key == key) owners << m.owner;
  return owners.join(QLatin1Char(','));
}

int resultsSaved(resulttest::ResultDesk& d) {
  return int(d.row(QStringLiteral("SELECT COUNT(*) AS N FROM CLINICAL_AREA..tbEndoResult"))->integer(QStringLiteral("N")));
}

}  // namespace

// Every form of every edition, every page of its tabs in turn: no letter is
// two controls', and Alt+S, wherever a Save carries a letter, is that Save's.
TEST(ResultLetters, EachLetterOfEveryResultFormIsOneControlsAndAltSIsSaves) {
  for (const resulttest::FormCase& c : resulttest::everyResultForm()) {
    SCOPED_TRACE(c.name.toStdString());
    resulttest::ResultDesk d(c.client);
    resulttest::OpenDoctorsForm f;
    c.open(d, f);
    QWidget* form = f.form.get();
    const QString altS = letterOwner(form, QStringLiteral("Alt+S"));
    EXPECT_TRUE(altS.isEmpty() || altS == QLatin1String("btnSave") || altS == QLatin1String("cmdSave")) << altS.toStdString();
    std::vector<QTabWidget*> tabs{nullptr};
    for (QTabWidget* t : form->findChildren<QTabWidget*>()) tabs.push_back(t);
    for (QTabWidget* t : tabs)
      for (int page = 0; page < (t ? t->count() : 1); ++page) {
        if (t) t->setCurrentIndex(page);
        SCOPED_TRACE(t ? QStringLiteral("%1 page %2").arg(t->objectName()).arg(page).toStdString() : std::string("as opened"));
        EXPECT_EQ(ui::duplicateMnemonics(form), QStringList());
      }
  }
}

// On the forms whose Save carries Alt+S, Alt+S typed after the text saves
// the result once, and prints nothing.
TEST(ResultLetters, AltSTypedAfterTheTextSavesTheResult) {
  ui::ButtonKeys buttonKeys;
  qApp->installEventFilter(&buttonKeys);
  for (const resulttest::FormCase& c : resulttest::everyResultForm()) {
    if (c.client != QLatin1String("SIMC")) continue;  // the editions ask approvals and staff of their own
    SCOPED_TRACE(c.name.toStdString());
    resulttest::ResultDesk d(c.client);
    resulttest::OpenDoctorsForm f;
    c.open(d, f);
    QWidget* form = f.form.get();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    const int before = resultsSaved(d);
    // A preview waits in a loop of its own: closed, and told, if one shows.
    bool printed = false;
    QTimer previews;
    QObject::connect(&previews, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("frmReportViewer")) {
          printed = true;
          w->close();
        }
    });
    previews.start(50);
    // The first text box of the result's own, where the clerk types it.
    QWidget* result = nullptr;
    for (QWidget* w : form->findChildren<QWidget*>())
      if ((qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) && w->isVisible() && w->isEnabled()) {
        result = w;
        break;
      }
    ASSERT_NE(result, nullptr);
    result->setFocus();
    testsupport::typeAhead(*form, {"SEEN BY THE CLERK", {Qt::Key_S, Qt::AltModifier}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return resultsSaved(d) > before; }, 3000)) << "Alt+S saved nothing";
    EXPECT_EQ(resultsSaved(d), before + 1);
    EXPECT_FALSE(printed);
  }
  qApp->removeEventFilter(&buttonKeys);
}
