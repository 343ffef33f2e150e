// A line posted by the request screens or the receivable entry and then
// revoked: the reversal takes back exactly what the posting wrote for it
// (bill line or stock card, the ward's rows), marks the request revoked, and
// a second try finds nothing left to take back.
#include "cancellationfixture.h"

#include "requests/reversalstatements.h"

using namespace cancellationtest;
using billing::CancellationPosting;
using requests::PostingMode;

namespace {

// One posting and the revocation of one of its lines, with the rows expected afterwards. The last
// two fields have defaults, so the cases posted by the screen for its own stay leave them out.
struct Case {
  const char* name;
  bool inPatient;
  PostingMode mode;
  bool package;
  std::vector<GridLine> lines;
  const char* code;      // the item revoked
  // For a bill line the amount is the fourth field and the quantity the seventh, as in -6500 and
  // 1; only the amount is negated. A stock card negates both: two syringes come back as -2 and
  // -25.
  const char* reversal;  // the last bill line or stock card of the slip after the revocation
  bool stock;
  // The line revoked shows R. When another line of the slip is revoked, as with DR01 beside EY001,
  // the exam's row keeps X.
  QStringList nurseRows;        // item|status|slip of the ward's rows, communication file then log book ("*" the slip)
  const char* idNum = nullptr;  // another stay than the screen's
  bool receivable = false;      // posted by the receivable entry (for the stay idNum)
};

// The slip number is known only after posting, so the cases write "*" for it. The list is taken by
// value, which leaves the case itself unchanged.
QStringList withSlip(QStringList rows, const QString& slip) {
  for (QString& r : rows) r.replace(QLatin1Char('*'), slip);
  return rows;
}

}  // namespace

// Each case starts from a fresh desk, posts its lines, revokes one of them and then compares bill
// or stock card, net charge, stock count, request status and ward rows. A last try on the same
// item must be refused.
TEST(CancellationPosting, RevokingAPostedLineTakesBackWhatThePostingWrote) {
  const Case cases[] = {
      {"own exam of an admission",
       true,
       PostingMode::Normal,
       false,
       {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}},
       "EY001",
       "I|2600007|EY001|-6500|EY|1001|1||D|OPD",
       false,
       {"EY001|R|*"}},
      {"doctor's fee of an admission",
       true,
       PostingMode::Normal,
       false,
       {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}, {"MD", "DR01", "DOCTOR'S FEE", "", "1", "2000"}},
       "DR01",
       "I|2600007|DR01|-2000|MD|1001|1|EY|P|OPD",
       false,
       {"EY001|X|*"}},
      {"E3 line of an admission",
       true,
       PostingMode::Normal,
       false,
       {{"E3", "E301", "ENDOSCOPY 3 ITEM", "800", "1", "800"}},
       "E301",
       "I|2600007|E301|-800|E3|1001|1|EY|D|OPD",
       false,
       {"E301|R|*"}},
      {"supply from the pharmacy",
       true,
       PostingMode::Normal,
       false,
       {{"PH", "SYR5", "SYRINGE", "12.5", "2", "25", "PH01"}},
       "SYR5",
       "SYR5|PH01|-2|-25|R201|PH|D|I",
       true,
       {}},
      {"other section of a visit",
       false,
       PostingMode::Normal,
       false,
       {{"XR", "XR01", "CHEST X-RAY", "350", "1", "350"}},
       "XR01",
       "O|2600007B|XR01|-350|XR|1001|1|EY|D|",
       false,
       {}},
      {"own exam of a visit",
       false,
       PostingMode::Normal,
       false,
       {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}},
       "EY001",
       "O|2600007B|EY001|-6500|EY|1001|1||D|",
       false,
       {"EY001|R|*"}},
      {"ward request line",
       true,
       PostingMode::NurseCommunication,
       false,
       {{"EY", "EY002", "COLONOSCOPY", "9000", "1", "9000", "", "NR7"}},
       "EY002",
       "I|2600007|EY002|-9000|EY|1001|1||D|OPD",
       false,
       {"EY002|R|*", "EY002|R|*"}},
      {"package supply",
       true,
       PostingMode::Normal,
       true,
       {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}, {"PH", "SYR5", "SYRINGE", "12.5", "4", "50"}},
       "SYR5",
       "SYR5|PH01|-4|-50|R201|PH|D|I",
       true,
       {"EY001|X|*"}},
      // A walk-in's stay has no admission; its bill is taken back all the same.
      {"own exam of a walk-in",
       false,
       PostingMode::Normal,
       false,
       {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}},
       "EY001",
       "O|T100|EY001|-6500|EY|1001|1||D|",
       false,
       {"EY001|R|*"},
       "T100"},
      // The receivable entry writes its nurse lines as an admission's, for a
      // visit too, and bills by the number.
      {"receivable exam of an admission",
       true,
       PostingMode::Normal,
       false,
       {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}},
       "EY001",
       "I|2600007|EY001|-6500|EY|1001|1||D|OPD",
       false,
       {"EY001|R|*"},
       "2600007",
       true},
      {"receivable exam of a visit",
       true,
       PostingMode::Normal,
       false,
       {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}},
       "EY001",
       "O|2600007B|EY001|-6500|EY|1001|1||D|",
       false,
       {"EY001|R|*"},
       "2600007B",
       true},
      {"receivable E3 line of a visit",
       true,
       PostingMode::Normal,
       false,
       {{"E3", "E301", "ENDOSCOPY 3 ITEM", "800", "1", "800"}},
       "E301",
       "O|2600007B|E301|-800|E3|1001|1|EY|D|",
       false,
       {"E301|R|*"},
       "2600007B",
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CancellationDesk d;
    // An explicit stay wins; otherwise the admission 2600007 or the visit 2600007B is used. The
    // same number serves for the ward rows, the receivable posting and the lookup of the item.
    const QString id = k.idNum ? QString::fromLatin1(k.idNum) : k.inPatient ? QStringLiteral("2600007") : QStringLiteral("2600007B");
    // A ward request has to exist before it is charged. Both rows carry NR7, the number in the
    // last field of the posted line, and after the revocation both are expected as EY002 with R
    // and the slip number.
    if (k.mode == PostingMode::NurseCommunication) {
      d.c().execute(
          QStringLiteral(
              "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID,"
              " ItemID, Quantity, Amount, RequestNum, RecordStatus) VALUES (?, 'H100', 'I', 'EY', 'EY', 'EY002', 1, 9000, 'NR7', '')"),
          {id});
      d.c().execute(
          QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, DepartmentID, RevenueID, ItemID,"
                         " Quantity, Amount, RequestNum, RecordStatus) VALUES ('H100', ?, 'I', 'EY', 'EY', 'EY002', 1, 9000, 'NR7', NULL)"),
          {id});
    }
    // The receivable entry is given only the lines and the stay, so inPatient, mode and package
    // have no effect on those cases. The screen gets a stay only when the case names one, as the
    // walk-in T100 does.
    const QString slip =
        k.receivable ? d.postReceivable(k.lines, id) : d.post(k.inPatient, k.lines, k.mode, k.package, k.idNum ? id : QString());
    // Taken after posting, when the counts may already be lowered. Only the item names are used
    // from it, and the counts are filled in below.
    const QStringList stockBefore = d.onHand();
    const requests::ChargedItem item = d.item(id, slip, QString::fromLatin1(k.code));

    EXPECT_EQ(CancellationPosting(d.ws.app, item).revoke(), CancellationPosting::Revoked);

    // A supply is reversed on a stock card and the other lines on the bill, so the flag picks
    // which list is read.
    const QStringList written = k.stock ? d.stockCards(slip) : d.bills(slip);
    // The reversal is expected as the newest row. With an empty list the index is -1, for which
    // value() gives an empty string, so the check fails without reading out of range.
    EXPECT_EQ(written.value(written.size() - 1), QString::fromLatin1(k.reversal));
    // Only the revoked code has to net to 0; on the slip of the doctor's fee, EY001 keeps its
    // charge. The trailing bar stops a code from matching a longer one that begins the same way.
    for (const QString& net : d.netCharges(slip))
      if (net.startsWith(QString::fromLatin1(k.code) + QLatin1Char('|'))) {
        EXPECT_EQ(net, QString::fromLatin1(k.code) + QStringLiteral("|0"));
      }
    QStringList stockBack = stockBefore;
    // Keeps the item name before the bar and sets the count to 100, so "SYR5|98" becomes
    // "SYR5|100". Every item has to be back at that count, not just the one revoked.
    for (QString& row : stockBack) row = row.section(QLatin1Char('|'), 0, 0) + QStringLiteral("|100");
    EXPECT_EQ(d.onHand(), stockBack);
    // The revoked line must show R and its neighbours an empty status. A null QString equals an
    // empty one, so QString() fits a blank column.
    for (const QString& r : d.requestStatus(slip))
      EXPECT_EQ(r.section(QLatin1Char('|'), 1),
                r.startsWith(QString::fromLatin1(k.code) + QLatin1Char('|')) ? QStringLiteral("R") : QString())
          << r.toStdString();
    EXPECT_EQ(d.nurseRows(), withSlip(k.nurseRows, slip));
    // Nothing is left to take back.
    EXPECT_EQ(CancellationPosting(d.ws.app, item).refusal(), billing::amountAlreadyZeroText());
  }
}

// Two refusals with different reasons on one slip: EY001 because its request has moved on to a
// saved result, EY002 because it was posted at 0 and there is no amount to reverse.
TEST(CancellationPosting, RefusalsBeforeAnythingChanges) {
  CancellationDesk d;
  const QString slip = d.post(true, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}, {"EY", "EY002", "FREE CHECK", "0", "1", "0"}});
  d.c().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RequestStatus = 'W' WHERE ItemID = 'EY001'"));
  // Taken after the status is changed, so that the setup itself does not count as a difference.
  const QStringList before = d.everything();
  struct {
    const char* code;
    QString text;
  } refusals[] = {{"EY001", billing::resultAlreadySavedText(QStringLiteral("EY001"))}, {"EY002", billing::amountAlreadyZeroText()}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.code);
    try {
      // Reading the item is inside the try block too, but only a CancellationRefused is caught;
      // any other exception fails the test.
      CancellationPosting(d.ws.app, d.item(QStringLiteral("2600007"), slip, QString::fromLatin1(r.code))).revoke();
      ADD_FAILURE() << "not refused";
    } catch (const billing::CancellationRefused& e) {
      EXPECT_EQ(e.message(), r.text);
    }
  }
  // Checked once after both tries, so neither refusal may have written anything.
  EXPECT_EQ(d.everything(), before);
}

TEST(CancellationPosting, ABilledAdmissionIsClosedAndNothingChanges) {
  CancellationDesk d;
  const QString slip = d.post(true, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}});
  // The billing date is what makes this stay a billed one; it is set after posting, because the
  // slip has to be charged first.
  d.c().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IdNum = '2600007'"),
                {QDateTime(QDate(2026, 1, 2), QTime(9, 0))});
  const QStringList before = d.everything();
  // A user with right 19, whom the screen's gates let cancel charges of a
  // billed stay not yet discharged.
  const auto specialRight = [] { return true; };
  // A closed account comes back as a result, not as an exception, and the special right passed
  // here does not change that.
  EXPECT_EQ(
      CancellationPosting(d.ws.app, d.item(QStringLiteral("2600007"), slip, QStringLiteral("EY001")), QString(), specialRight).revoke(),
      CancellationPosting::AccountClosed);
  EXPECT_EQ(d.everything(), before);
}

TEST(CancellationPosting, ALineChargedAgainstAPaidReceiptLineFreesItsChargedMark) {
  // A slip charged against a paid receipt line (not numbered "OR"): the
  // reversal frees the line's charged mark, so the receipt can be charged again.
  CancellationDesk d;
  const QString slip = d.post(false, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}});
  // The line is tied to the slip through ORNumber, which holds the slip number, and starts with
  // Charged at 1. RefNum holds another value, EY9.
  d.c().execute(
      QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, RequestNum, Code, Amount, RefNum,"
                     " RevenueId, SectionID, Quantity, RecordStatus, ORNumber, Charged) VALUES ('H100', '2600007B', ?, 'A1', 'EY001',"
                     " 6500, 'EY9', 'EY', 'EY', 1, '1', ?, 1)"),
      {QDateTime(QDate(2026, 1, 2), QTime(9, 0)), slip});
  CancellationPosting(d.ws.app, d.item(QStringLiteral("2600007B"), slip, QStringLiteral("EY001"))).revoke();
  // The mark has gone from 1 to 0, while the receipt line itself is still there.
  EXPECT_EQ(d.cashMarks(), QStringList{QStringLiteral("EY001|0")});
}

// Checks the argument list of the reversing bill without a database, for stays with an admission
// (A rows) and without one (B rows), each with three kinds of revenue.
TEST(ReversalStatements, BillArgumentsOfBothRoads) {
  requests::ReversalHeader h;
  h.sectionCode = QStringLiteral("EY");
  h.employeeCode = QStringLiteral("1001");
  h.postingDate = QDateTime(QDate(2026, 3, 4), QTime(13, 5, 6));
  // With no room given, the admission rows still end in OPD, while the rows without an admission
  // end in an empty field.
  h.room = QString();
  struct {
    const char* name;
    requests::CancellationRoad road;
    const char* idNum;
    const char* revenue;
    // The field after the quantity is empty when the revenue is the section's own EY, and EY
    // otherwise. The next one is P for MD and D for the rest.
    const char* expected;
  } rows[] = {
      {"A1", requests::CancellationRoad::Admission, " 12345 ", "EY", "I|12345|C7Y|EY001|-1500.5|EY|1001|2||D|OPD"},
      {"A2", requests::CancellationRoad::Admission, "12345", "MD", "I|12345|C7Y|EY001|-1500.5|MD|1001|2|EY|P|OPD"},
      {"A3", requests::CancellationRoad::Admission, "12345", "XR", "I|12345|C7Y|EY001|-1500.5|XR|1001|2|EY|D|OPD"},
      {"B1", requests::CancellationRoad::NoAdmission, "2600007B", "EY", "O|2600007B|C7Y|EY001|-1500.5|EY|1001|2||D|"},
      {"B2", requests::CancellationRoad::NoAdmission, "T000301", "MD", "O|T000301|C7Y|EY001|-1500.5|MD|1001|2|EY|P|"},
      {"B3", requests::CancellationRoad::NoAdmission, "2600007B", "E3", "O|2600007B|C7Y|EY001|-1500.5|E3|1001|2|EY|D|"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The header is shared by all rows and only its road changes from one to the next.
    h.road = r.road;
    requests::ChargedItem item;
    item.idNum = QString::fromLatin1(r.idNum);
    // The blanks around the slip, the code and the first row's stay number are deliberate: the
    // expected texts have them trimmed, as in C7Y and EY001.
    item.chargeSlip = QStringLiteral(" C7Y ");
    item.code = QStringLiteral("EY001 ");
    item.quantity = 2;
    // The item holds the positive charge; the arguments carry it negated, so 1500.50 comes out as
    // -1500.5, while the quantity stays 2.
    item.amount = vb::Money::parse(QStringLiteral("1500.50")).value();
    item.revenueId = QString::fromLatin1(r.revenue);
    sql::Params a = requests::reversingBillArgs(h, item);
    // An assertion that stops the test, because the index and the removal below rely on the list
    // having its full length.
    ASSERT_EQ(a.size(), 12);
    // The date is compared as a value and then taken out, so the joined text does not depend on
    // how a date is written. Eleven of the twelve arguments remain.
    EXPECT_EQ(a[2].toDateTime(), h.postingDate);
    a.remove(2);
    QStringList texts;
    for (const QVariant& v : a) texts << v.toString();
    EXPECT_EQ(texts.join(QLatin1Char('|')), QString::fromLatin1(r.expected));
  }
}
