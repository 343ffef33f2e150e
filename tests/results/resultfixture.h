/*
 * Sets up the surroundings that the result tests share and gives them short ways to look at what
 * was stored. Constructing a ResultDesk fills the settings and the user, logs in through logIn,
 * hands the resulting connection to the code search and only then inserts doctors, patients, exams
 * and requests. No result row is inserted, so a test starts with none and adds its own. Queries
 * through the desk use the logged-in workstation's connection, while the set-up statements go
 * through the test database object.
 */
#pragma once
// A logged-in workstation over a fresh database with what result entry
// reads: two doctors, an admitted patient (H300, admission 3001) with a
// request of every form type ("R-A" ... "R-H", exams X-A ... X-H), and a
// walk-in (T0001) with a colonoscopy ("R-W"). The code picker answers from
// a script.

#include "core/appstate.h"
#include "support/scriptedpicker.h"
#include "support/testdb.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <gtest/gtest.h>
#include <stdexcept>
#include "support/screendriving.h"

namespace resulttest {

using testsupport::child;

using testsupport::ScriptedPicker;

// Logs the user in as the log-in window would, on a connection of the
// workstation's own.
inline void logIn(core::AppState& app, const sql::ConnectionInfo& database, const QString& userId, const QString& password) {
  // The callback hands out the credentials once and nothing after that, so a refused log-in ends
  // instead of being answered again with the same password. The flag is shared, so a copy of the
  // callback does not start afresh.
  auto once = std::make_shared<bool>(false);
  app.CurrentUser = std::make_unique<Halvex_User::clsCurrentUser>(
      database, [once, userId, password](const QString&, const QString&, const QString&) -> std::optional<Halvex_User::Credentials> {
        if (std::exchange(*once, true)) return std::nullopt;
        return Halvex_User::Credentials{userId, password};
      });
  app.CurrentUser->ShowMain();
  // Throws because this also runs inside the desk's constructor, where gtest's ASSERT macros
  // cannot be used; without the exception a test would go on with no usable connection.
  if (!app.CurrentUser->Connected()) throw std::runtime_error("log-in failed");
  app.conEndo = app.CurrentUser->SQLConnection();
}

// The database is declared first and so destroyed last, after the application state that holds a
// connection to it.
struct ResultDesk {
  testsupport::TestDb db;
  core::AppState app;
  vb::ScriptedMessages messages;
  ScriptedPicker picker;
  QTemporaryDir files;

  explicit ResultDesk(const QString& clientName = QStringLiteral("SIMC")) {
    db.addSettings(clientName);
    db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"));
    app.ui = &messages;
    app.ClientName = clientName;
    app.HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
    app.Address1 = QStringLiteral("1 Test Street");
    // Has to come after addUser, which creates the user it logs in, and before the code search is
    // set up, which takes the connection this call stores in conEndo.
    logIn(app, db.info(), QStringLiteral("ENDO"), QStringLiteral("pw"));
    app.CodeSearch = std::make_unique<Tamsul::clsCodeSearch>();
    app.CodeSearch->setConnection(app.conEndo);
    app.CodeSearch->setPicker(&picker);

    db.exec(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) VALUES"
                       " ('D01', 'RIZAL', 'JOSE', 'PROTACIO', 'A'), ('D02', 'SANTOS', 'ANA', '', 'A')"));
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('ACC1', 'PACIFIC SHIPPING CORP.')"));
    db.exec(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, HouseStreet, Town,"
                       " Nationality) VALUES ('H300', 'O''HARA', 'LINDA', 'M', 'F', ?, '7 Acacia Lane', 'Makati', 'FILIPINO')"),
        {QDateTime(QDate(1970, 1, 15), QTime(0, 0))});
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, RoomID, AttendingDr)"
                           " VALUES ('3001', 'H300', 'ACC1', ?, '301', 'D01')"),
            {QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
    db.exec(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Sex, Age)"
                       " VALUES ('T0001', 'LIM', 'PEDRO', '', 'M', '48')"));
    // Letter C, for example, gives exam X-C named EXAM C with form type C, and request R-C for it
    // under admission 3001. Tests count on the eight requests and on the letters agreeing.
    for (const QChar letter : QStringLiteral("ABCDEFGH")) {
      const QString l(letter);
      db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, FormType)"
                             " VALUES (?, 'EY', ?, ?)"),
              {QString(QStringLiteral("X-") + l), QString(QStringLiteral("EXAM ") + l), l});
      addRequest(QStringLiteral("R-") + l, QStringLiteral("H300"), QStringLiteral("3001"), QStringLiteral("X-") + l);
    }
    // A walk-in has no admission, so its own number stands in both the hospital number and the
    // admission number.
    addRequest(QStringLiteral("R-W"), QStringLiteral("T0001"), QStringLiteral("T0001"), QStringLiteral("X-D"));
  }

  // Only the four arguments differ between requests; doctor D01, the reference number and the
  // request date of 2 March 2026 are the same for all, which keeps the results repeatable.
  void addRequest(const QString& num, const QString& hosp, const QString& id, const QString& item) {
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                           " DoctorID, PatientType, RefNum, RequestDate) VALUES (?, 'EY', ?, ?, ?, 100, 1, 'D01', 'I', 'C0001Y', ?)"),
            {num, hosp, id, item, QDateTime(QDate(2026, 3, 2), QTime(9, 0))});
  }

  sql::Connection& conn() { return *app.conEndo; }
  // Holds the first row found, or nothing when there is none, so a test can check that no row was
  // stored before it reads any column.
  std::optional<sql::Record> row(const QString& select, const sql::Params& p = {}) { return conn().first(select, p); }
  std::optional<sql::Record> result(const QString& request) {
    return row(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = ?"), {request});
  }

  // A picture file of the format, with its bytes.
  QString picture(const QString& name, const char* format, QByteArray* bytes = nullptr) {
    // Qt writes no GIF: a 1 x 1 one as a drawing program would.
    if (qstrcmp(format, "GIF") == 0)
      return file(name, QByteArray::fromHex("47494638396101000100800000ff000000000021f90401000000002c00000000010001000002024401003b"),
                  bytes);
    // Every format but GIF gets this 40 x 30 picture in one colour; the photo test checks for that
    // size, and for 1 x 1 with a GIF.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(180, 60, 60));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return file(name, data, bytes);
  }
  // A second file of the same name replaces the first. The bytes are handed back only if asked
  // for, and the folder goes away with the desk.
  QString file(const QString& name, const QByteArray& data, QByteArray* bytes = nullptr) {
    const QString path = QDir(files.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    if (bytes) *bytes = data;
    return path;
  }
};

// A report's checked-in text under tests/fixtures/results.
inline QString expectedText(const QString& name) {
  // Found from this header's own source path, so the tests may run from any working directory as
  // long as the sources are still where they were compiled.
  QFile f(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../fixtures/results/") + name));
  // A missing text comes back as a line naming it, so the comparison fails and says which file to
  // add.
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(missing %1)").arg(name);
  return QString::fromUtf8(f.readAll());
}

// A control of the window by its object name; a missing one fails the test.
}  // namespace resulttest
