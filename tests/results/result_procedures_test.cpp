// The result procedures of the server: every save layout stored and read
// back, the photos kept, verifiers and names, and what is refused.
#include "resultfixture.h"

#include "platform/sql/save.h"
#include "server/procedures/result_layouts.h"

using namespace resulttest;

namespace {

// The 28 values of the colonoscopy save, each distinct.
sql::Params colonoscopyValues(const QString& request) {
  sql::Params v;
  v << request << QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9));
  // The number in each text counts from one, so "text 3" sits at index 2 and "text 20" at index
  // 19. Tests that change a value by index rely on this.
  for (int i = 3; i <= 20; ++i) v << QStringLiteral("text %1").arg(i);
  // These fill indexes 20 to 27: three doctor IDs, an empty value, the user 1001, a technician
  // with spaces around the name, then Y and N. The tests below address 20 as the colonoscopist and
  // 26 as Biopsy, so a value added or dropped earlier in the list shifts them.
  v << QStringLiteral("D01") << QStringLiteral("D02") << QStringLiteral("D01") << QString() << QStringLiteral("1001")
    << QStringLiteral("  tech  ") << QStringLiteral("Y") << QStringLiteral("N");
  return v;
}

}  // namespace

TEST(ResultProcedures, EachLayoutStoresItsValuesUnderTheColumnsTheFormsReadBack) {
  ResultDesk d;
  // One way of saving: the procedure called, the layout that says which column each of its values
  // goes to, and the procedure a form reads the result back with.
  struct Layout {
    const char* procedure;
    const server::ResultLayout& layout;
    const char* read;
  };
  // The first two entries call the same procedure with the values of different layouts. The
  // request is R-A in every pass, so the form type of its exam cannot be what tells them apart.
  const Layout layouts[] = {
      {"Clinical_Area..sp_Save_Endo_Result", server::colonoscopyLayout(), "CLINICAL_AREA..sp_Endo_Result"},
      {"Clinical_Area..sp_Save_Endo_Result", server::ercpLayout(), "CLINICAL_AREA..sp_Endo_Result"},
      {"Clinical_Area..sp_Save_Endo_Result_UpperGastro", server::upperGastroLayout(), "CLINICAL_AREA..sp_Endo_Result"},
      {"Clinical_Area..sp_Save_Endo_Result_Sigmoidoscopy", server::sigmoidoscopyLayout(), "CLINICAL_AREA..sp_Endo_Result"},
      {"CLINICAL_AREA..sp_Endo_SaveColonResult", server::gastroLayout(), "CLINICAL_AREA..sp_Endo_PrintResult"},
      {"CLINICAL_AREA..spEndo_SaveResult", server::upperGiLayout(), "CLINICAL_AREA..sp_Endo_Result"},
      {"CLINICAL_AREA..sp_Endo_SaveBroncho", server::bronchoLayout(), "CLINICAL_AREA..sp_Endo_PrintResult"}};
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.procedure);
    // Each pass starts without a result row; otherwise a column filled by an earlier layout could
    // pass for one stored by this one.
    d.db.exec(QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoResult"));
    sql::Params values;
    for (int i = 0; i < int(l.layout.size()); ++i) {
      const server::ResultSlot& s = l.layout[i];
      // The key comes first, then a value fitting each slot's kind. Plain slots get their own
      // position, so index 4 carries "value 5" and a value stored under a neighbour's column is
      // noticed. The date goes in as text and has to come back as 14:05:09 on 2 March 2026.
      values << (i == 0                                 ? QVariant(QStringLiteral("R-A"))
                 : s.kind == server::SlotKind::DateTime ? QVariant(QStringLiteral("3/2/2026 2:05:09 PM"))
                 : s.kind == server::SlotKind::Doctor   ? QVariant(QStringLiteral("D01"))
                 : s.kind == server::SlotKind::YesNo    ? QVariant(QStringLiteral("Y"))
                                                        : QVariant(QStringLiteral("value %1").arg(i + 1)));
    }
    d.conn().call(QString::fromLatin1(l.procedure), values);
    const auto saved = d.result(QStringLiteral("R-A"));
    ASSERT_TRUE(saved);
    // Starts at 1 because slot 0 is the request number, which already found the row. The trace
    // counts from one, like the numbers inside the values.
    for (int i = 1; i < int(l.layout.size()); ++i) {
      const server::ResultSlot& s = l.layout[i];
      SCOPED_TRACE(i + 1);
      switch (s.kind) {
        case server::SlotKind::Text: EXPECT_EQ(saved->text(s.column), QStringLiteral("value %1").arg(i + 1)); break;
        case server::SlotKind::User: EXPECT_EQ(saved->text(s.column), QStringLiteral("value %1").arg(i + 1)); break;
        case server::SlotKind::DateTime: EXPECT_EQ(saved->dateTime(s.column), QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9))); break;
        // Only the ID is sent; the name beside it must have been looked up. D01 is RIZAL, JOSE,
        // PROTACIO in the fixture's doctor table and is stored as DR. JOSE PROTACIO RIZAL.
        case server::SlotKind::Doctor:
          EXPECT_EQ(saved->text(s.column), "D01");
          EXPECT_EQ(saved->text(s.nameColumn), "DR. JOSE PROTACIO RIZAL");
          break;
        case server::SlotKind::YesNo: EXPECT_EQ(saved->text(s.column), "Y"); break;
        default: break;
      }
    }
    EXPECT_EQ(d.conn().call(QString::fromLatin1(l.read), {QStringLiteral("R-A")}).size(), 1u);
    EXPECT_EQ(d.row(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = 'R-A'"))
                  ->text(QStringLiteral("RequestStatus")),
              "W");
  }
}

TEST(ResultProcedures, ASecondSaveReplacesTheRowAndKeepsPhotosAndOtherForms) {
  ResultDesk d;
  d.conn().call(QStringLiteral("Clinical_Area..sp_Save_Endo_Result"), colonoscopyValues(QStringLiteral("R-D")));
  // Puts values into columns that the colonoscopy save does not send, so the second save shows
  // whether it updates the row or writes a fresh one that would lose them. The length of 10 counts
  // the leading byte and the nine characters after it.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET Photo = ?, PhotoStat1 = 'X', Casenum = 'KEEP' WHERE RequestNum = 'R-D'"),
            {QByteArray("\x89PNG-bytes", 10)});
  sql::Params again = colonoscopyValues(QStringLiteral("R-D"));
  again[2] = QStringLiteral("changed");
  again[20] = QString();  // no colonoscopist any more
  // Neither Y nor N: Biopsy held Y after the first save and is expected to read N after this one.
  again[26] = QStringLiteral("x");
  d.conn().call(QStringLiteral("Clinical_Area..sp_Save_Endo_Result"), again);
  const auto r = d.result(QStringLiteral("R-D"));
  EXPECT_EQ(r->text(QStringLiteral("Medications")), "changed");
  EXPECT_EQ(r->text(QStringLiteral("colonoscopistID")), "");
  EXPECT_EQ(r->text(QStringLiteral("colonoscopist")), "");
  EXPECT_EQ(r->text(QStringLiteral("Biopsy")), "N");
  EXPECT_EQ(r->text(QStringLiteral("TECH")), "  tech  ");
  EXPECT_EQ(r->value(QStringLiteral("Photo")).toByteArray(), QByteArray("\x89PNG-bytes", 10));
  EXPECT_EQ(r->text(QStringLiteral("Casenum")), "KEEP");
  EXPECT_EQ(d.row(QStringLiteral("SELECT COUNT(*) AS n FROM CLINICAL_AREA..tbEndoResult"))->integer(QStringLiteral("n")), 1);
  // What the forms read back leaves the Photo column out altogether, although the stored row still
  // has its bytes, as checked above.
  const sql::Rows read = d.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_Result"), {QStringLiteral("R-D")});
  EXPECT_FALSE(read.front().has(QStringLiteral("Photo")));
}

TEST(ResultProcedures, VerifierSetsVerifyDateAndAnEmptyOneLeavesADraft) {
  ResultDesk d;
  // A layout made up for this test: a key, one text and a verifier. It goes to saveResultRow
  // directly, so no procedure of its own is needed.
  const server::ResultLayout verified{{server::SlotKind::Key, {}, {}},
                                      {server::SlotKind::Text, QStringLiteral("Findings"), {}},
                                      {server::SlotKind::Verifier, QStringLiteral("Verifier"), {}}};
  const auto save = [&](const sql::Params& values) {
    sql::runSave(d.conn(), [&](sql::Save& s) { server::saveResultRow(s, QStringLiteral("test"), verified, values); });
  };
  // The order matters: the draft is saved first and has no VerifyDate, so the date found after the
  // second save can only have come from naming the verifier.
  save({QStringLiteral("R-A"), QStringLiteral("x"), QString()});
  EXPECT_FALSE(d.result(QStringLiteral("R-A"))->dateTime(QStringLiteral("VerifyDate")).isValid());
  save({QStringLiteral("R-A"), QStringLiteral("x"), QStringLiteral("1001")});
  EXPECT_TRUE(d.result(QStringLiteral("R-A"))->dateTime(QStringLiteral("VerifyDate")).isValid());
  EXPECT_EQ(d.result(QStringLiteral("R-A"))->text(QStringLiteral("Verifier")), "1001");
}

TEST(ResultProcedures, EmptyUnknownOrMiscountedSavesAreRefusedAndStoreNothing) {
  ResultDesk d;
  // No request, only blanks, and a number that no request has: both save procedures must refuse
  // all three.
  for (const QString& request : {QString(), QStringLiteral("   "), QStringLiteral("NO-SUCH")}) {
    SCOPED_TRACE(request.toStdString());
    EXPECT_THROW(d.conn().call(QStringLiteral("Clinical_Area..sp_Save_Endo_Result"), colonoscopyValues(request)), sql::SqlError);
    // With parentheses this is a list of twelve values, each the request; with braces it would be
    // a list of just two.
    EXPECT_THROW(d.conn().call(QStringLiteral("CLINICAL_AREA..spEndo_SaveResult"), sql::Params(12, request)), sql::SqlError);
  }
  // A request revoked while its form was open stays revoked.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RequestStatus = 'R' WHERE RequestNum = 'R-C'"));
  EXPECT_THROW(d.conn().call(QStringLiteral("Clinical_Area..sp_Save_Endo_Result"), colonoscopyValues(QStringLiteral("R-C"))),
               sql::SqlError);
  EXPECT_EQ(d.row(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = 'R-C'"))
                ->text(QStringLiteral("RequestStatus")),
            "R");
  // 27 values where the layout has 28. R-D is a request that can be saved, so only the count can
  // be the reason for refusal.
  sql::Params short27 = colonoscopyValues(QStringLiteral("R-D"));
  short27.removeLast();
  EXPECT_THROW(d.conn().call(QStringLiteral("Clinical_Area..sp_Save_Endo_Result"), short27), sql::SqlError);
  // Checked once for all the refusals above: the table is still empty. The depth of 0 below shows
  // that none of them left a transaction open on the connection they share.
  EXPECT_FALSE(d.row(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoResult")));
  EXPECT_EQ(d.conn().transactionDepth(), 0);
}

TEST(ResultProcedures, SelectionListsFindPatientsByNameOrNumberAndTheirRequests) {
  ResultDesk d;
  struct Case {
    const char* text;
    const char* hosp;
  };
  // The texts cover the start of a last name with its apostrophe, last and first name in lower
  // case with the first name cut short, the hospital number, the admission number 3001, and the
  // walk-in by name and by number.
  for (const Case& c : {Case{"O'H", "H300"}, Case{"o'hara, lin", "H300"}, Case{"H300", "H300"}, Case{"3001", "H300"}, Case{"LIM", "T0001"},
                        Case{"T0001", "T0001"}}) {
    SCOPED_TRACE(c.text);
    const sql::Rows rows = d.conn().call(QStringLiteral("sp_Endo_ResultMaster"), {QString::fromLatin1(c.text)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().text(QStringLiteral("HospNum")), QString::fromLatin1(c.hosp));
  }
  EXPECT_TRUE(d.conn().call(QStringLiteral("sp_Endo_ResultMaster"), {QStringLiteral("ZZZ")}).empty());
  // H300 has the eight requests R-A to R-H; R-W belongs to the walk-in and must not be counted.
  EXPECT_EQ(d.conn().call(QStringLiteral("sp_endo_GetResult"), {QStringLiteral("H300")}).size(), 8u);
  EXPECT_EQ(
      d.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetFormType"), {QStringLiteral("R-G")}).front().text(QStringLiteral("FormType")),
      "G");
  EXPECT_TRUE(d.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetFormType"), {QString()}).empty());
  const sql::Rows name = d.conn().call(QStringLiteral("PATIENT_DATA.dbo.fn_GetPatientName"), {QStringLiteral("H300")});
  EXPECT_EQ(name.front().text(QStringLiteral("PatientName")), "O'HARA, LINDA M");
}

TEST(ResultProcedures, PatientInfoOfAnAdmissionAndOfAWalkIn) {
  ResultDesk d;
  const sql::Record r = d.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetPatientInfo"), {QStringLiteral("R-D")}).front();
  EXPECT_EQ(r.text(QStringLiteral("LastName")), "O'HARA");
  // The dates come back as text, month first: the admission of 1 March 2026 reads 03/01/2026. The
  // company is reached through the admission's account ACC1, and the address joins the street and
  // the town.
  EXPECT_EQ(r.text(QStringLiteral("AdmDate")), "03/01/2026");
  EXPECT_EQ(r.text(QStringLiteral("BirthDate")), "01/15/1970");
  EXPECT_EQ(r.text(QStringLiteral("Company")), "PACIFIC SHIPPING CORP.");
  EXPECT_EQ(r.text(QStringLiteral("DoctorName")), "DR. JOSE PROTACIO RIZAL");
  EXPECT_EQ(r.text(QStringLiteral("Address")), "7 Acacia Lane, Makati");
  EXPECT_EQ(r.text(QStringLiteral("Exam")), "EXAM D");
  EXPECT_EQ(r.text(QStringLiteral("ItemID")), "X-D");
  EXPECT_EQ(r.text(QStringLiteral("Nationality")), "FILIPINO");
  // The walk-in has no admission row and no birth date, so the age must be the 48 stored with the
  // patient and cannot be worked out from a date.
  const sql::Record w = d.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetPatientInfo"), {QStringLiteral("R-W")}).front();
  EXPECT_EQ(w.text(QStringLiteral("LastName")), "LIM");
  EXPECT_EQ(w.text(QStringLiteral("Age")), "48");
  EXPECT_TRUE(w.isNull(QStringLiteral("BirthDate")));
  EXPECT_TRUE(w.isNull(QStringLiteral("AdmDate")));
  EXPECT_TRUE(w.isNull(QStringLiteral("Nationality")));  // walk-ins are registered without one
  // An unknown request gives no rows at all, not one row of NULLs, so a caller has to check for an
  // empty answer before taking front().
  EXPECT_TRUE(d.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetPatientInfo"), {QStringLiteral("NONE")}).empty());
}
