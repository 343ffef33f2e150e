/*
 * Fills the tables a benchmark searches with a large, repeatable load. It calls fillHospital,
 * stops if an earlier fill is found, then reads the people of two patient tables into memory and
 * draws from them with one seeded generator. Requests and assessment lines are first laid out as
 * vectors, so that neighbouring rows share a person and a number, and then turned into rows by
 * callbacks given to insertBatched; pharmacy lines are drawn inside their callback. The rows go in
 * under one transaction, and table statistics are refreshed after its commit.
 */
#include "searchhospital.h"

#include "batchinsert.h"
#include "fakehospital.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <random>
#include <vector>

namespace fake {

// Index 0 gives 1000001 and the last, kRequests - 1, gives 1100000, so the numbers keep seven
// digits.
QString requestNumber(int i) { return QString::number(1000001 + i); }

namespace {
// Assessment and receipt numbers, above those of the demo hospital.
constexpr int kFirstAssessment = 500001;
}  // namespace

namespace {

struct Person {
  QString hospNum, last, first, middle;
};

// The table name is joined into the SQL because a placeholder cannot stand for one; callers pass
// fixed names. Without an ORDER BY the rows come in whatever order the database returns them.
std::vector<Person> people(sql::Connection& c, const QString& table) {
  std::vector<Person> out;
  for (const sql::Record& r : c.query(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName FROM ") + table))
    out.push_back({r.text(QStringLiteral("HospNum")), r.text(QStringLiteral("LastName")), r.text(QStringLiteral("FirstName")),
                   r.text(QStringLiteral("MiddleName"))});
  return out;
}

}  // namespace

void fillSearchHospital(sql::Connection& c) {
  fillHospital(c);
  // The highest request number stands for the whole fill: it is committed together with the other
  // rows.
  if (c.first(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?"), {requestNumber(kRequests - 1)}))
    return;
  const std::vector<Person> master = people(c, QStringLiteral("PATIENT_DATA..tbMaster"));
  const std::vector<Person> walkIns = people(c, QStringLiteral("PATIENT_DATA..tbCashPatient"));
  // The fixed seed repeats the same draws on each fill. All sections share this generator, so
  // adding or moving a draw changes everything drawn after it.
  std::mt19937 rnd(20261215);
  // Gives 0 to n - 1; n must not be 0, so both people lists need at least one row.
  const auto below = [&](int n) { return int(rnd() % unsigned(n)); };
  // One patient in twenty of the department's is a walk-in.
  const auto anyone = [&]() -> const Person& {
    return below(20) == 0 ? walkIns[size_t(below(int(walkIns.size())))] : master[size_t(below(int(master.size())))];
  };
  const QDateTime base(QDate(2021, 1, 4), QTime(8, 0));
  sql::Transaction tx(c);

  // Charge slips of one to four requests, an hour apart over the years; a
  // request in seventeen revoked, one in five with its result.
  struct Request {
    // Points into master or walkIns, which must stay unchanged until the rows are inserted.
    const Person* who;
    QString idNum;
    int slip;
  };
  std::vector<Request> requests;
  // The total is checked in both loops, so the last slip is cut short rather than passing
  // kRequests.
  for (int slip = 0; int(requests.size()) < kRequests; ++slip) {
    const Person& p = anyone();
    const QString stay = below(2) ? admissionNumber(below(kAdmissions)) : visitNumber(below(kVisits));
    for (int n = 1 + below(4); n > 0 && int(requests.size()) < kRequests; --n) requests.push_back({&p, stay, slip});
  }
  const char* departments[] = {"EY", "EY", "MD", "PH"};
  // The 13 must match both the column list and the values returned for a row.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                     " PatientType, RefNum, UserID, Department, RequestDate, RequestStatus) VALUES "),
      13, kRequests, [&](int i) {
        const Request& r = requests[size_t(i)];
        const QString dept = QString::fromLatin1(departments[i % 4]);
        // For i = 85: number 1000086, department EY, item EY002, one second past the slip's hour.
        // 85 divides by both 17 and 5, and the test for 17 comes first, so the status is R.
        return QVariantList{requestNumber(i),
                            QStringLiteral("EY"),
                            r.who->hospNum,
                            r.idNum,
                            QString(dept + QStringLiteral("00%1").arg(1 + i % 7)),
                            1500,
                            1,
                            r.idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I"),
                            QStringLiteral("C%1Y").arg(r.slip + 1),
                            QStringLiteral("1001"),
                            dept,
                            base.addSecs(qint64(r.slip) * 3600 + i % 4),
                            i % 17 == 0  ? QVariant(QStringLiteral("R"))
                            : i % 5 == 0 ? QVariant(QStringLiteral("W"))
                                         : QVariant()};
      });

  // Cash assessments of one to four lines, most of the department, some of
  // another section; most paid (a few not yet charged), some revoked, the
  // rest waiting.
  struct Line {
    const Person* who;
    int assessment;
    QString section;
  };
  std::vector<Line> lines;
  for (int a = 0; int(lines.size()) < kAssessmentLines; ++a) {
    const Person& p = anyone();
    const QString section = below(7) == 0 ? QStringLiteral("XR") : QStringLiteral("EY");
    for (int n = 1 + below(4); n > 0 && int(lines.size()) < kAssessmentLines; --n) lines.push_back({&p, a, section});
  }
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                     " UserID, RefNum, RevenueId, SectionID, Quantity, RecordStatus, ORNumber, PaidDate, Charged) VALUES "),
      16, kAssessmentLines, [&](int i) {
        // Fate, dates and receipt follow from the assessment number, so its lines agree; only
        // RequestNum, Code and RevenueId vary with i. Assessment 40 has fate 0: paid, receipt
        // OR500041, PaidDate half an hour after AssessDate, but Charged 0 because 40 divides by
        // 40.
        const Line& l = lines[size_t(i)];
        const QDateTime at = base.addSecs(qint64(l.assessment) * 3600);
        const int fate = l.assessment % 10;  // 0-5 paid, 6 revoked, 7-9 waiting
        const bool paid = fate <= 5;
        // Hospital numbers starting with T get no stay; the others take an admission number,
        // wrapping round after kAdmissions.
        const QString stay = l.who->hospNum.startsWith(QLatin1Char('T')) ? QString() : admissionNumber(l.assessment % kAdmissions);
        return QVariantList{l.who->hospNum,
                            stay,
                            QString(l.who->last + QStringLiteral(", ") + l.who->first + QLatin1Char(' ') + l.who->middle),
                            at,
                            QString(l.section + QString::number(i + 1)),
                            QStringLiteral("EY00%1").arg(1 + i % 7),
                            1500,
                            QStringLiteral("1001"),
                            QString(l.section + QString::number(kFirstAssessment + l.assessment)),
                            i % 5 ? l.section : QStringLiteral("MD"),
                            l.section,
                            1,
                            paid        ? QStringLiteral("1")
                            : fate == 6 ? QStringLiteral("R")
                                        : QString(),
                            paid ? QVariant(QStringLiteral("OR%1").arg(kFirstAssessment + l.assessment)) : QVariant(),
                            paid ? QVariant(at.addSecs(1800)) : QVariant(),
                            paid && l.assessment % 40 != 0 ? 1 : 0};
      });

  // Pharmacy lines the department asked the ward for, of patients of the
  // master file, ten minutes apart.
  const char* statuses[] = {nullptr, "R", "1", "X"};
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, RequestDeptID,"
                     " ItemID, Description, Quantity, Amount, RequestNum, RequestBy, RequestDate, RecordStatus) VALUES "),
      14, kPharmacyLines, [&](int i) {
        const Person& p = master[size_t(below(int(master.size())))];
        // The four entries are equally likely to be picked, and nullptr is stored as a NULL
        // RecordStatus.
        const char* status = statuses[below(4)];
        return QVariantList{p.hospNum,
                            admissionNumber(below(kAdmissions)),
                            QStringLiteral("I"),
                            QStringLiteral("PH"),
                            QStringLiteral("PH"),
                            QStringLiteral("EY"),
                            QStringLiteral("1000%1").arg(i % 9),
                            QStringLiteral("AMOXIL"),
                            1,
                            18.5,
                            QString::number(900000 + i),
                            QStringLiteral("NURSE"),
                            base.addSecs(qint64(i) * 600),
                            status ? QVariant(QString::fromLatin1(status)) : QVariant()};
      });
  // Slips were appended in rising order, so back() holds the highest; the + 1 matches the number
  // written in RefNum.
  bench::countersPast(c, requests.back().slip + 1, requestNumber(kRequests - 1).toLongLong());
  tx.commit();
  bench::refreshStatistics(c, {"clinical_area.tbEndoMaster", "billing.tbCashAssessment", "station.tbNurseLogBook"});
}

}  // namespace fake
