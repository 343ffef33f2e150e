// A picking step on its own stack: what it holds across a pick is given back
// when it is unwound (its screen gone, the program ended); a failure after
// its wait is told, not thrown into the event loop; two steps wait at once,
// each going on on its own stack; and a pick that would wait holding a
// transaction, or inside a catch block, is refused.
#include "platform/sql/connection.h"
#include "platform/ui/pickingstep.h"
#include "support/testdb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace ui;

// Lists opened for the steps, by host, each with the way to answer it.
struct Lists {
  struct Opened {
    PickAnswered answered;
    QPointer<QObject> list;
  };
  std::map<QWidget*, std::vector<Opened>> opened;

  ListOpener opener() {
    return [this](QWidget* host, PickAnswered answered) -> QObject* {
      auto* list = new QObject(host);
      opened[host].push_back({std::move(answered), list});
      return list;
    };
  }
  int count() const {
    int n = 0;
    for (const auto& [host, lists] : opened) n += int(lists.size());
    return n;
  }
};

// The messages the program logs while one lives.
class LoggedMessages {
public:
  LoggedMessages() { previous() = qInstallMessageHandler(&LoggedMessages::keep); }
  ~LoggedMessages() {
    qInstallMessageHandler(previous());
    kept().clear();
  }
  static QStringList criticals() { return kept(); }

private:
  static void keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg) kept().push_back(text);
  }
  static QStringList& kept() {
    static QStringList messages;
    return messages;
  }
  static QtMessageHandler& previous() {
    static QtMessageHandler handler = nullptr;
    return handler;
  }
};

void letEventsRun() {
  for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
}

// Holds a box of the screen across the pick, as a step's guard does, and
// writes into it as the step is unwound, if the box is still there.
struct BoxGuard {
  QPointer<QLineEdit> box;
  bool* unwound;
  bool* boxWasGone;
  ~BoxGuard() {
    *unwound = true;
    *boxWasGone = box.isNull();
    if (box) box->setText(QStringLiteral("unwound"));
  }
};

}  // namespace

// The screen is destroyed while its step waits: the step is unwound from its
// wait, and the guard finds the box gone instead of touching freed memory.
TEST(PickingStep, AGuardHoldingAWidgetUnwindsCleanlyWhenTheScreenGoesWhileTheStepWaits) {
  Lists lists;
  auto screen = std::make_unique<QWidget>();
  auto* box = new QLineEdit(screen.get());
  bool unwound = false, boxWasGone = false, wentOn = false;
  EXPECT_FALSE(runPickingStep(screen.get(), [&] {
    const BoxGuard guard{box, &unwound, &boxWasGone};
    pickAnswer(lists.opener());
    wentOn = true;
  }));
  ASSERT_EQ(lists.count(), 1);
  EXPECT_FALSE(unwound) << "waits, holding its guard";

  screen.reset();
  letEventsRun();
  EXPECT_TRUE(unwound) << "unwound once its list went with its screen";
  EXPECT_TRUE(boxWasGone);
  EXPECT_FALSE(wentOn);
  EXPECT_FALSE(inPickingStep());
}

// The program's event loop ends while a step waits: the step is unwound
// there, while its screen still stands, not left on a stack nobody frees.
TEST(PickingStep, AStepStillWaitingWhenTheProgramEndsIsUnwoundWhileItsScreenStands) {
  Lists lists;
  QWidget screen;
  auto* box = new QLineEdit(&screen);
  bool unwound = false, boxWasGone = false, wentOn = false;
  EXPECT_FALSE(runPickingStep(&screen, [&] {
    const BoxGuard guard{box, &unwound, &boxWasGone};
    pickAnswer(lists.opener());
    wentOn = true;
  }));
  ASSERT_EQ(lists.count(), 1);

  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
  EXPECT_TRUE(unwound);
  EXPECT_FALSE(boxWasGone);
  EXPECT_EQ(box->text(), QStringLiteral("unwound")) << "its destructors ran while the screen stood";
  EXPECT_FALSE(wentOn);

  lists.opened[&screen][0].answered(QStringList{QStringLiteral("EY003")});
  EXPECT_FALSE(wentOn) << "an unwound step does not go on with a late answer";
}

// What escapes a step after its wait reaches the list's key or click, inside
// the event loop: it is logged there and goes no further.
TEST(PickingStep, AFailureAfterTheWaitIsLoggedAndDoesNotEscapeIntoTheEventLoop) {
  const struct {
    const char* what;
    std::function<void()> fail;
    const char* logged;
  } cases[] = {{"a failure with a message", [] { throw std::runtime_error("no price for EY003"); },
                "A step failed after its list: no price for EY003"},
               {"anything else thrown", [] { throw 42; }, "A step failed after its list."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LoggedMessages log;
    Lists lists;
    QWidget screen;
    PickAnswer got;
    EXPECT_FALSE(runPickingStep(&screen, [&] {
      got = pickAnswer(lists.opener());
      c.fail();
    }));
    ASSERT_EQ(lists.count(), 1);
    const PickAnswered answer = lists.opened[&screen][0].answered;
    QTimer::singleShot(0, &screen, [answer] { answer(QStringList{QStringLiteral("EY003")}); });
    EXPECT_NO_THROW(letEventsRun());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->front(), QStringLiteral("EY003"));
    EXPECT_EQ(LoggedMessages::criticals(), QStringList{QString::fromLatin1(c.logged)});
    EXPECT_FALSE(inPickingStep());

    // The next step runs as if nothing had happened.
    bool ran = false;
    EXPECT_TRUE(runPickingStep(&screen, [&] { ran = true; }));
    EXPECT_TRUE(ran);
  }
}

// Two screens each with a step waiting on its list: whichever is answered
// first goes on, to its end, on its own stack with its own locals, and the
// other waits on until its own answer.
TEST(PickingStep, TwoStepsWaitAtOnceAndEachGoesOnOnItsOwnStackWhicheverIsAnsweredFirst) {
  for (const bool firstFirst : {true, false}) {
    SCOPED_TRACE(firstFirst ? "the first answered first" : "the second answered first");
    Lists lists;
    QWidget first, second;
    struct Seen {
      QString mine;
      QString answer;
      const void* localBefore = nullptr;
      const void* localAfter = nullptr;
      bool ended = false;
    };
    std::map<QWidget*, Seen> seen;
    const auto stepFor = [&](QWidget* screen, const QString& name) {
      return [&, screen, name] {
        const QString mine = name;
        seen[screen].localBefore = &mine;
        const PickAnswer a = pickAnswer(lists.opener());
        seen[screen].localAfter = &mine;
        seen[screen].mine = mine;
        seen[screen].answer = a ? a->front() : QString();
        seen[screen].ended = true;
      };
    };
    EXPECT_FALSE(runPickingStep(&first, stepFor(&first, QStringLiteral("first"))));
    EXPECT_FALSE(runPickingStep(&second, stepFor(&second, QStringLiteral("second"))));
    ASSERT_EQ(lists.opened[&first].size(), 1u);
    ASSERT_EQ(lists.opened[&second].size(), 1u);
    EXPECT_NE(seen[&first].localBefore, seen[&second].localBefore) << "each waits on a stack of its own";

    QWidget* const order[] = {firstFirst ? &first : &second, firstFirst ? &second : &first};
    const std::map<QWidget*, QString> answers{{&first, QStringLiteral("EY003")}, {&second, QStringLiteral("CS001")}};
    for (QWidget* screen : order) {
      QWidget* other = screen == &first ? &second : &first;
      const bool otherEnded = seen[other].ended;
      lists.opened[screen][0].answered(QStringList{answers.at(screen)});
      EXPECT_TRUE(seen[screen].ended);
      EXPECT_EQ(seen[other].ended, otherEnded) << "the other step goes on only with its own answer";
    }
    for (QWidget* screen : {&first, &second}) {
      const Seen& s = seen[screen];
      EXPECT_EQ(s.mine, screen == &first ? QStringLiteral("first") : QStringLiteral("second"));
      EXPECT_EQ(s.answer, answers.at(screen));
      EXPECT_EQ(s.localAfter, s.localBefore) << "it went on on the stack it waited on";
    }
    EXPECT_FALSE(inPickingStep());
  }
}

// A step that would wait with a transaction open on the program's connection,
// or inside a catch block, gets no list: the pick is answered with nothing
// and logged. The same pick made with the transaction over, or from a step
// run inside the caller's catch block, opens its list.
TEST(PickingStep, APickWithATransactionOpenOrInsideACatchBlockIsRefusedAndLogged) {
#ifndef QT_NO_DEBUG
  GTEST_SKIP() << "a debug build stops at the broken rule";
#endif
  testsupport::TestDb db;
  const OpenTransactionCheck check([&db] { return db.conn().transactionDepth() > 0; });
  enum class Where { TransactionOpen, TransactionOver, StepsCatch, CallersCatch };
  const struct {
    const char* what;
    Where where;
    bool listOpens;
  } cases[] = {{"a transaction open", Where::TransactionOpen, false},
               {"the transaction committed first", Where::TransactionOver, true},
               {"inside the step's catch block", Where::StepsCatch, false},
               {"a step run from the caller's catch block", Where::CallersCatch, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LoggedMessages log;
    Lists lists;
    QWidget screen;
    std::optional<PickAnswer> got;
    const auto pick = [&] { got = pickAnswer(lists.opener()); };
    const auto step = [&] {
      switch (c.where) {
        case Where::TransactionOpen: {
          sql::Transaction t(db.conn());
          pick();
          t.commit();
          break;
        }
        case Where::TransactionOver: {
          sql::Transaction t(db.conn());
          t.commit();
          pick();
          break;
        }
        case Where::StepsCatch:
          try {
            throw std::runtime_error("no such exam");
          } catch (const std::runtime_error&) {
            pick();
          }
          break;
        case Where::CallersCatch:
          pick();
          break;
      }
    };
    bool ended = false;
    if (c.where == Where::CallersCatch) {
      try {
        throw std::runtime_error("no such exam");
      } catch (const std::runtime_error&) {
        ended = runPickingStep(&screen, step);
      }
    } else {
      ended = runPickingStep(&screen, step);
    }
    EXPECT_EQ(lists.count(), c.listOpens ? 1 : 0);
    EXPECT_EQ(ended, !c.listOpens) << "a refused pick does not wait";
    EXPECT_EQ(LoggedMessages::criticals().size(), c.listOpens ? 0 : 1) << LoggedMessages::criticals().join(u'\n').toStdString();
    if (c.listOpens) {
      lists.opened[&screen][0].answered(QStringList{QStringLiteral("EY003")});
      ASSERT_TRUE(got.has_value() && got->has_value());
      EXPECT_EQ((*got)->front(), QStringLiteral("EY003"));
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_FALSE(got->has_value()) << "answered with nothing";
    }
    EXPECT_EQ(db.conn().transactionDepth(), 0);
  }
}
