// Ward nurses' pending requests: the list and its colours, what choosing a
// request opens, printing and recognizing the request form, and revoking.
#include "core/reporthelpers.h"
#include "nursefixture.h"
#include "requests/nursecommunications.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nursetest;
using requests::NurseCommunications;
namespace cc = requests::commcol;
using Kind = NurseCommunications::ChooseOutcome::Kind;

namespace {

// The tests seed ward requests, take a row of the communication list and hand it back to Choose,
// Print, MarkPrinted, Recognize or Revoke. A row is a string list indexed by the commcol columns,
// and it is all these calls are told about the chosen request. What they did is then read from the
// item states, the log lines, the loaded report and a freshly loaded list. Tests that need no
// stored request build their row by hand here.
QStringList row(const char* id, const char* type, const char* doctor, const char* printed = "", const char* highlight = "") {
  QStringList r(cc::Count);
  // The row gets its full width first, so each column can be set by index. Columns not set below,
  // such as Items and DoctorName, stay empty.
  r[cc::IdNum] = QString::fromLatin1(id);
  r[cc::PatientName] = QStringLiteral("DELA CRUZ, JUAN M");
  r[cc::RoomID] = QStringLiteral("301");
  r[cc::RequestBy] = QStringLiteral("NURSE JOY");
  r[cc::Remarks] = QStringLiteral("FASTING SINCE MIDNIGHT");
  r[cc::PatientType] = QString::fromLatin1(type);
  r[cc::DoctorID] = QString::fromLatin1(doctor);
  r[cc::RequestNum] = QStringLiteral("NR-1");
  r[cc::Printed] = QString::fromLatin1(printed);
  r[cc::Highlight] = QString::fromLatin1(highlight);
  return r;
}

// The values keep the order in which the report holds its parameters, so a comparison checks the
// order too.
QStringList parameterValues(reports::Report& report) {
  QStringList out;
  for (const auto& p : report.parameterFields()) out << p.value.toString();
  return out;
}

// The list's row of a patient's request.
QStringList listed(NurseCommunications& n, const QString& id, const QString& request) {
  // The list is loaded again on each call, so a row fetched after MarkPrinted shows the new state.
  for (const QStringList& r : n.Load_CommunicationList().rows)
    if (r[cc::IdNum] == id && r[cc::RequestNum] == request) return r;
  // This records a failure without ending the test, so a blank row of full width follows and the
  // caller can still index its columns.
  ADD_FAILURE() << "not listed: " << id.toStdString() << " " << request.toStdString();
  return QStringList(cc::Count);
}

}  // namespace

// Five items go in and three rows come out: the two items of NR-1 share a row, and the LB item is
// left out.
TEST(NurseCommunications, ListsOneRowPerPendingRequestWithItsColours) {
  Ward w;
  addRequest(w.db, {"2600001", "I", "NR-1", "E001", "COLONOSCOPY", "5000", "D01", "P", "", "EY", 0});
  addRequest(w.db, {"2600001", "I", "NR-1", "E002", "EGD", "3000", "D01", "", "", "EY", 1});
  addRequest(w.db, {"2600001B", "O", "NR-2", "E001", "COLONOSCOPY", "5000", "D01", "P", "Y", "EY", 2});
  addRequest(w.db, {"2600001", "I", "NR-3", "E003", "BRONCHOSCOPY", "4000", "00", "", "", "EY", 3});
  addRequest(w.db, {"2600001", "I", "LB-9", "L001", "CBC", "300", "D01", "", "", "LB", 4});  // another department's
  NurseCommunications n(w.app);

  const auto list = n.Load_CommunicationList();
  EXPECT_EQ(list.columnNames, (QStringList{"IdNum", "PatientName", "HospNum", "RoomID", "Items", "RequestDate", "Remarks", "RequestBy",
                                           "PatientType", "DoctorID", "RequestNum", "DoctorName", "Printed", "Highlight"}));
  ASSERT_EQ(list.rows.size(), 3u);
  const QStringList& first = list.rows[0];
  EXPECT_EQ(first[cc::IdNum], "2600001");
  EXPECT_EQ(first[cc::PatientName], "DELA CRUZ, JUAN M");
  EXPECT_EQ(first[cc::RoomID], "301");
  // The descriptions of a request's items are joined into one cell.
  EXPECT_EQ(first[cc::Items], "COLONOSCOPY, EGD");
  EXPECT_EQ(first[cc::RequestDate], "03/02/2026 09:00:00 AM");
  EXPECT_EQ(first[cc::RequestBy], "NURSE JOY");
  EXPECT_EQ(first[cc::DoctorName], "REYES, JOSE");
  // The outpatient's row shows OPD in place of a room number.
  EXPECT_EQ(list.rows[1][cc::RoomID], "OPD");
  EXPECT_EQ(list.rows[2][cc::DoctorID], "00");

  // Only the first of NR-1's two items was seeded with "P", yet the whole row gets the printed
  // colour.
  const auto printed = NurseCommunications::rowLook(list.rows[0]);
  EXPECT_EQ(printed.background, requests::kPrintedBack);
  EXPECT_FALSE(printed.text);
  EXPECT_FALSE(printed.bold);
  // NR-2 carries both "P" and "Y", which puts the two colours in competition.
  const auto stat = NurseCommunications::rowLook(list.rows[1]);
  EXPECT_EQ(stat.background, requests::kHighlightBack) << "STAT wins over printed";
  EXPECT_EQ(stat.text, QColor(255, 0, 0));
  EXPECT_TRUE(stat.bold);
  // With neither mark the row gets no background of its own.
  EXPECT_FALSE(NurseCommunications::rowLook(list.rows[2]).background);
  // Blanks around the printed mark are ignored.
  EXPECT_EQ(NurseCommunications::rowLook(row("X", "I", "D01", " P ")).background, requests::kPrintedBack);
}

// The patient type picks the screen, and the client name decides whether doctor "00" matters:
// under one client such a request opens as usual, under the other it is refused and pointed to
// Recognize.
TEST(NurseCommunications, ChooseOpensTheScreenOfThePatientsKindWithTheWardsNurseAndRemarks) {
  struct Case {
    const char* client;
    QStringList row;
    Kind kind;
  };
  // The padded values (" 2600001 ", " 00 ", "O ") must act like their trimmed forms. Nothing is
  // the outcome for the ids 2600009 and 2600009B and for the type "W", which is neither "I" nor
  // "O".
  const Case cases[] = {
      {"SIMC", row(" 2600001 ", "I", "D01"), Kind::InPatient}, {"SIMC", row("2600001", "I", "00"), Kind::InPatient},
      {"WQS", row("2600001", "I", "D01"), Kind::InPatient},    {"WQS", row("2600001", "I", " 00 "), Kind::Refused},
      {"WQS", row("2600001B", "O", "00"), Kind::Refused},      {"SIMC", row("2600001B", "O ", "D01"), Kind::OutPatient},
      {"SIMC", row("2600009", "I", "D01"), Kind::Nothing},     {"SIMC", row("2600009B", "O", "D01"), Kind::Nothing},
      {"SIMC", row("2600001", "W", "D01"), Kind::Nothing},
  };
  Ward w;
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2/%3/%4")
                     .arg(QString::fromLatin1(c.client), c.row[cc::IdNum], c.row[cc::PatientType], c.row[cc::DoctorID])
                     .toStdString());
    w.app.ClientName = QString::fromLatin1(c.client);
    NurseCommunications n(w.app);
    const auto outcome = n.Choose(c.row);
    EXPECT_EQ(outcome.kind, c.kind);
    if (c.kind == Kind::Refused) {
      EXPECT_EQ(outcome.message, "ATTENTION: OTHER DOCTOR'S REQUEST/ORDER. Please Use Recognize Button.");
    }
    if (c.kind == Kind::InPatient) {
      const auto& o = outcome.inPatient;
      // The id reaches the screen trimmed, since the first case passes it with blanks around it.
      EXPECT_EQ(o.PatIdNum, "2600001");
      EXPECT_FALSE(o.CashBasis);
      EXPECT_EQ(o.PatientType, "I");
      EXPECT_TRUE(o.NurseCommnunication);
      EXPECT_EQ(o.RequestingNurse, "NURSE JOY");
      EXPECT_EQ(o.NursingRemarks, "FASTING SINCE MIDNIGHT");
    }
    if (c.kind == Kind::OutPatient) {
      const auto& o = outcome.outPatient;
      EXPECT_EQ(o.IdNumber, "2600001B");
      EXPECT_FALSE(o.CashBasis);
      EXPECT_TRUE(o.NurseCommnunication);
      EXPECT_EQ(o.RequestingNurse, "NURSE JOY");
      EXPECT_EQ(o.NursingRemarks, "FASTING SINCE MIDNIGHT");
    }
  }
  // Choosing only decides what to open, so none of the cases may leave a log line.
  EXPECT_TRUE(w.logLines().isEmpty());
}

// Printing takes two calls: Print loads the form into app.Report, and MarkPrinted, called once the
// form is out, sets the states and writes the log.
TEST(NurseCommunications, PrintLoadsTheFormWithItsNineValuesAndMarkPrintedMarksAndLogsIt) {
  Ward w;
  addRequest(w.db, {"2600001", "I", "NR-1", "E001", "COLONOSCOPY", "5000", "D01", "", "", "EY", 0});
  addRequest(w.db, {"2600001", "I", "NR-1", "E002", "EGD", "3000.5", "D01", "", "", "EY", 1});
  addRequest(w.db, {"2600001B", "O", "NR-2", "E001", "COLONOSCOPY", "5000", "D01", "", "", "EY", 2});
  NurseCommunications n(w.app);
  const QStringList chosen = listed(n, QStringLiteral("2600001"), QStringLiteral("NR-1"));

  // Loading the form marks nothing: the request turns printed once printed.
  ASSERT_TRUE(n.Print(chosen));
  EXPECT_EQ(w.states(QStringLiteral("2600001")), (QStringList{"", ""}));
  EXPECT_TRUE(w.logLines().isEmpty());
  n.MarkPrinted(chosen);
  // Both items of NR-1 turn to "P", while the other patient's request keeps its empty state.
  EXPECT_EQ(w.states(QStringLiteral("2600001")), (QStringList{"P", "P"}));
  EXPECT_EQ(w.states(QStringLiteral("2600001B")), (QStringList{""}));
  // The log gets one line for the request, not one for each item.
  EXPECT_EQ(w.logLines(), (QStringList{"1001|EY|PRINT COMM.REQUEST FORM 2600001"}));
  EXPECT_EQ(NurseCommunications::rowLook(listed(n, QStringLiteral("2600001"), QStringLiteral("NR-1"))).background, requests::kPrintedBack);

  ASSERT_TRUE(w.app.Report);
  // The order matters here as well as the values: the id comes first and the name printed beside
  // "Received by" last.
  EXPECT_EQ(parameterValues(*w.app.Report), (QStringList{"2600001", "TEST GENERAL HOSPITAL", "1 Test Street", "DELA CRUZ, JUAN M",
                                                         "REYES, JOSE", "301", "03/02/2026 09:00:00 AM", "NURSE JOY", "SANTOS, MARIA"}));
  // The text also shows the amounts formatted and added up: 5000 + 3000.5 gives 8,000.50.
  const QString text = w.app.Report->toPlainText();
  for (const char* expected :
       {"TEST GENERAL HOSPITAL", "NURSE REQUEST FORM", "Adm./Visit No.: 2600001", "Patient: DELA CRUZ, JUAN M", "Room: 301",
        "Doctor: REYES, JOSE", "COLONOSCOPY", "EGD", "3,000.50", "8,000.50", "Received by: _______________________  SANTOS, MARIA"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("RECOGNIZED")));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
  // The size only shows that a PDF with some content was written; the wording is checked on the
  // plain text above.
  w.app.Report->writePdf(pdf);
  EXPECT_GT(QFileInfo(pdf).size(), 1000);

  // Printing again prints and logs again; nothing asks.
  ASSERT_TRUE(n.Print(chosen));
  n.MarkPrinted(chosen);
  EXPECT_EQ(w.logLines().size(), 2);
  EXPECT_TRUE(w.messages.shown().empty());
}

TEST(NurseCommunications, RecognizeTakesOnlyAnotherDoctorsRequest) {
  Ward w;
  addRequest(w.db, {"2600001", "I", "NR-1", "E001", "COLONOSCOPY", "5000", "D01", "", "", "EY", 0});
  addRequest(w.db, {"2600001B", "O", "NR-2", "E002", "EGD", "3000", "00", "", "", "EY", 1});
  w.app.ClientName = QStringLiteral("WQS");
  NurseCommunications n(w.app);
  EXPECT_TRUE(n.recognizeVisible());

  // The flag starts as true, so the false below can only come from the refused call.
  bool open = true;
  // NR-1 belongs to doctor D01, so the call returns its message and stops before any state, log
  // line or report is touched.
  EXPECT_EQ(n.Recognize(listed(n, QStringLiteral("2600001"), QStringLiteral("NR-1")), &open), "You Are Not Allowed To Use This Option");
  EXPECT_FALSE(open);
  EXPECT_EQ(w.states(QStringLiteral("2600001")), (QStringList{""}));
  EXPECT_TRUE(w.logLines().isEmpty());
  EXPECT_FALSE(w.app.Report);

  // No message means success. Recognize then does in one call what printing does in two: it loads
  // the form, marks the item "P" and writes the same log text.
  EXPECT_EQ(n.Recognize(listed(n, QStringLiteral("2600001B"), QStringLiteral("NR-2")), &open), std::nullopt);
  EXPECT_TRUE(open);
  EXPECT_EQ(w.states(QStringLiteral("2600001B")), (QStringList{"P"}));
  EXPECT_EQ(w.logLines(), (QStringList{"1001|EY|PRINT COMM.REQUEST FORM 2600001B"}));
  const QString text = w.app.Report->toPlainText();
  // The recognized form differs from the plain one in its title and in its signature line, which
  // reads "Recognized by" instead of "Received by".
  EXPECT_TRUE(text.contains(QStringLiteral("NURSE REQUEST FORM (RECOGNIZED)")));
  EXPECT_TRUE(text.contains(QStringLiteral("Room: OPD")));
  EXPECT_TRUE(text.contains(QStringLiteral("Recognized by: _____________________  SANTOS, MARIA")));

  // The same object answers differently once the client name changes, so the name is looked up on
  // each call and not kept from construction.
  w.app.ClientName = QStringLiteral("SIMC");
  EXPECT_FALSE(n.recognizeVisible());
}

// Both requests belong to the same patient, so revoking by patient id alone would cancel NR-3 too.
TEST(NurseCommunications, RevokeCancelsThatRequestOnly) {
  Ward w;
  addRequest(w.db, {"2600001", "I", "NR-1", "E001", "COLONOSCOPY", "5000", "D01", "", "", "EY", 0});
  addRequest(w.db, {"2600001", "I", "NR-3", "E003", "BRONCHOSCOPY", "4000", "D01", "", "", "EY", 1});
  NurseCommunications n(w.app);

  n.Revoke(listed(n, QStringLiteral("2600001"), QStringLiteral("NR-1")));
  EXPECT_EQ(w.states(QStringLiteral("2600001")), (QStringList{"R", ""}));
  // The nurse log book keeps a status of its own for each request, and Revoke has to set it there
  // as well as on the items. Ordering by LogID puts NR-1 first.
  const auto logBook = w.conn().query(QStringLiteral("SELECT RequestNum, RecordStatus FROM STATION..tbNurseLogBook ORDER BY LogID"));
  ASSERT_EQ(logBook.size(), 2u);
  EXPECT_EQ(logBook[0].text(QStringLiteral("RecordStatus")), "R");
  EXPECT_EQ(logBook[1].text(QStringLiteral("RecordStatus")), "");
  EXPECT_EQ(w.logLines(), (QStringList{"1001|EY|REVOKE COMM.REQUEST FORM 2600001"}));
  const auto list = n.Load_CommunicationList();
  // A revoked request leaves the list, unlike a printed one, which stays and only changes colour.
  ASSERT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(list.rows[0][cc::RequestNum], "NR-3");
}
