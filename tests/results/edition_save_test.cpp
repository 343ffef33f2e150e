// The client editions' saves on the server: each argument list stored under
// the columns its forms read back, the requests it refuses, and a verified
// result that no later draft can undo, also from another workstation.
#include "editionfixture.h"
#include "support/lockwaitwatch.h"
#include "platform/sql/transaction.h"

#include <QStringList>
#include <thread>

using namespace resulttest;
using namespace editiontest;

namespace {

// Column names decide both halves of the round trip. sentFor uses these two tests to pick what a
// position sends, argumentsOf strings the values into a save, and the first test asks isDate again
// to choose between comparing a time and comparing text. A new flag column must be added here, or
// it would be sent as free text.
bool isFlag(const QString& column) {
  return column == QLatin1String("Biopsy") || column == QLatin1String("rectal") || column == QLatin1String("sedation") ||
         column == QLatin1String("rapidurease");
}
bool isDate(const QString& column) { return column.startsWith(QLatin1String("Examdate")); }

// What a form sends for the column: texts as typed (blanks, an apostrophe
// and a backtick kept), the dates as the forms write them, "Y" flags, the
// constants of the KOVA forms in the positions the server drops.
QVariant sentFor(const QString& column, int position, const QString& request) {
  // The checks run from special to general. Position 1 is the request itself, and a dropped
  // position has no column to go by, so only its number picks "N" or "NA". Whatever matches
  // nothing falls to the last line: Medications at position 4 becomes " patient's `Medications`
  // text 4 ", which is unique per column, so two swapped arguments show up.
  if (position == 1) return request;
  if (column == QLatin1String("-")) return position == 9 || position == 41 ? QStringLiteral("N") : QStringLiteral("NA");
  if (isFlag(column)) return QStringLiteral("Y");
  if (column == QLatin1String("Examdate")) return QStringLiteral("4/5/2012 09:05:00 AM");
  if (column == QLatin1String("Examdate_Ended")) return QStringLiteral("4/5/2012 09:40:00 AM");
  if (column.startsWith(QLatin1String("NurseID"))) return QStringLiteral("N%1").arg(column.right(1));
  if (column == QLatin1String("Verifier") || column == QLatin1String("UserID")) return QStringLiteral("1001");
  if (column == QLatin1String("EndoscopistID")) return QStringLiteral("D01");
  if (column == QLatin1String("AnesthesiologistID")) return QStringLiteral("D02");
  if (column == QLatin1String("Endoscopist")) return QStringLiteral("DR. JOSE PROTACIO RIZAL");
  return QStringLiteral(" patient's `%1` text %2 ").arg(column).arg(position);
}

sql::Params argumentsOf(const EditionCase& e, const QString& request) {
  sql::Params a;
  // Positions count from 1 as in the procedure's list, while the columns count from 0. Hence i + 1
  // here and the 0-based indexes such as [40] for position 41 in the tests below.
  for (int i = 0; i < e.columns.size(); ++i) a << sentFor(e.columns.at(i), i + 1, request);
  return a;
}

}  // namespace

TEST(EditionSaves, EachArgumentListComesBackUnderTheColumnsItsFormsRead) {
  EditionDesk d;
  const QStringList nurseNames{QStringLiteral("REYES, ANA B"), QStringLiteral("CRUZ, LEA"), QStringLiteral("DIAZ, RON T"),
                               QStringLiteral("GO, MAY")};
  for (const EditionCase& e : editions()) {
    SCOPED_TRACE(e.name.toStdString());
    // All editions save under the same request, so the row must go first. Otherwise a column the
    // current edition failed to store could still hold the value left by the one before.
    d.db.exec(QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoResult"));
    const sql::Params sent = argumentsOf(e, QStringLiteral("R-A"));
    d.conn().call(kSave, sent);
    const auto back = d.read(QStringLiteral("R-A"));
    ASSERT_TRUE(back);
    for (int i = 1; i < e.columns.size(); ++i) {
      const QString& column = e.columns.at(i);
      SCOPED_TRACE(i + 1);
      if (column == QLatin1String("-")) continue;
      if (isDate(column)) {
        // The month comes first in the text sent: "4/5/2012" must be stored as 5 April, not 4 May.
        EXPECT_EQ(back->dateTime(column), QDateTime(QDate(2012, 4, 5), column == QLatin1String("Examdate") ? QTime(9, 5) : QTime(9, 40)));
      } else {
        EXPECT_EQ(back->text(column), sent.at(i).toString());
      }
      if (column.startsWith(QLatin1String("NurseID"))) {
        // The forms send only the nurse's ID, and the name must come back beside it: NurseID3
        // sends "N3" and Nurse3 reads "DIAZ, RON T", although that nurse is inactive. An empty or
        // NULL middle name leaves no trailing blank, as in "GO, MAY".
        const int n = column.right(1).toInt();
        EXPECT_EQ(back->text(QStringLiteral("Nurse%1").arg(n)), nurseNames.at(n - 1));
      }
    }
    // Only a verifier signs; the editions that send none never do.
    EXPECT_EQ(back->dateTime(QStringLiteral("VerifyDate")).isValid(), e.columns.contains(QStringLiteral("Verifier")));
  }
}

TEST(EditionSaves, TheKovaConstantsAndEmptiesTouchNothingTheFormsRead) {
  EditionDesk d;
  // A row another form filled first: what the KOVA lists send as constants
  // or empties stays as it was.
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, rectal, NurseID2, Nurse2, result15, UpTo, Verifier)"
                     " VALUES ('R-C', 'Y', 'N2', 'CRUZ, LEA', 'kept', 'CECUM', '')"));
  const std::vector<EditionCase> all = editions();
  // Index 2 is the list of 41 values. Its position 9 sends "N" where other editions send rectal,
  // position 30 sends "NA" in place of NurseID2, and position 37 sends "NA" in place of result15.
  // The list ends before UpTo. None of these may reach the row inserted above.
  d.conn().call(kSave, argumentsOf(all.at(2), QStringLiteral("R-C")));
  auto r = d.read(QStringLiteral("R-C"));
  EXPECT_EQ(r->text(QStringLiteral("rectal")), "Y");
  EXPECT_EQ(r->text(QStringLiteral("NurseID2")), "N2");
  EXPECT_EQ(r->text(QStringLiteral("Nurse2")), "CRUZ, LEA");
  EXPECT_EQ(r->text(QStringLiteral("result15")), "kept");
  EXPECT_EQ(r->text(QStringLiteral("UpTo")), "CECUM");
  EXPECT_FALSE(r->dateTime(QStringLiteral("VerifyDate")).isValid());

  // The flexible sigmoidoscopy sends its 41st value empty: no rapid urease.
  sql::Params flexi = argumentsOf(all.at(2), QStringLiteral("R-C"));
  flexi[40] = QString();
  // Index 7 is Biopsy, and its small "y" must be stored as "Y". Index 39 is sedation, sent empty.
  // The first save stored "Y" for sedation and rapidurease, so the "N" read below proves that an
  // empty flag overwrites the old answer.
  flexi[7] = QStringLiteral("y");
  flexi[39] = QString();
  d.conn().call(kSave, flexi);
  r = d.read(QStringLiteral("R-C"));
  EXPECT_EQ(r->text(QStringLiteral("rapidurease")), "N");
  EXPECT_EQ(r->text(QStringLiteral("sedation")), "N");
  EXPECT_EQ(r->text(QStringLiteral("Biopsy")), "Y");
}

TEST(EditionSaves, AnEmptyOrUnknownRequestIsRefusedInEveryEdition) {
  EditionDesk d;
  for (const EditionCase& e : editions()) {
    for (const QString& request : {QString(), QStringLiteral("  "), QStringLiteral("NO-SUCH")}) {
      SCOPED_TRACE(QString(e.name + QStringLiteral(" / [") + request + QLatin1Char(']')).toStdString());
      EXPECT_THROW(d.conn().call(kSave, argumentsOf(e, request)), sql::SqlError);
    }
  }
  // None of the twelve refused calls may leave a row behind, nor an open transaction on the
  // connection they share.
  EXPECT_FALSE(d.row(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoResult")));
  EXPECT_EQ(d.conn().transactionDepth(), 0);
}

TEST(EditionSaves, AVerifiedResultRefusesEveryLaterSaveAndStaysAsSigned) {
  EditionDesk d;
  for (const int edition : {0, 1}) {
    // The case is copied because editions() returns a temporary vector. A reference from at()
    // would dangle after this statement.
    const EditionCase e = editions().at(edition);
    SCOPED_TRACE(e.name.toStdString());
    d.db.exec(QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoResult"));
    // Only the first two editions send a verifier, and at different places: index 32 for Joral,
    // index 1 for VBNX. Emptying that one value is what makes a save a draft.
    const int verifierAt = int(e.columns.indexOf(QStringLiteral("Verifier")));
    sql::Params draft = argumentsOf(e, QStringLiteral("R-B"));
    draft[verifierAt] = QString();
    d.conn().call(kSave, draft);
    EXPECT_FALSE(d.read(QStringLiteral("R-B"))->dateTime(QStringLiteral("VerifyDate")).isValid());
    d.conn().call(kSave, draft);  // a draft saved again stays a draft

    sql::Params verify = argumentsOf(e, QStringLiteral("R-B"));
    verify[3] = QStringLiteral("as verified");
    d.conn().call(kSave, verify);
    const auto signedRow = d.result(QStringLiteral("R-B"));
    EXPECT_TRUE(signedRow->dateTime(QStringLiteral("VerifyDate")).isValid());
    EXPECT_EQ(signedRow->text(QStringLiteral("Verifier")), "1001");

    draft[3] = QStringLiteral("a late draft");
    EXPECT_THROW(d.conn().call(kSave, draft), sql::SqlError);
    // The second verification names a verifier as well, so the refusal must depend on the stored
    // row and not on what the new call sends. Index 3 is Medications, checked below together with
    // both dates.
    sql::Params again = verify;
    again[3] = QStringLiteral("verified twice");
    EXPECT_THROW(d.conn().call(kSave, again), sql::SqlError);
    const auto after = d.result(QStringLiteral("R-B"));
    EXPECT_EQ(after->text(QStringLiteral("Medications")), "as verified");
    EXPECT_EQ(after->dateTime(QStringLiteral("VerifyDate")), signedRow->dateTime(QStringLiteral("VerifyDate")));
    EXPECT_EQ(after->value(QStringLiteral("SaveDate")), signedRow->value(QStringLiteral("SaveDate")));
  }
}

TEST(EditionSaves, ADraftFromAnotherWorkstationCannotUndoAVerification) {
  EditionDesk d;
  const EditionCase joral = editions().at(0);
  sql::Params draft = argumentsOf(joral, QStringLiteral("R-A"));
  draft[32] = QString();
  d.conn().call(kSave, draft);

  // Workstation B verifies; its transaction is still open when workstation A,
  // whose form still shows the draft, saves it again.
  auto b = d.db.openAnother();
  sql::Params verify = argumentsOf(joral, QStringLiteral("R-A"));
  verify[3] = QStringLiteral("signed text");
  // Stays empty when workstation A is refused for the right reason. The thread writes it and the
  // test reads it only after join, so it needs no lock.
  std::string failure;
  testsupport::LockWaitWatch watch;
  {
    sql::Transaction held(*b);
    b->call(kSave, verify);
    std::thread a([&] {
      try {
        auto ws = d.db.openAnother();
        const auto watching = watch.watching(*ws);
        sql::Params late = draft;
        late[3] = QStringLiteral("late draft");
        ws->call(kSave, late);
        failure = "the late draft was saved";
      } catch (const sql::SqlError& e) {
        // Only a refusal that speaks of "verified" counts. Another SQL error, such as a lock
        // timeout, would also keep the draft out but would prove nothing about the rule, so its
        // text is kept as the failure.
        if (!QString(e.what()).contains(QLatin1String("verified"))) failure = e.what();
      }
    });
    // The wait must be seen before the commit, or A might simply have arrived late and met a
    // finished verification. It is an EXPECT because an ASSERT would leave the function with the
    // thread still joinable, which terminates the program.
    EXPECT_TRUE(watch.seenWaiting(*b)) << "workstation A never waited for B's verification";
    // The commit must come before the join: A waits for B's transaction, so joining first would
    // hang both.
    held.commit();
    a.join();
  }
  EXPECT_EQ(failure, "");
  const auto r = d.result(QStringLiteral("R-A"));
  EXPECT_EQ(r->text(QStringLiteral("Medications")), "signed text");
  EXPECT_EQ(r->text(QStringLiteral("Verifier")), "1001");
  EXPECT_TRUE(r->dateTime(QStringLiteral("VerifyDate")).isValid());

  // And once committed, a draft from either workstation is refused alike.
  draft[3] = QStringLiteral("later still");
  EXPECT_THROW(d.conn().call(kSave, draft), sql::SqlError);
  EXPECT_EQ(d.result(QStringLiteral("R-A"))->text(QStringLiteral("Medications")), "signed text");
}
