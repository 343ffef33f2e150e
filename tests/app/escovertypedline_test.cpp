// Esc over a line typed in Charge Entry, the clerk typing on as if the line
// went on: Esc, Esc, "EY", Enter and the next code, every key queued before
// the first is read, on the program's own question boxes, and the same
// typing going on into the question as it shows. The exit question takes
// none of those keys: the screen stays with its line and nothing else
// opens. Answered No by a key typed once the typing has stopped, it leaves
// the screen as it was, and the save stores the line as typed.
#include "clientfixture.h"

#include "platform/ui/answerhold.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/exitquestion.h"
#include "support/qtprinters.h"
#include "support/screendriving.h"
#include "support/typeahead.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::Typed;

namespace {

QMessageBox* questionUp() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// Waits for a question to show and for the typing under way as it showed to
// stop: what is typed to it then is typed after it shows.
QMessageBox* questionToAnswer() {
  if (!QTest::qWaitFor([] { return questionUp() != nullptr; }, 5000)) return nullptr;
  QMessageBox* box = questionUp();
  if (!QTest::qWaitFor([box] { return !box->findChild<QObject*>(ui::AnswerHold::objectNameOfHold()); }, 5000)) return nullptr;
  return box;
}

// The request's lines as the screen shows them.
QStringList linesOf(QWidget* screen) {
  QStringList lines;
  auto* grid = screen->findChild<QAbstractItemView*>(QStringLiteral("grdPackage"));
  if (!grid) return {QStringLiteral("no grid")};
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < grid->model()->columnCount(); ++column) cells << grid->model()->index(row, column).data().toString();
    if (!cells.join(QString()).trimmed().isEmpty()) lines << cells.join(QLatin1Char('|'));
  }
  return lines;
}

// The windows up besides the main window, the screen and its question.
QStringList otherWindows(const QWidget* main, const QWidget* screen) {
  QStringList others;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != main && w != screen && w != questionUp() && w->windowType() != Qt::Desktop) others << w->objectName();
  return others;
}

// The visit's request lines on file: item, quantity, amount.
QStringList requestsOf(sql::Connection& c) {
  QStringList rows;
  for (const sql::Record& r :
       c.query(QStringLiteral("SELECT ItemID, Quantity, Amount FROM CLINICAL_AREA..tbEndoMaster WHERE IdNum = ?"), {QStringLiteral("2600301B")}))
    rows << QStringLiteral("%1|%2|%3").arg(r.text(QStringLiteral("ItemID"))).arg(r.number(QStringLiteral("Quantity"))).arg(r.number(QStringLiteral("Amount")));
  return rows;
}

}  // namespace

TEST(EscOverATypedLine, TheKeysTypedOnAnswerNothingAndTheLineIsSavedAsTyped) {
  ui::DialogMessages boxes;
  clienttest::Client client(boxes, "ENDO");
  ASSERT_TRUE(client.main);
  const QStringList before = requestsOf(client.db.conn());
  bool ran = false;
  QString asked;
  QStringList typed, afterEsc, others, afterNo;
  bool stayedOnEsc = false, stayedOnNo = false;
  testsupport::onModal(QStringLiteral("frmOutRequest"), [&](QWidget* screen) {
    ran = true;
    testsupport::typeAhead(*screen, {"EY\rEY001\r\rS\r2\r"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesOf(screen).size() == 1 && linesOf(screen).front().contains(QLatin1String("EY001")); }))
        << linesOf(screen).join(QLatin1Char('\n')).toStdString();
    typed = linesOf(screen);

    // The typing goes on into the question as it shows, where the window
    // system hands it once the question has the focus.
    struct TypedOn : QObject {
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
          testsupport::typeAhead(*static_cast<QMessageBox*>(watched), {"Y\rEY002"});
        return false;
      }
    } typedOn;
    qApp->installEventFilter(&typedOn);
    testsupport::typeAhead(*screen, {Qt::Key_Escape, Qt::Key_Escape, "EY\rEY002"});
    QMessageBox* question = questionToAnswer();
    qApp->removeEventFilter(&typedOn);
    ASSERT_NE(question, nullptr) << "no question after Esc";
    asked = question->text();
    stayedOnEsc = screen->isVisible();
    afterEsc = linesOf(screen);
    others = otherWindows(client.main, screen);

    testsupport::typeAhead(*question, {Qt::Key_Escape});
    ASSERT_TRUE(QTest::qWaitFor([] { return !questionUp(); }));
    stayedOnNo = screen->isVisible();
    afterNo = linesOf(screen);

    // Back in the screen, as the clerk clicks it.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    testsupport::typeAhead(*screen, {{Qt::Key_S, Qt::AltModifier}});
    QMessageBox* saved = questionToAnswer();
    ASSERT_NE(saved, nullptr) << "the save said nothing";
    testsupport::typeAhead(*saved, {"\r"});
    ASSERT_TRUE(QTest::qWaitFor([] { return !questionUp(); }));
  });
  // Charge Entry from the side menu, its visits' list, the visit chosen.
  QTest::mouseClick(client.main->findChild<QAbstractButton*>(QStringLiteral("fltSubMenu_1")), Qt::LeftButton);
  testsupport::typeAhead(*client.main, {"VILLANUEVA\r", {Qt::Key_P, Qt::AltModifier}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 10000)) << "Charge Entry did not open";

  EXPECT_EQ(asked, ui::exitQuestion());
  EXPECT_TRUE(stayedOnEsc) << "the keys typed on after Esc answered its question";
  EXPECT_EQ(afterEsc, typed) << "the line as typed";
  EXPECT_EQ(others, QStringList()) << "the keys typed on after Esc opened windows";
  EXPECT_TRUE(stayedOnNo);
  EXPECT_EQ(afterNo, typed);
  QStringList stored = requestsOf(client.db.conn());
  for (const QString& earlier : before) stored.removeOne(earlier);
  EXPECT_EQ(stored, QStringList{QStringLiteral("EY001|2|13000")});
}
