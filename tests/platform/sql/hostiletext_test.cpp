// Texts no statement takes, refused in the system's words on both backends
// alike: a control character in any bound text, and a text longer than the
// column a statement writes it into.
#include "platform/sql/columnlimits.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::TestDb;

namespace {

// The time a log line is handed, as its save hands it.
const QDateTime kLogged(QDate(2026, 3, 9), QTime(10, 0));

// Flattens a result into one string, so that a table's state before and after a step compares with
// a single equality. Rows stand in the order the statement returns them, and a result without rows
// gives an empty string.
QString rowsOf(sql::Connection& c, const QString& statement) {
  QStringList out;
  for (const sql::Record& r : c.query(statement)) {
    QStringList cells;
    for (int i = 0; i < r.count(); ++i) cells << r.text(r.name(i));
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}

// An empty string means the step threw no SqlError, so a case that expects an empty refusal
// expects its statement to go through. An exception of another type is not caught here and fails
// the test.
QString messageOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const sql::SqlError& e) {
    return e.message();
  }
  return QString();
}

}  // namespace

// All the passes share one database and one snapshot taken at the start, so each refusal has to
// leave the tables as it found them or the passes after it fail too.
TEST(BoundText, AControlCharacterIsRefusedBeforeAnyStatementRunsAndNothingIsKept) {
  TestDb db;
  sql::Connection& c = db.conn();
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES ('H1', 'SANTOS')"));
  const QString before = rowsOf(c, QStringLiteral("SELECT HospNum, LastName FROM PATIENT_DATA..tbMaster"));
  // Taken from below the space, plus U+007F. The neighbours of the permitted characters are here:
  // 0x08 comes just before tab (0x09), 0x0B just after line feed (0x0A) and 0x0C just before
  // carriage return (0x0D). Those three are left out because the end of this test expects them to
  // be stored.
  const QChar refused[] = {QChar(0), QChar(1), QChar(0x08), QChar(0x0B), QChar(0x0C), QChar(0x1B), QChar(0x1F), QChar(0x7F)};
  const struct Statement {
    const char* name;
    std::function<void(const QString&)> run;
  } statements[] = {
      {"a search",
       [&](const QString& t) { c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE LastName LIKE ?"), {t}); }},
      {"an insert",
       [&](const QString& t) {
         c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)"), {QStringLiteral("H2"), t});
       }},
      {"an update in a transaction",
       [&](const QString& t) {
         sql::Transaction tx(c);
         // The question mark here is inside a literal and no value is bound, so it must not be
         // counted as a placeholder.
         c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = 'KEPT?' WHERE HospNum = 'H1'"));
         // The refusal is thrown here, with the transaction open, so the commit below is not
         // reached and tx ends as the exception leaves the scope.
         c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ? WHERE HospNum = 'H1'"), {t});
         tx.commit();
       }},
      {"a procedure",
       [&](const QString& t) {
         c.call(QStringLiteral("CLINICAL_AREA..spSaveUserLogs"), {QStringLiteral("EY"), QStringLiteral("U1"), t, kLogged});
       }},
  };
  for (const Statement& s : statements)
    for (const QChar ch : refused) {
      SCOPED_TRACE(std::string(s.name) + " with U+" + QString::number(ch.unicode(), 16).toStdString());
      // The character goes in the middle of the text, where looking at the ends or trimming would
      // miss it. A QString carries its length, so U+0000 does not cut the text short at SAN.
      EXPECT_EQ(messageOf([&] { s.run(QStringLiteral("SAN") + ch + QStringLiteral("TOS")); }), sql::controlCharacterMessage());
      // A transaction left open by the third statement would show here, before later passes could
      // run inside it.
      EXPECT_EQ(c.transactionDepth(), 0);
      EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT HospNum, LastName FROM PATIENT_DATA..tbMaster")), before);
      // The log table starts empty and the procedure is the one statement here that adds to it, so
      // a single row means a refused text was logged.
      EXPECT_TRUE(c.query(QStringLiteral("SELECT LogID FROM CLINICAL_AREA..tbUserLogs")).empty());
    }
  // Lines and tabs are text where a text has lines, and come back as stored.
  const QString lines = QStringLiteral("Findings:\r\n\tnormal mucosa\nno bleeding");
  // No pass above left a log row, so the read below, which has no WHERE, can only find this one.
  // The text mixes CR LF, a tab and a bare LF to show that line ends are not made uniform.
  c.call(QStringLiteral("CLINICAL_AREA..spSaveUserLogs"), {QStringLiteral("EY"), QStringLiteral("U1"), lines, kLogged});
  EXPECT_EQ(c.first(QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs"))->text(QStringLiteral("LogText")), lines);
  // The same text bound as a search value is let through as well, and matches the stored row.
  EXPECT_EQ(c.query(QStringLiteral("SELECT LogID FROM CLINICAL_AREA..tbUserLogs WHERE LogText = ?"), {lines}).size(), 1u);
}

// Every shape of statement that writes a bound text is held to the column's
// declared length before it runs, so SQLite keeps no more than the server would.
TEST(ColumnLengths, EveryWayAStatementWritesATextIsHeldToItsColumn) {
  const QString tooLong = QStringLiteral("LastName is too long: it holds at most 60 characters.");
  // The two sides of the limit: exactly 60 characters go in, and the 61st is refused.
  const QString fits(60, QLatin1Char('N'));
  const QString over = fits + QLatin1Char('N');
  // Letters beyond the basic plane count one each, as the server counts them.
  const QString wide = QString::fromUcs4(U"\U0001D538").repeated(60);
  // An empty refusal means the statement must run. The 60 wide letters take 120 UTF-16 units, so a
  // check on QString's size would refuse them. Each value has to be matched to its own column:
  // after the literal 'A, (B)?' the three marks belong to HospNum, FirstName and LastName, so the
  // third value is the one too long. In the last case the long value is only compared in the
  // WHERE, and no column receives it.
  const struct Case {
    const char* name;
    QString statement;
    sql::Params params;
    QString refusal;
  } cases[] = {
      {"values",
       QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)"),
       {QStringLiteral("H2"), over},
       tooLong},
      {"values fit",
       QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)"),
       {QStringLiteral("H2"), fits},
       {}},
      {"wide letters fit",
       QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)"),
       {QStringLiteral("H2"), wide},
       {}},
      {"values after a literal with commas and marks",
       QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (Town, HospNum, FirstName, LastName) VALUES ('A, (B)?', ?, UPPER(?), ?)"),
       {QStringLiteral("H2"), QStringLiteral("ANA"), over},
       tooLong},
      {"select",
       QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) SELECT ?, ? WHERE 1 = 1"),
       {QStringLiteral("H2"), over},
       tooLong},
      {"update",
       QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = COALESCE(?, 'X,Y'), LastName = ? WHERE HospNum = ?"),
       {QStringLiteral("ANA"), over, QStringLiteral("H1")},
       tooLong},
      {"a long search value writes nothing",
       QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Town = ? WHERE LastName = ?"),
       {QStringLiteral("CEBU"), over},
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case has a database of its own, so an H2 stored by a case that goes through is not
    // there for the next.
    TestDb db;
    sql::Connection& c = db.conn();
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES ('H1', 'SANTOS')"));
    // Ordered by HospNum, so that the two readings differ only if the rows do.
    const QString before =
        rowsOf(c, QStringLiteral("SELECT HospNum, LastName, FirstName, Town FROM PATIENT_DATA..tbMaster ORDER BY HospNum"));
    EXPECT_EQ(messageOf([&] { c.execute(k.statement, k.params); }), k.refusal);
    // Only a refusal promises unchanged rows; a case that fits adds H2.
    if (!k.refusal.isEmpty()) {
      EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT HospNum, LastName, FirstName, Town FROM PATIENT_DATA..tbMaster ORDER BY HospNum")),
                before);
    }
  }
}

// The saves of the master files, each with a 300-character text: refused with
// the same words on SQLite as on the server, and nothing written.
TEST(ColumnLengths, ASaveOfATextTooLongForItsColumnIsRefusedOnEveryBackend) {
  // Longer than each limit met below, which are 150, 100 and 20 characters.
  const QString text300(300, QLatin1Char('D'));
  // The insert and the update of an exam take the same list of arguments, by position. A new exam
  // gives a number and an empty code, a changed one an empty number and the code RL0001.
  const auto item = [](const QString& number, const QString& code, const QString& description) {
    return sql::Params{QStringLiteral("RL"),
                       number,
                       code,
                       description,
                       QStringLiteral("100"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("Y"),
                       QStringLiteral("A"),
                       QStringLiteral("N"),
                       QStringLiteral("N")};
  };
  // The refusal names the column written, not the procedure's argument, and rows reads the table
  // that column is in. In the user log case the log text itself fits, so the refusal must come
  // from Module.
  const struct Case {
    const char* name;
    const char* procedure;
    sql::Params args;
    const char* refusal;
    const char* rows;
  } cases[] = {
      {"new exam", "BUILD_FILE..sp_Bui_Insert_Item", item(QStringLiteral("2"), QString(), text300),
       "OtherRevenue is too long: it holds at most 150 characters.",
       "SELECT OtherRevenueID, OtherRevenue FROM BUILD_FILE..tbCoOtherRevenue"},
      {"changed exam", "BUILD_FILE..sp_Bui_Update_Item_Details", item(QString(), QStringLiteral("RL0001"), text300),
       "OtherRevenue is too long: it holds at most 150 characters.",
       "SELECT OtherRevenueID, OtherRevenue FROM BUILD_FILE..tbCoOtherRevenue"},
      {"new markup",
       "CLINICAL_AREA..spEndo_SavemarkUpValues",
       {QStringLiteral("NEW"), QStringLiteral("10"), text300, QStringLiteral("A"), QStringLiteral("*")},
       "Description is too long: it holds at most 100 characters.",
       "SELECT MarkupID, Description FROM CLINICAL_AREA..tbEndoMarkupsettings"},
      {"changed markup",
       "CLINICAL_AREA..spEndo_SavemarkUpValues",
       {QStringLiteral("1"), QStringLiteral("10"), text300, QStringLiteral("A"), QStringLiteral("*")},
       "Description is too long: it holds at most 100 characters.",
       "SELECT MarkupID, Description FROM CLINICAL_AREA..tbEndoMarkupsettings"},
      {"user log",
       "CLINICAL_AREA..spSaveUserLogs",
       {QString(300, QLatin1Char('M')), QStringLiteral("U1"), QStringLiteral("logged in"), kLogged},
       "Module is too long: it holds at most 20 characters.",
       "SELECT Module, LogText FROM CLINICAL_AREA..tbUserLogs"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestDb db;
    sql::Connection& c = db.conn();
    // These two calls put an exam and a markup in place first, for the changed cases to address as
    // RL0001 and 1. Their texts fit, so they also show the procedures accepting ordinary values.
    c.call(QStringLiteral("BUILD_FILE..sp_Bui_Insert_Item"), item(QStringLiteral("1"), QString(), QStringLiteral("PLAN")));
    c.call(QStringLiteral("CLINICAL_AREA..spEndo_SavemarkUpValues"),
           {QStringLiteral("NEW"), QStringLiteral("5"), QStringLiteral("SENIOR"), QStringLiteral("A"), QStringLiteral("*")});
    const QString rows = QString::fromLatin1(k.rows);
    const QString before = rowsOf(c, rows);
    EXPECT_EQ(messageOf([&] {
                // Run as a save would be, in a transaction with its commit: a text that was let
                // through would be kept, and the comparison of rows below would show it.
                sql::Transaction tx(c);
                c.call(QString::fromLatin1(k.procedure), k.args);
                tx.commit();
              }),
              QString::fromLatin1(k.refusal));
    // A new row would add a line to this reading and a changed one would alter its line, so one
    // equality serves both kinds of case.
    EXPECT_EQ(rowsOf(c, rows), before);
  }
}
