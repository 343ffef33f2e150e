// The procedures a request screen loads from, on the backend under test: the
// ward requests and their lines, patient headers, cash lines, daily charges,
// packages and markups.
#include "server/registry.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// Each test fills the ward, patient, cash or package tables by hand, runs the loading procedure
// through db.call and compares the rows with what a screen would show. The helper here turns a
// record into text column by column, with money in its four-decimal form, so that a whole row can
// be compared as one list. The ward tests build on two other helpers: patients() has to run first,
// because wardLine() writes the hospital numbers that it creates. Many expectations go by column
// position, so the order of columns is part of what is tested. Some tests also run posting
// procedures to check that charged or revoked lines stop appearing.
QStringList cells(const sql::Record& r) {
  QStringList out;
  for (int i = 0; i < r.count(); ++i) {
    const QVariant v = r.value(i);
    out << (v.metaType() == QMetaType::fromType<vb::Money>() ? v.value<vb::Money>().toString() : r.text(r.name(i)));
  }
  return out;
}

// Sets up one in-patient in room 301 on an HMO account and one out-patient on a company account.
// Gaps are left on purpose for the tests: the out-patient has no middle name, DR002 has no doctor
// record, and section EY has no stock location while PH has one.
void patients(TestDb& db) {
  db.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES"
                     " ('000101', 'DELA CRUZ', 'JUAN', 'SANTOS'), ('000102', 'REYES', 'MARIA', '')"));
  db.exec(QStringLiteral(
      "INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, RoomID) VALUES ('2600001', '000101', 'HMO1', '301')"));
  db.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DoctorID) VALUES"
                     " ('2600101B', '000102', 'CORP', '2026-03-05 08:30:00', 'DR002')"));
  db.exec(QStringLiteral(
      "INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, HMO) VALUES ('HMO1', 'MEDICARD', 'Y'), ('CORP', 'SHIPPING', 'N')"));
  db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('DR001', 'AQUINO', 'BENIGNO')"));
  db.exec(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, InvCode) VALUES"
                     " ('EY', 'ENDOSCOPY', NULL, NULL), ('PH', 'PHARMACY', 'PH01', 'PH')"));
}

// A ward's request line, written into both its communication file and its
// log book as the wards do.
void wardLine(TestDb& db, const QString& idNum, const QString& type, const QString& revenue, const QString& item, const QString& requestNum,
              const QDateTime& when, const QVariant& status = QVariant(), const QString& highlight = QString()) {
  // The patient class picks the hospital number, so the stay passed in should belong to the same
  // patient: 2600001 with "I", 2600101B with "O".
  const QString hosp = type == QLatin1String("I") ? QStringLiteral("000101") : QStringLiteral("000102");
  // Price 100 times quantity 2 gives the amount of 200. Price, remarks, doctor and highlight go
  // only into this file; the log book insert below has none of them.
  db.exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, Description,"
                         " Price, Quantity, Amount, RequestNum, RequestBy, RequestDate, Remarks, DoctorID, RecordStatus, Highlight)"
                         " VALUES (?, ?, ?, ?, ?, ?, 100, 2, 200, ?, 'NURSE JOY', ?, 'NPO SINCE MIDNIGHT', 'DR001', ?, ?)"),
          {idNum, hosp, type, revenue, item, QString(item + QStringLiteral(" DESC")), requestNum, when, status, highlight});
  db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                     " Amount, RequestNum, RequestBy, RequestDate, RecordStatus) VALUES (?, ?, ?, ?, ?, ?, 2, 200, ?, 'NURSE JOY', ?, ?)"),
      {idNum, hosp, type, revenue, item, QString(item + QStringLiteral(" DESC")), requestNum, when, status});
}

}  // namespace

// Writes requests that are pending, taken, or meant for another section, and expects three rows:
// N-1, N-2 and N-5.
TEST(WardRequests, TheListHasOneRowPerPendingRequestInItsFourteenColumnsAndThePendingCountAgrees) {
  TestDb db;
  patients(db);
  const QDateTime t(QDate(2026, 3, 5), QTime(9, 0));
  wardLine(db, "2600001", "I", "EY", "EY002", "N-1", t);
  wardLine(db, "2600001", "I", "PH", "PH0001", "N-1", t, "", "Y");  // a supply asked with the exam, STAT
  // The times are a minute apart, so the order of the rows can be checked by request.
  wardLine(db, "2600101B", "O", "EY", "EY001", "N-2", t.addSecs(60));
  wardLine(db, "2600001", "I", "EY", "EY003", "N-3", t.addSecs(120), "X");  // already taken
  wardLine(db, "2600001", "I", "LB", "LB001", "N-4", t.addSecs(180));       // the laboratory's
  // An older ward program writes only the log book.
  db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Amount,"
                         " RequestNum, RequestBy, RequestDate, RecordStatus) VALUES ('000101', '2600001', 'I', 'EY', 'EY004', 'BRONCHO',"
                         " 500, 'N-5', 'NURSE AMY', ?, NULL)"),
          {t.addSecs(240)});
  // Marks one request as printed, so that the flag can be seen on its row and not on the first.
  db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET Printed = 'P' WHERE RequestNum = 'N-2'"));

  const auto list = db.call("CLINICAL_AREA..sp_EndoCommunication");
  // N-1 has two lines but gives one row. N-3 is already taken and N-4 has only a laboratory line,
  // so neither is listed.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].count(), 14);
  // The descriptions of both lines are joined in one cell, the pharmacy line included although it
  // is not of this section.
  EXPECT_EQ(cells(list[0]).mid(0, 5), (QStringList{"2600001", "DELA CRUZ, JUAN SANTOS", "000101", "301", "EY002 DESC, PH0001 DESC"}));
  EXPECT_EQ(list[0].dateTime(QStringLiteral("RequestDate")), t);
  // Skips the date at index 5, which is compared as a date above. The closing "Y" comes from the
  // pharmacy line alone: one highlighted line is enough to mark the whole request.
  EXPECT_EQ(cells(list[0]).mid(6), (QStringList{"NPO SINCE MIDNIGHT", "NURSE JOY", "I", "DR001", "N-1", "AQUINO, BENIGNO", "", "Y"}));
  // An out-patient has no room and shows OPD instead. With an empty middle name, no space is left
  // at the end of the name.
  EXPECT_EQ(cells(list[1]).mid(0, 5), (QStringList{"2600101B", "REYES, MARIA", "000102", "OPD", "EY001 DESC"}));
  EXPECT_EQ(list[1].value(8).toString(), QStringLiteral("O"));
  EXPECT_EQ(list[1].value(12).toString(), QStringLiteral("P"));
  EXPECT_EQ(list[1].value(13).toString(), QString());
  // N-5 exists only in the log book and is still listed, after the others by its time.
  EXPECT_EQ(list[2].value(10).toString(), QStringLiteral("N-5"));
  EXPECT_EQ(list[2].value(7).toString(), QStringLiteral("NURSE AMY"));
  // Counts requests and not lines: N-1 counts once, so the total is 3, the same as the rows of the
  // list.
  EXPECT_EQ(db.call("CLINICAL_AREA..sp_EndoCheckPending").front().integer(QStringLiteral("TotalPending")), 3);
}

// Each row shows its own patient's name and room and its own doctor, however
// many requests wait (more than one statement's worth of keys), whichever
// patients share a stay or a doctor, and nothing where the patient or doctor
// is unknown.
TEST(WardRequests, EachRowShowsItsOwnPatientRoomAndDoctorHoweverManyWait) {
  TestDb db;
  constexpr int kRequests = 70;
  const QDateTime t(QDate(2026, 3, 5), QTime(9, 0));
  for (int i = 0; i < kRequests; ++i) {
    // Hospital numbers are unique, but two requests in a row share a stay: 6 and 7 both have S003.
    const QString hosp = QStringLiteral("H%1").arg(i, 3, 10, QLatin1Char('0')), stay = QStringLiteral("S%1").arg(i / 2, 3, 10, QLatin1Char('0'));
    // Every seventh patient, starting with 3, gets no master record, and the name must then be
    // empty.
    if (i % 7 != 3)
      db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, 'ANA')"),
              {hosp, QStringLiteral("LAST%1").arg(i)});
    // Only the even request of each pair writes the stay, so the odd one has to find its room by
    // the stay number and not by its own hospital number.
    if (i % 2 == 0)
      db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES (?, ?, ?)"),
              {stay, hosp, QStringLiteral("R%1").arg(i / 2)});
    // Doctors exist for 0 to 39, while requests refer to 0 to 49. Requests 40 to 49 therefore name
    // an unknown doctor, and 50 to 69 use the first twenty again.
    if (i < 40)
      db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES (?, ?, 'DOC')"),
              {QStringLiteral("D%1").arg(i), QStringLiteral("DR%1").arg(i)});
    // The time grows with i, so row i of the list should be request i.
    db.exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                           " Description, RequestNum, RequestDate, DoctorID) VALUES (?, ?, 'I', 'EY', 'EY', 'EY001', 'EXAM', ?, ?, ?)"),
            {stay, hosp, QStringLiteral("N-%1").arg(i), t.addSecs(60 * i), QStringLiteral("D%1").arg(i % 50)});
  }
  const auto list = db.call("CLINICAL_AREA..sp_EndoCommunication");
  ASSERT_EQ(list.size(), size_t(kRequests));
  // Take request 52: the hospital number is H052, 52 % 7 is 3 so the name is empty, 52 / 2 gives
  // room R26, and 52 % 50 is 2, which gives doctor "DR2, DOC".
  for (int i = 0; i < kRequests; ++i) {
    SCOPED_TRACE(i);
    const sql::Record& r = list[size_t(i)];
    EXPECT_EQ(r.text(QStringLiteral("HospNum")), QStringLiteral("H%1").arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(r.text(QStringLiteral("PatientName")), i % 7 == 3 ? QString() : QStringLiteral("LAST%1, ANA").arg(i));
    EXPECT_EQ(r.text(QStringLiteral("RoomID")), QStringLiteral("R%1").arg(i / 2));
    EXPECT_EQ(r.text(QStringLiteral("DoctorName")), i % 50 < 40 ? QStringLiteral("DR%1, DOC").arg(i % 50) : QString());
  }
}

// Loads the lines of an in-patient and an out-patient through their separate procedures and checks
// names, order and content of the columns.
TEST(WardRequests, TheLinesLoadInGridOrderForThePatientKindWithTheStockLocationOfOtherSections) {
  TestDb db;
  patients(db);
  const QDateTime t(QDate(2026, 3, 5), QTime(9, 0));
  // The highlight "Y" is what makes this line STAT; the next one has none and loads as ROUTINE.
  wardLine(db, "2600001", "I", "EY", "EY002", "N-1", t, "", "Y");
  wardLine(db, "2600001", "I", "PH", "PH0001", "N-1", t);
  wardLine(db, "2600101B", "O", "EY", "EY001", "N-2", t);
  const auto in = db.call("CLINICAL_AREA..sp_Endo_commsearchexam", {"2600001"});
  ASSERT_EQ(in.size(), 2u);
  // Collects the column names in order, as they are compared with case. Reading a value by name
  // ignores case, which is why "ItemID" works further down.
  QStringList names;
  for (int i = 0; i < in[0].count(); ++i) names << in[0].name(i);
  EXPECT_EQ(names, (QStringList{"revenueid", "itemid", "description", "type", "price", "quantity", "amount", "requestnum", "adjustable",
                                "stockflag", "locationid", "inventorycode"}));
  // Section EY has no location or inventory code on record, so the last two cells are empty. The
  // pharmacy line below takes PH01 and PH from its revenue code.
  EXPECT_EQ(cells(in[0]), (QStringList{"EY", "EY002", "EY002 DESC", "STAT", "100.0000", "2", "200.0000", "N-1", "N", "N", "", ""}));
  EXPECT_EQ(cells(in[1]),
            (QStringList{"PH", "PH0001", "PH0001 DESC", "ROUTINE", "100.0000", "2", "200.0000", "N-1", "N", "N", "PH01", "PH"}));
  // The in-patient procedure finds nothing for an out-patient's stay, although that stay has a
  // pending line.
  EXPECT_TRUE(db.call("CLINICAL_AREA..sp_Endo_commsearchexam", {"2600101B"}).empty());
  const auto out = db.call("CLINICAL_AREA..sp_Endo_commsearchexam_out", {"2600101B"});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text(QStringLiteral("ItemID")), QStringLiteral("EY001"));
}

// Works on two requests of one stay: printing goes by the stay and touches both, revoking goes by
// the request and must leave the other alone.
TEST(WardRequests, PrintingMarksAndRevokingTakesTheRequestOffBothFiles) {
  TestDb db;
  patients(db);
  const QDateTime t(QDate(2026, 3, 5), QTime(9, 0));
  wardLine(db, "2600001", "I", "EY", "EY002", "N-1", t);
  wardLine(db, "2600001", "I", "PH", "PH0001", "N-1", t);
  wardLine(db, "2600001", "I", "EY", "EY003", "N-2", t.addSecs(60));
  db.call("CLINICAL_AREA..sp_PulmoSavePrinted", {"2600001"});
  // Index 12 is the printed flag. Only the stay was given, so N-1 and N-2 should both show it.
  for (const auto& r : db.call("CLINICAL_AREA..sp_EndoCommunication")) EXPECT_EQ(r.value(12).toString(), QStringLiteral("P"));

  // Takes the doctor, the stay and the request number.
  db.call("CLINICAL_AREA..spEndo_RevokeNurseRequest", {"DR001", "2600001", "N-1"});
  const auto list = db.call("CLINICAL_AREA..sp_EndoCommunication");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].value(10).toString(), QStringLiteral("N-2"));
  // Both lines of N-1 are revoked, the pharmacy one as well as the exam.
  EXPECT_EQ(db.conn()
                .first(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..tbNurseLogBook WHERE RequestNum = 'N-1' AND RecordStatus = 'R'"))
                ->integer(QStringLiteral("n")),
            2);
  // Has no condition on the request, so a total of 2 also shows that the line of N-2 was not
  // revoked with the others.
  EXPECT_EQ(db.conn()
                .first(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..tbNurseCommunicationFile WHERE RecordStatus = 'R'"))
                ->integer(QStringLiteral("n")),
            2);
  EXPECT_EQ(db.call("CLINICAL_AREA..sp_EndoCheckPending").front().integer(QStringLiteral("TotalPending")), 1);
  // Revoked stays revoked: the request never comes back to the list, to the
  // request screen's lines or to a posting's check.
  EXPECT_EQ(db.call("CLINICAL_AREA..sp_Endo_commsearchexam", {"2600001"}).size(), 1u);
  // The two checks take the same values in a different order, section and item before the stay
  // here and after it in the next.
  EXPECT_TRUE(db.call("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile", {"0", "I", "EY", "EY002", "2600001", "N-1"}).empty());
  EXPECT_TRUE(db.call("CLINICAL_AREA..spGlobal_CheckNurseLogBook", {"0", "I", "2600001", "EY", "EY002", "N-1"}).empty());
  // Lines another screen revoked or shows as revoked are not pending either.
  wardLine(db, "2600001", "I", "EY", "EY004", "N-3", t.addSecs(120), "R");
  // Status "C" is kept off the count just like "R", so only N-2 is still pending.
  wardLine(db, "2600001", "I", "EY", "EY005", "N-4", t.addSecs(180), "C");
  EXPECT_EQ(db.call("CLINICAL_AREA..sp_EndoCheckPending").front().integer(QStringLiteral("TotalPending")), 1);
}

// Covers three lookups: an out-patient's visit, a cash patient, and the account's HMO flag.
TEST(PatientHeaders, AnswerTheVisitTheWalkInAndWhetherTheAccountIsAnHmo) {
  TestDb db;
  patients(db);
  // There is no birth date, only an age kept as text, which gives the lookup nothing to work an
  // age out from.
  db.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Age)"
                     " VALUES ('T121', 'LIM', 'ANTONIO', 'SY', 'M', NULL, '48')"));
  // The stay is stored as 2600101B; the lower-case letter must find it all the same.
  const auto visit = db.call("CLINICAL_AREA..sp_Endo_searchoutpatient", {"2600101b"});
  ASSERT_EQ(visit.size(), 1u);
  EXPECT_EQ(visit[0].text(QStringLiteral("HospNum")), QStringLiteral("000102"));
  EXPECT_EQ(visit[0].text(QStringLiteral("doctorid1")), QStringLiteral("DR002"));
  EXPECT_EQ(visit[0].text(QStringLiteral("AccountNum")), QStringLiteral("CORP"));
  EXPECT_EQ(visit[0].text(QStringLiteral("Company")), QStringLiteral("SHIPPING"));
  EXPECT_EQ(visit[0].dateTime(QStringLiteral("AdmDate")), QDateTime(QDate(2026, 3, 5), QTime(8, 30)));
  // Two other procedure names must answer the same visit.
  EXPECT_EQ(db.call("CLINICAL_AREA..spNuclearsearchoutpatient", {"2600101B"}).size(), 1u);
  EXPECT_EQ(db.call("CLINICAL_AREA..sp_pulmosearchoutpatient", {"2600101B"}).size(), 1u);
  // The stay exists, but as an in-patient, so the out-patient lookup gives no row.
  EXPECT_TRUE(db.call("CLINICAL_AREA..sp_pulmosearchoutpatient", {"2600001"}).empty());
  EXPECT_TRUE(db.call("CLINICAL_AREA..sp_Endo_searchoutpatient", {"NOPE"}).empty());

  const auto walkIn = db.call("CLINICAL_AREA..spNuclearsearchcashpatient", {"T121"});
  ASSERT_EQ(walkIn.size(), 1u);
  EXPECT_EQ(walkIn[0].text(QStringLiteral("LastName")), QStringLiteral("LIM"));
  // Without a birth date the stored age is given as it stands.
  EXPECT_EQ(walkIn[0].text(QStringLiteral("Age")), QStringLiteral("48"));
  const QDate today = db.conn().serverNow().date();
  // Sets the thirtieth birthday to tomorrow: if today were 9 March 2026, the birth date would be
  // 10 March 1996. The age must then be 29, which shows that birthdays are counted in full and
  // that the birth date takes precedence over the stored 48. The server's date is used so that
  // both sides agree on today.
  db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbCashPatient SET BirthDate = ?"), {today.addYears(-30).addDays(1)});
  EXPECT_EQ(db.call("CLINICAL_AREA..spNuclearsearchcashpatient", {"T121"})[0].text(QStringLiteral("Age")), QStringLiteral("29"));

  // The answer follows from the stay's account, whose company record has HMO set to Y.
  EXPECT_EQ(db.call("CLINICAL_AREA..fn_IsHMO", {"2600001"})[0].text(QStringLiteral("IsHmo")), QStringLiteral("Y"));
  const auto notHmo = db.call("CLINICAL_AREA..fn_IsHMO", {"2600101B"});
  // An account that is not an HMO still gives one row, with a null in it, so callers must test the
  // value and not the number of rows.
  ASSERT_EQ(notHmo.size(), 1u);
  EXPECT_TRUE(notHmo[0].isNull(QStringLiteral("IsHmo")));
}

// Fills one receipt with lines that should and should not be listed, then charges one of them and
// loads the list again.
TEST(CashLines, ListThePaidLinesOfTheReceiptUntilTheyAreCharged) {
  TestDb db;
  // The exam's name comes from this table and the medicine's from the inventory below; the
  // assessment lines themselves carry only codes.
  db.exec(QStringLiteral(
      "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue) VALUES ('EY001', 'EY', 'EGD')"));
  db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES ('PH0001', 'XYLOCAINE')"));
  const char* insert =
      "INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, Code, Amount, RevenueId, SectionID, Quantity,"
      " RecordStatus, ORNumber) VALUES ('T121', 'T121', ?, ?, ?, ?, ?, ?, ?, ?)";
  const QDateTime now = QDateTime::currentDateTime();
  // The PH0001 line has revenue PH but section EY and is listed, so the match is on the section.
  // LB001 is paid on the same receipt but has section LB, and EY003 is on another receipt.
  for (const QVariantList& v : std::vector<QVariantList>{{now, "EY001", "6500", "EY", "EY", 1, "1", "OR-1"},
                                                         {now, "PH0001", "2501", "PH", "EY", 2, "1", "OR-1"},
                                                         {now, "EY002", "9500", "EY", "EY", 1, "", "OR-1"},  // not paid
                                                         {now, "LB001", "350", "LB", "LB", 1, "1", "OR-1"},  // another section's
                                                         {now, "EY003", "5000", "EY", "EY", 1, "1", "OR-2"}})
    db.exec(QString::fromLatin1(insert), v);
  // Loads the receipt for section EY and joins each line's cells with bars, so that a whole line
  // is compared at once.
  auto lines = [&] {
    QStringList out;
    for (const auto& r : db.call("CLINICAL_AREA..sp_Endo_getcashexam", {"EY", "OR-1"}))
      out << QStringList{r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("Exam")),
                         QString::number(r.number(QStringLiteral("Quantity"))), r.money(QStringLiteral("Amount")).toString(),
                         r.text(QStringLiteral("RevenueID"))}
                 .join(QLatin1Char('|'));
    return out;
  };
  EXPECT_EQ(lines(), (QStringList{"EY001|EGD|1|6500.0000|EY", "PH0001|XYLOCAINE|2|2501.0000|PH"}));
  // Charging EY001 through the posting procedure takes just that line off the list and leaves the
  // other line of the receipt.
  db.call("CLINICAL_AREA..spGlobal_UpdateCash", {"OR-1", "EY001", "EY", "", db.conn().serverNow()});
  EXPECT_EQ(lines(), (QStringList{"PH0001|XYLOCAINE|2|2501.0000|PH"}));
}

// Writes three requests for one patient, of which only the first was made today and not revoked.
TEST(DailyCharges, RemarkOnAnExamChargedToThePatientTodayOnly) {
  TestDb db;
  // Taken from the server, whose day decides what counts as today.
  const QDateTime now = db.conn().serverNow();
  const char* insert =
      "INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, RefNum,"
      " RequestDate, RequestStatus) VALUES (?, 'EY', ?, '2600101B', ?, 6500, ?, ?, ?)";
  db.exec(QString::fromLatin1(insert), {"1", "000102", "EY001", "C1001Y", now, QVariant()});
  db.exec(QString::fromLatin1(insert), {"2", "000102", "EY002", "C0990Y", now.addDays(-1), QVariant()});  // yesterday
  db.exec(QString::fromLatin1(insert), {"3", "000102", "EY003", "C1002Y", now, "R"});                     // revoked
  const auto today = db.call("CLINICAL_AREA..spEndo_SearchDailyCharges", {"000102", "EY001"});
  ASSERT_EQ(today.size(), 1u);
  // The text goes on after the slip number and comma, so only its beginning is compared.
  EXPECT_TRUE(
      today[0].text(QStringLiteral("Remarks")).startsWith(QStringLiteral("EY001 was already charged to this patient today (C1001Y, ")))
      << today[0].text(QStringLiteral("Remarks")).toStdString();
  // Each of these three calls misses for one reason: charged yesterday, revoked, or charged to
  // another patient.
  EXPECT_TRUE(db.call("CLINICAL_AREA..spEndo_SearchDailyCharges", {"000102", "EY002"}).empty());
  EXPECT_TRUE(db.call("CLINICAL_AREA..spEndo_SearchDailyCharges", {"000102", "EY003"}).empty());
  EXPECT_TRUE(db.call("CLINICAL_AREA..spEndo_SearchDailyCharges", {"000101", "EY001"}).empty());
}

TEST(Packages, ListTheModulesActivePackagesAndTheItemsWithTheirStockLocation) {
  TestDb db;
  patients(db);
  // Only PK1 belongs to module 16 and is active. PK2 has the module but not the status, PK3 the
  // status but not the module.
  db.exec(
      QStringLiteral("INSERT INTO STATION..tbPackage (PackageCode, Description, Gross, ModuleID, Status) VALUES"
                     " ('PK1', 'EGD PACKAGE', 8000, 16, 'A'), ('PK2', 'OLD PACKAGE', 1, 16, 'I'), ('PK3', 'WARD PACKAGE', 1, 3, 'A')"));
  // The items show three cases of location: none on the item or its section, none on the item but
  // one on its section, and one on the item itself.
  db.exec(QStringLiteral(
      "INSERT INTO STATION..tbPackageItems (PackageCode, ItemID, RevenueID, Description, Quantity, Amount, LocationID, Status)"
      " VALUES ('PK1', 'EY001', 'EY', 'EGD', 1, 6500, NULL, '1'), ('PK1', 'PH0001', 'PH', 'XYLOCAINE', 1, 1250, '', '2'),"
      " ('PK1', 'CS0001', 'CS', 'BITE BLOCK', 2, 250, 'CS01', '')"));
  const auto packages = db.call("STATION..sp_Get_AdmPackages", {16});
  ASSERT_EQ(packages.size(), 1u);
  EXPECT_EQ(cells(packages[0]).mid(0, 2), (QStringList{"PK1", "EGD PACKAGE"}));
  EXPECT_EQ(packages[0].money(QStringLiteral("Gross")), vb::Money::fromInt(8000));
  // The package code has a trailing space and must still match.
  const auto items = db.call("STATION..sp_Get_ADMPackage_Items", {"PK1 "});
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].count(), 8);
  // Section EY has no location to fall back on, so the cell stays empty.
  EXPECT_EQ(items[0].text(QStringLiteral("LocationID")), QString());
  // The item's own location is empty, so PH01 comes from the revenue code PH. The third item names
  // CS01 and keeps it.
  EXPECT_EQ(items[1].text(QStringLiteral("LocationID")), QStringLiteral("PH01"));
  EXPECT_EQ(items[1].text(QStringLiteral("Status")), QStringLiteral("2"));
  EXPECT_EQ(items[2].text(QStringLiteral("LocationID")), QStringLiteral("CS01"));
}

// Saves take an id or "NEW", the value, description, status and operation; the table is then read
// back, searched and offered values it must refuse.
TEST(Markups, AddNumbersEditSearchAndRefuseWhatTheTableCannotHold) {
  TestDb db;
  const char* save = "CLINICAL_AREA..spEndo_SavemarkUpValues";
  db.call(save, {"NEW", "25", "HOLIDAY", "A", "*"});
  db.call(save, {"NEW", "150", "AFTER 5 P.M. FEE", "A", "+"});
  // "new" in lower case also adds a row, and the numbers given out are 1, 2 and 3.
  db.call(save, {"new", "10", "OLD HOLIDAY", "I", "*"});
  // An existing number edits its row: markup 2 goes from 150 to 175.5 and the table stays at three
  // rows.
  db.call(save, {"2", "175.5", "AFTER 5 P.M. FEE", "A", "+"});
  const auto table = db.conn().query(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoMarkupsettings ORDER BY MarkupID"));
  ASSERT_EQ(table.size(), 3u);
  QStringList names;
  for (int i = 0; i < table[0].count(); ++i) names << table[0].name(i);
  EXPECT_EQ(names, (QStringList{"markupid", "markup", "description", "status", "operation"}));
  EXPECT_EQ(table[1].money(QStringLiteral("Markup")), *vb::Money::parse(QStringLiteral("175.5")));
  EXPECT_EQ(table[2].integer(QStringLiteral("MarkupID")), 3);

  const auto one = db.call("CLINICAL_AREA..sp_EndoMarkup", {"1"});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].text(QStringLiteral("Description")), QStringLiteral("HOLIDAY"));
  EXPECT_EQ(one[0].text(QStringLiteral("Operation")), QStringLiteral("*"));
  // An unknown number and an empty one both give no rows, not an error.
  EXPECT_TRUE(db.call("CLINICAL_AREA..sp_EndoMarkup", {"9"}).empty());
  EXPECT_TRUE(db.call("CLINICAL_AREA..sp_EndoMarkup", {""}).empty());

  // Returns the numbers of the markups whose description matches the text.
  auto found = [&](const char* text) {
    QStringList out;
    for (const auto& r : db.call("CLINICAL_AREA..spEndo_SearchMarkUp", {QString::fromLatin1(text)}))
      out << r.text(QStringLiteral("MarkupID"));
    return out;
  };
  // The search ignores case and also finds markup 3, which has status "I". An empty text lists
  // everything.
  EXPECT_EQ(found("holiday"), (QStringList{"1", "3"}));
  EXPECT_EQ(found(""), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(found("5 P.M"), QStringList{"2"});
  // The percent sign is searched for as a plain character. Taken as a LIKE wildcard it would match
  // every row.
  EXPECT_TRUE(found("%").isEmpty());

  // In turn: a malformed number, an empty description, an unknown status, an unknown operation, an
  // edit of a number that does not exist, and a call with one argument too few.
  for (const sql::Params& bad :
       {sql::Params{"NEW", "1.2.3", "X", "A", "*"}, sql::Params{"NEW", "5", "", "A", "*"}, sql::Params{"NEW", "5", "X", "Z", "*"},
        sql::Params{"NEW", "5", "X", "A", "-"}, sql::Params{"9", "5", "X", "A", "*"}, sql::Params{"NEW", "5", "X", "A"}})
    EXPECT_THROW(db.call(save, bad), sql::SqlError);
  // Still three markups, so none of the refused saves added a row.
  EXPECT_EQ(found("").size(), 3);
}
