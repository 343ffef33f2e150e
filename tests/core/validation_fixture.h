#pragma once
// A department with staff users and their access codes, for the approval
// dialogs and the staff picker. Hashes are fast here; the demo data uses the
// full cost.
#include "core/appstate.h"
#include "server/passwordhash.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace validationtest {

struct Department {
  testsupport::TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;

  Department() {
    app.conEndo = &db.conn();
    app.ui = &messages;
  }

  void addStaff(const QString& code, const QString& last, const QVariant& first, const QVariant& middle,
                const QString& position = QStringLiteral("STAFF NURSE"), int active = 1) {
    db.exec(QStringLiteral("INSERT INTO PASSWORD..tbStaffUsers (EmployeeCode, LastName, FirstName, MiddleName, Position, Active)"
                           " VALUES (?, ?, ?, ?, ?, ?)"),
            {code, last, first, middle, position, active});
  }

  void addAccessCode(const QString& code, const QString& accessCode, const QStringList& departments = {QStringLiteral("10")}) {
    const server::PasswordHash h = server::hashPassword(accessCode, 10);
    db.exec(QStringLiteral("INSERT INTO PASSWORD..tbUserAccessCode (EmployeeCode, AccessSalt, AccessHash, AccessIterations)"
                           " VALUES (?, ?, ?, ?)"),
            {code, h.salt, h.hash, h.iterations});
    for (const QString& d : departments)
      db.exec(QStringLiteral("INSERT INTO PASSWORD..tbUserDepartmentAccess (EmployeeCode, DepartmentID) VALUES (?, ?)"), {code, d});
  }

  // Two nurses of the department, one of the laboratory, one who left.
  void addUsual() {
    addStaff(QStringLiteral("1002"), QStringLiteral("BAUTISTA"), QStringLiteral("ROSALIE"), QStringLiteral("DIAZ"));
    addAccessCode(QStringLiteral("1002"), QStringLiteral("rose-123"));
    addStaff(QStringLiteral("2002"), QStringLiteral("AQUINO"), QStringLiteral("CARLO"), QVariant(), QStringLiteral("NURSE ATTENDANT"));
    addAccessCode(QStringLiteral("2002"), QStringLiteral("carlo"), {QStringLiteral("10"), QStringLiteral("41")});
    addStaff(QStringLiteral("4101"), QStringLiteral("LIM"), QStringLiteral("GRACE"), QStringLiteral("TAN"), QStringLiteral("MEDTECH"));
    addAccessCode(QStringLiteral("4101"), QStringLiteral("grace"), {QStringLiteral("41")});
    addStaff(QStringLiteral("2005"), QStringLiteral("TORRES"), QStringLiteral("MARK"), QStringLiteral("UY"), QStringLiteral("STAFF NURSE"),
             0);
    addAccessCode(QStringLiteral("2005"), QStringLiteral("mark"));
  }
};

// Shows the dialog modally and runs the script once it is up. A dialog the
// script leaves open is closed after a few seconds and the test fails.
inline int runModal(QDialog& dialog, const std::function<void()>& script) {
  bool stuck = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &dialog, [&] {
    stuck = true;
    dialog.done(-1);
  });
  guard.start(5000);
  QTimer::singleShot(0, &dialog, script);
  const int result = dialog.exec();
  guard.stop();
  EXPECT_FALSE(stuck) << "the dialog stayed open";
  // An application-wide exit ends every running event loop, and every later
  // one at once, until the main loop runs again.
  if (dialog.isVisible()) {
    ADD_FAILURE() << "the dialog's event loop was ended from outside";
    dialog.done(-1);
  }
  return result;
}

}  // namespace validationtest
