// One main for every suite: a QApplication (offscreen in CTest) so screens can
// be driven, and the database backend chosen by the test script.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Without TZ, the C library reads the zone file again at every local-time
  // conversion, which makes reading dates from the database slow.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A list a road asks outside a picking step stops the test, naming the
  // road, as in a debug build (the suites are built with NDEBUG).
  if (!qEnvironmentVariableIsSet("ENDO_CHECK_PICKING_STEPS")) qputenv("ENDO_CHECK_PICKING_STEPS", "1");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
