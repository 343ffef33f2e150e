#pragma once
// A workstation logged in on a benchmark's database as one of the users its
// fill adds (password "pw"), of the department the program starts as: the
// program's side of a case that needs the current user (its audit lines,
// its rights) or the department (the section its lines are saved for).

#include "components/clscurrentuser.h"
#include "core/appstate.h"
#include "core/configuredepartment.h"

#include <memory>
#include <utility>

namespace bench {

struct LoggedIn {
  core::AppState app;
  LoggedIn(const sql::ConnectionInfo& info, const QString& userId) {
    auto once = std::make_shared<bool>(false);
    app.CurrentUser = std::make_unique<Halvex_User::clsCurrentUser>(
        info, [once, userId](const QString&, const QString&, const QString&) -> std::optional<Halvex_User::Credentials> {
          if (std::exchange(*once, true)) return std::nullopt;
          return Halvex_User::Credentials{userId, QStringLiteral("pw")};
        });
    app.CurrentUser->ShowMain();
    if (!app.CurrentUser->Connected()) qFatal("log-in failed");
    app.conEndo = app.CurrentUser->SQLConnection();
    // As the program's start sets them: without them a save stores no
    // section where the program's would.
    app.DeptCode = QStringLiteral("10");
    app.DeptRevenueID = QStringLiteral("EY");
    core::ConfigureDepartment(app, app.DeptCode);
  }
};

}  // namespace bench
