// The paint probe (ENDO_PAINT_PROBE) writes, when it ends, the longest the
// windows went without painting while its light was on the screen asking
// to be: a thread that stops is seen for as long as it stops; a window off
// the screen asks nothing, and its time away is no gap.
#include "platform/ui/paintprobe.h"

#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The longest gap the file tells, or -1.
qint64 longestGapIn(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  static const QRegularExpression line(QStringLiteral("^longest gap between paints: (\\d+) ms"));
  const auto m = line.match(QString::fromUtf8(f.readAll()));
  return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

}  // namespace

TEST(PaintProbe, WritesTheLongestTheWindowsWentWithoutPaintingWhileItsLightAsked) {
  const struct {
    const char* name;
    std::function<void(QMainWindow&)> meanwhile;
    qint64 atLeast, below;
  } cases[] = {
      {"the window's thread stopped for 300 ms", [](QMainWindow&) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }, 300,
       450},
      {"the window off the screen for 600 ms",
       [](QMainWindow& w) {
         w.hide();
         QTest::qWait(600);
         w.show();
         ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
       },
       0, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("paints.txt"));
    QMainWindow window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    {
      ui::PaintProbe probe(file);
      probe.showIn(*window.statusBar());
      ASSERT_TRUE(QTest::qWaitFor([&] { return probe.paints() >= 10; }, 5000)) << "the light is not painted";
      c.meanwhile(window);
      const qint64 after = probe.paints();
      ASSERT_TRUE(QTest::qWaitFor([&] { return probe.paints() >= after + 10; }, 5000)) << "the light is not painted again";
    }
    const qint64 gap = longestGapIn(file);
    EXPECT_GE(gap, c.atLeast);
    EXPECT_LT(gap, c.below);
  }
}
