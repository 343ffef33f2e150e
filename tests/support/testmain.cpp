// One main for every suite: a QApplication (offscreen in CTest) so screens can
// be driven, and the database backend chosen by the test script.
#include "platform/ui/application.h"

#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Without TZ, the C library reads the zone file again at every local-time
  // conversion, which makes reading dates from the database slow.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  // Screens are driven offscreen on a screen the size the department's
  // workstations have (1366 x 768), so a window that would not fit one, or a
  // list it cannot show whole, fails here as it would on the ward.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    const QString screen = QFileInfo(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath(), QStringLiteral("offscreen-1366x768.json")).absoluteFilePath();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(screen).toLocal8Bit());
  }
  // A list a road asks outside a picking step stops the test, naming the
  // road, as in a debug build (the suites are built with NDEBUG).
  if (!qEnvironmentVariableIsSet("ENDO_CHECK_PICKING_STEPS")) qputenv("ENDO_CHECK_PICKING_STEPS", "1");
  // So does a window that waits for its answer, asked on a key or click
  // outside a picking step or with a transaction open.
  ui::Application app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
