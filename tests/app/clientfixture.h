#pragma once
// The whole client on the demo hospital, started as the program starts it:
// its screens wired as the program wires them, the buttons' keys as the
// program has them, the user logged in and the main window up.

#include "app/clientscreens.h"
#include "core/appstate.h"
#include "core/forms/frmmainmenu.h"
#include "core/forms/main.h"
#include "platform/ui/buttonkeys.h"
#include "server/demodata.h"
#include "support/testdb.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace clienttest {

struct Client {
  testsupport::TestDb db;
  core::AppState state;
  ui::ButtonKeys buttonKeys;
  client::Screens screens{state};
  QPointer<core::frmMainMenu> main;

  // As the user logs in (the demo's department supervisor opens every
  // screen), asking through messages.
  Client(vb::Messages& messages, const char* user = "SUPER") {
    server::loadDemoData(db.conn());
    state.ui = &messages;
    qApp->installEventFilter(&buttonKeys);
    core::StartupOptions options(db.info(), [user](const QString&, const QString&, const QString&) -> std::optional<Halvex_User::Credentials> {
      return Halvex_User::Credentials{QString::fromLatin1(user), server::demoPassword()};
    });
    screens.addTo(options.screens);
    main = core::Main(state, std::move(options));
    EXPECT_NE(main, nullptr);
    if (main) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(main));
    }
  }
  ~Client() {
    qApp->removeEventFilter(&buttonKeys);
    if (main) delete main.data();
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
};

}  // namespace clienttest
