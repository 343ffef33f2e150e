// The list screens' searches stop at the rows the screen shows: for each
// list, a search answers exactly the first rows of the whole search written
// plainly without a limit, in the same order. The hospital has more matches
// than the rows asked for, names shared by many patients (the order among
// them must not depend on how the rows were read), slips of the same moment
// across the limit, walk-ins beside the master file, assessments of several
// lines, and lines of other sections and departments. A few rows asked for
// make the lists walk newest first; many make them read every match: both
// ways must answer the same rows.
#include "server/procedures/name_search.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <functional>

using testsupport::TestDb;

namespace {

constexpr int kPatients = 700;  // more "S" names than a list shows
constexpr int kWalkIns = 40;
constexpr int kSlips = 600;
constexpr int kAssessments = 600;
constexpr int kPharmacyLines = 800;

const char* const kLast[] = {"SANTOS", "SANTOS", "SANTOS", "SALAZAR", "SORIANO", "SY", "SANTIAGO", "SANTOSA", "MENDOZA", "REYES"};
const char* const kFirst[] = {"ANA", "JOSE", "ANA", "MARIA"};

QString patient(int i) { return QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')); }
QString walkIn(int i) { return QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')); }
QString stay(int i) { return QString::number(2600000 + i); }
// Few patients are MENDOZA: one in twenty-five, not one in ten.
QString lastName(int i) { return QString::fromLatin1(i % 25 == 8 ? "MENDOZA" : kLast[i % 10 == 8 ? 0 : i % 10]); }
QString firstName(int i) { return QString::fromLatin1(kFirst[(i / 10) % 4]); }

// Inserts rows of values in statements of 100 rows.
void insert(sql::Connection& c, const QString& head, int columns, int count, const std::function<QVariantList(int)>& row) {
  const QString one = QLatin1Char('(') + QStringLiteral("?, ").repeated(columns - 1) + QStringLiteral("?)");
  for (int start = 0; start < count; start += 100) {
    QStringList tuples;
    sql::Params p;
    for (int i = start; i < std::min(count, start + 100); ++i) {
      tuples << one;
      p << row(i);
    }
    c.execute(head + tuples.join(QStringLiteral(", ")), p);
  }
}

// Who a slip, an assessment or a line is for: mostly patients of the master
// file, every seventh a walk-in.
struct Who {
  QString hospNum, last, first, idNum;
};
Who who(int k) {
  if (k % 7 == 3) return {walkIn(k % kWalkIns), lastName(k % kWalkIns + 3), QStringLiteral("WALK"), QString()};
  const int i = (k * 37) % kPatients;
  return {patient(i), lastName(i), firstName(i), stay(i)};
}

class Hospital {
public:
  Hospital() {
    sql::Connection& c = db.conn();
    sql::Transaction tx(c);
    const QDateTime base(QDate(2025, 1, 6), QTime(8, 0));
    insert(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "), 4, kPatients,
           [](int i) {
             return QVariantList{patient(i), lastName(i), firstName(i), QStringLiteral("M")};
           });
    insert(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName) VALUES "), 4, kWalkIns,
           [](int i) {
             return QVariantList{walkIn(i), lastName(i + 3), QStringLiteral("WALK"), QStringLiteral("W")};
           });
    // Every patient admitted once (every third billed) and seen once as an out-patient.
    insert(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, BillingDate, CashBasis) VALUES "), 5, kPatients,
           [&](int i) {
             return QVariantList{stay(i), patient(i), base.addSecs(qint64(i) * 600), i % 3 ? QVariant() : QVariant(base.addDays(2)), 0};
           });
    insert(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate) VALUES "), 3, kPatients, [&](int i) {
      return QVariantList{QString(stay(i) + QLatin1Char('B')), patient(i), base.addSecs(qint64(i) * 600)};
    });
    // Slips of one to three requests; three slips share each moment, so the
    // list's limit falls among slips of the same time, their slip numbers
    // the other way round from their request numbers. A request in eleven
    // revoked; every ninth slip another department's.
    std::vector<QVariantList> requests;
    for (int s = 0; s < kSlips; ++s) {
      const Who w = who(s);
      for (int n = 0; n <= s % 3; ++n) {
        const int r = int(requests.size());
        requests.push_back({QStringLiteral("R%1").arg(r, 5, 10, QLatin1Char('0')), s % 9 == 4 ? QStringLiteral("XR") : QStringLiteral("EY"),
                            w.hospNum, w.idNum.isEmpty() ? QVariant() : QVariant(w.idNum),
                            QStringLiteral("C%1Y").arg(s / 3 * 3 + 2 - s % 3, 4, 10, QLatin1Char('0')), base.addSecs(qint64(s / 3) * 3600),
                            100 + r, r % 11 == 5 ? QVariant(QStringLiteral("R")) : QVariant()});
      }
    }
    insert(c,
           QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, RefNum, RequestDate, Amount, "
                          "RequestStatus) VALUES "),
           8, int(requests.size()), [&](int i) { return requests[size_t(i)]; });
    // Assessments of one to three lines, every fifth of another section.
    std::vector<QVariantList> lines;
    for (int a = 0; a < kAssessments; ++a) {
      const Who w = who(a * 3 + 1);
      for (int n = 0; n <= a % 3; ++n)
        lines.push_back({w.hospNum, w.idNum, QString(w.last + QStringLiteral(", ") + w.first + QStringLiteral(" M")),
                         base.addSecs(qint64(a) * 600), QStringLiteral("E%1").arg(n), 500, QStringLiteral("X%1").arg(a),
                         a % 5 == 2 ? QStringLiteral("XR") : QStringLiteral("EY"), a % 4 ? QStringLiteral("1") : QString()});
    }
    insert(c,
           QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, Code, Amount, RefNum, "
                          "SectionID, RecordStatus) VALUES "),
           9, int(lines.size()), [&](int i) { return lines[size_t(i)]; });
    // Pharmacy lines of patients of the master file, most asked by the
    // department, some by another, some for central supply.
    insert(c, QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, RequestDeptID, ItemID, RequestDate) VALUES "),
           6, kPharmacyLines, [&](int l) {
             const int i = (l * 29) % kPatients;
             return QVariantList{patient(i),
                                 stay(i),
                                 l % 5 == 1 ? QStringLiteral("CS") : QStringLiteral("PH"),
                                 l % 4 == 2 ? QStringLiteral("XR") : QStringLiteral("EY"),
                                 QStringLiteral("AMOX"),
                                 base.addSecs(qint64(l) * 300)};
           });
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
  }
  TestDb db;
};

Hospital& hospital() {
  static Hospital h;
  return h;
}

// One row as text, the columns given ('#' before a money column).
QString line(const sql::Record& r, const QStringList& columns) {
  QStringList out;
  for (const QString& c : columns) {
    if (c.startsWith(QLatin1Char('#')))
      out << r.money(c.mid(1)).toString();
    else if (c.endsWith(QLatin1String("Date")))
      out << r.dateTime(c).toString(Qt::ISODate);
    else
      out << r.text(c);
  }
  return out.join(QLatin1Char('|'));
}

QStringList lines(const sql::Rows& rows, const QStringList& columns) {
  QStringList out;
  for (const sql::Record& r : rows) out << line(r, columns);
  return out;
}

// The first rows of the assessment lines (in list order) that belong to the
// first n assessments.
QStringList firstAssessments(const sql::Rows& rows, int n) {
  QStringList out, seen;
  for (const sql::Record& r : rows) {
    const QString ref = r.text(QStringLiteral("RefNum"));
    if (!seen.contains(ref)) {
      if (seen.size() == n) break;
      seen << ref;
    }
    out << r.text(QStringLiteral("AssessID"));
  }
  return out;
}

}  // namespace

TEST(ListSearches, EachSearchAnswersTheFirstRowsOfTheWholeSearchInOrder) {
  sql::Connection& c = hospital().db.conn();
  const QString byName = server::upperName(c, QStringLiteral("K.LastName")) + QStringLiteral(", ") +
                         server::upperName(c, QStringLiteral("K.FirstName")) + QStringLiteral(", K.HospNum");
  // The whole searches, written plainly: every match, in the list's order.
  const QString resultEditing =
      QStringLiteral(
          "SELECT K.HospNum, K.LastName, K.FirstName, K.MiddleName, (SELECT MAX(E.RequestNum) FROM CLINICAL_AREA..tbEndoMaster E"
          " WHERE E.HospNum = K.HospNum AND E.RevenueID = 'EY') AS RequestNum FROM (SELECT HospNum, LastName, FirstName, MiddleName"
          " FROM PATIENT_DATA..tbMaster UNION ALL SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA..tbCashPatient) K"
          " WHERE %1 AND EXISTS (SELECT 1 FROM CLINICAL_AREA..tbEndoMaster E WHERE E.HospNum = K.HospNum AND E.RevenueID = 'EY') ORDER "
          "BY ") +
      byName;
  const QString slips = QStringLiteral(
      "SELECT E.HospNum, E.IdNum, COALESCE(M.LastName, W.LastName) AS LastName, COALESCE(M.FirstName, W.FirstName) AS FirstName, E.RefNum,"
      " MAX(E.RequestDate) AS RequestDate, COUNT(*) AS Items, SUM(E.Amount) AS Amount FROM CLINICAL_AREA..tbEndoMaster E"
      " LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum LEFT JOIN PATIENT_DATA..tbCashPatient W ON W.HospNum = E.HospNum"
      " WHERE COALESCE(E.RequestStatus, '') <> 'R' AND %1"
      " GROUP BY E.HospNum, E.IdNum, COALESCE(M.LastName, W.LastName), COALESCE(M.FirstName, W.FirstName), E.RefNum"
      " ORDER BY MAX(E.RequestDate) DESC, E.RefNum DESC, E.HospNum DESC, E.IdNum DESC");
  const QString slipName = QStringLiteral("UPPER(COALESCE(M.LastName, W.LastName)) LIKE ?");
  const QString assessments = QStringLiteral(
      "SELECT A.AssessID, A.RefNum FROM BILLING..tbCashAssessment A WHERE A.SectionID = 'EY' AND %1 ORDER BY (SELECT MAX(B.AssessID)"
      " FROM BILLING..tbCashAssessment B WHERE B.SectionID = A.SectionID AND B.RefNum = A.RefNum) DESC, A.AssessID");
  const QString pharmacy = QStringLiteral(
      "SELECT L.LogID, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName"
      " FROM STATION..tbNurseLogBook L LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = L.HospNum"
      " WHERE L.RequestDeptID = 'EY' AND L.RevenueID = 'PH' AND %1 ORDER BY L.LogID DESC");

  struct Case {
    const char* list;
    QString procedure;
    sql::Params args;  // the rows asked for last, where the list takes them
    QString whole;
    sql::Params wholeParams;
    QStringList columns;
    int rows;          // how many of the whole search the list answers
    bool more = true;  // whether more match
  };
  const QString name = QStringLiteral("UPPER(K.LastName) LIKE ?");
  const QString result = QStringLiteral("CLINICAL_AREA..sp_Endo_ResultMaster"),
                master = QStringLiteral("CLINICAL_AREA..sp_Endo_RequestMaster");
  const QString status = QStringLiteral("CLINICAL_AREA..sp_Endo_AssessmentStatus"),
                phStatus = QStringLiteral("CLINICAL_AREA..spEndo_PHStatus");
  const QStringList patientColumns{"HospNum", "LastName", "FirstName", "MiddleName", "RequestNum"};
  const QStringList slipColumns{"HospNum", "IdNum", "LastName", "FirstName", "RefNum", "RequestDate", "Items", "#Amount"};
  const Case cases[] = {
      {"result editing, one letter, walked in name order", result, {"s", 7}, resultEditing.arg(name), {"S%"}, patientColumns, 7},
      {"result editing, one letter, a list's worth", result, {"S", 500}, resultEditing.arg(name), {"S%"}, patientColumns, 500, false},
      {"result editing, few", result, {"MENDOZA", 7}, resultEditing.arg(name), {"MENDOZA%"}, patientColumns, 7},
      {"result editing, last and first name",
       result,
       {"SANTOS, AN", 9},
       resultEditing.arg(name + QStringLiteral(" AND UPPER(K.FirstName) LIKE ?")),
       {"SANTOS%", "AN%"},
       patientColumns,
       9},
      {"result editing, hospital number",
       result,
       {patient(37), 7},
       resultEditing.arg(QStringLiteral("K.HospNum = ?")),
       {patient(37)},
       patientColumns,
       7,
       false},
      {"request master, one letter, walked newest first", master, {"S", 7}, slips.arg(slipName), {"S%"}, slipColumns, 7},
      {"request master, one letter, read whole", master, {"S", 100}, slips.arg(slipName), {"S%"}, slipColumns, 100},
      {"request master, few", master, {"MENDOZA", 3}, slips.arg(slipName), {"MENDOZA%"}, slipColumns, 3},
      {"request master, newest slips", master, {"", 5}, slips.arg(QStringLiteral("1 = 1")), {}, slipColumns, 5},
      {"request master, admission number",
       master,
       {stay(37), 7},
       slips.arg(QStringLiteral("E.IdNum = ?")),
       {stay(37)},
       slipColumns,
       7,
       false},
      {"assessment status, one letter, walked newest first",
       status,
       {"EY", "S", 5},
       assessments.arg(QStringLiteral("UPPER(A.PatientName) LIKE ?")),
       {"S%"},
       {"AssessID"},
       5},
      {"assessment status, one letter, read whole",
       status,
       {"EY", "S", 100},
       assessments.arg(QStringLiteral("UPPER(A.PatientName) LIKE ?")),
       {"S%"},
       {"AssessID"},
       100},
      {"assessment status, few",
       status,
       {"EY", "MENDOZA", 2},
       assessments.arg(QStringLiteral("UPPER(A.PatientName) LIKE ?")),
       {"MENDOZA%"},
       {"AssessID"},
       2},
      {"assessment status, last and first name",
       status,
       {"EY", "SANTOS, ANA", 4},
       assessments.arg(QStringLiteral("UPPER(A.PatientName) LIKE ?")),
       {"SANTOS, ANA%"},
       {"AssessID"},
       4},
      {"assessment status, newest", status, {"EY", "", 6}, assessments.arg(QStringLiteral("1 = 1")), {}, {"AssessID"}, 6},
      {"pharmacy status, one letter, walked newest first",
       phStatus,
       {"S", "EY", 7},
       pharmacy.arg(QStringLiteral("UPPER(M.LastName) LIKE ?")),
       {"S%"},
       {"LogID", "PatientName"},
       7},
      {"pharmacy status, few",
       phStatus,
       {"MENDOZA", "EY", 3},
       pharmacy.arg(QStringLiteral("UPPER(M.LastName) LIKE ?")),
       {"MENDOZA%"},
       {"LogID", "PatientName"},
       3},
      {"pharmacy status, newest", phStatus, {"", "EY", 7}, pharmacy.arg(QStringLiteral("1 = 1")), {}, {"LogID", "PatientName"}, 7},
      {"pharmacy status, admission number",
       phStatus,
       {stay(87), "EY", 7},
       pharmacy.arg(QStringLiteral("L.IdNum = ?")),
       {stay(87)},
       {"LogID", "PatientName"},
       7,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.list);
    const sql::Rows whole = c.query(k.whole, k.wholeParams);
    const sql::Rows listed = c.call(k.procedure, k.args);
    if (k.procedure == status) {
      ASSERT_GT(int(firstAssessments(whole, k.rows + 1).size()), int(firstAssessments(whole, k.rows).size()))
          << "more match than the list shows";
      EXPECT_EQ(firstAssessments(listed, k.rows), firstAssessments(whole, k.rows));
      EXPECT_EQ(firstAssessments(listed, k.rows + 1), firstAssessments(listed, k.rows)) << "no line of another assessment";
      continue;
    }
    const QStringList expected = lines(whole, k.columns).mid(0, k.rows);
    ASSERT_FALSE(expected.isEmpty());
    if (k.more) {
      EXPECT_GT(int(whole.size()), k.rows) << "more match than the list shows";
    }
    EXPECT_EQ(lines(listed, k.columns), expected);
  }
}

// The look-ups' lists of patients and stays stop at a list's worth too, and
// patients of the same name list in the same order however the rows are
// read.
TEST(ListSearches, LookUpListsAnswerTheFirstRowsOfTheWholeSearchInOrder) {
  sql::Connection& c = hospital().db.conn();
  const QString order = QStringLiteral(" ORDER BY ") + server::upperName(c, QStringLiteral("M.LastName")) + QStringLiteral(", ") +
                        server::upperName(c, QStringLiteral("M.FirstName")) + QStringLiteral(", M.HospNum");
  const QString stays = QStringLiteral(
      "SELECT P.HospNum, P.IdNum FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum WHERE "
      "UPPER(M.LastName) LIKE ?");
  const struct {
    const char* list;
    QString procedure;
    sql::Params args;
    QString whole;
    QStringList columns;  // the list's; the whole search names them as the tables do
  } cases[] = {
      {"regular patients",
       QStringLiteral("CLINICAL_AREA..spGlobal_RegularPatients"),
       {"1", "0", "S"},
       QStringLiteral("SELECT M.HospNum, M.LastName, M.FirstName FROM PATIENT_DATA..tbMaster M WHERE UPPER(M.LastName) LIKE ?") + order,
       {"HospNum", "LastName", "FirstName"}},
      {"walk-ins",
       QStringLiteral("CLINICAL_AREA..spGlobal_CashPatient"),
       {"0", "S"},
       QString(QStringLiteral("SELECT M.HospNum, M.LastName FROM PATIENT_DATA..tbCashPatient M WHERE UPPER(M.LastName) LIKE ?") + order),
       {"HospNum", "LastName"}},
      {"admissions by last name",
       QStringLiteral("CLINICAL_AREA..sp_Endo_getpatientbylastname"),
       {"I", "S"},
       stays + order + QStringLiteral(", P.IdNum"),
       {"HospNum", "IdNum"}},
      {"patient browser",
       QStringLiteral("CLINICAL_AREA..spEndo_GetPatient"),
       {"I", "S", "", ""},
       stays + order + QStringLiteral(", P.IdNum"),
       {"Hospital #|HospNum", "Admission #|IdNum"}},
      {"billed patients",
       QStringLiteral("RADIOLOGY..spGlobal_BilledPatients"),
       {"S"},
       stays + QStringLiteral(" AND P.BillingDate IS NOT NULL") + order + QStringLiteral(", P.IdNum"),
       {"HospNum", "IdNum"}},
      {"all out-patient visits",
       QStringLiteral("CLINICAL_AREA..spGlobal_RegisteredOPD"),
       {"1", "0", "S"},
       QString(stays)
               .replace(QStringLiteral("tbPatient"), QStringLiteral("tbOutPatient"))
               .replace(QStringLiteral("P.IdNum"), QStringLiteral("P.IdNum AS IDNum")) +
           QString(order).replace(QStringLiteral(", M.HospNum"), QString()) + QStringLiteral(", P.IdNum"),
       {"HospNum", "IDNum"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.list);
    QStringList listedColumns, wholeColumns;
    for (const QString& column : k.columns) {
      listedColumns << column.section(QLatin1Char('|'), 0, 0);
      wholeColumns << column.section(QLatin1Char('|'), -1);
    }
    const sql::Rows whole = c.query(k.whole, {"S%"});
    QStringList expected = lines(whole, wholeColumns);
    ASSERT_FALSE(expected.isEmpty());
    if (expected.size() > 500) expected = expected.mid(0, 500);
    EXPECT_EQ(lines(c.call(k.procedure, k.args), listedColumns), expected);
  }
}

// The request master finds a slip by the patient's name as the patient files
// hold it now: a patient renamed in either file, registered after the
// request, or removed, whichever workstation or program made the change.
// Asked for one slip the list walks newest first; asked for a list's worth
// it reads the matching requests whole: both ways see the same names.
TEST(ListSearches, RequestMasterFindsSlipsByThePatientsNameAsItIsNow) {
  TestDb db;
  sql::Connection& c = db.conn();
  const QDateTime base(QDate(2025, 3, 3), QTime(9, 0));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H1', 'DELA CRUZ', 'ANA')"));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName) VALUES ('T1', 'BAUTISTA', 'LEO')"));
  int n = 0;
  const auto request = [&](const QString& hospNum) {
    ++n;
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, RefNum, RequestDate, Amount)"
                             " VALUES (?, 'EY', ?, ?, ?, 100)"),
              {QStringLiteral("Q%1").arg(n), hospNum, QStringLiteral("S%1").arg(n), base.addSecs(qint64(n) * 60)});
  };
  // More requests than a one-slip list reads whole.
  for (int i = 0; i < 30; ++i) request(QStringLiteral("H1"));
  request(QStringLiteral("T1"));
  request(QStringLiteral("H9"));  // a patient the files do not know yet
  // Newer requests of another patient, so a walk passes pages of them first.
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H2', 'REYES', 'JUAN')"));
  for (int i = 0; i < 300; ++i) request(QStringLiteral("H2"));

  // The patients listed, then how many slips a one-slip and a whole list show.
  const auto found = [&](const char* text) -> QString {
    const auto list = [&](int wanted) {
      return c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_RequestMaster"), {QString::fromLatin1(text), wanted});
    };
    const sql::Rows one = list(1), all = list(500);
    QSet<QString> patients;
    for (const sql::Record& r : all) patients << r.text(QStringLiteral("HospNum")) + QLatin1Char(' ') + r.text(QStringLiteral("LastName"));
    return QStringList(patients.begin(), patients.end()).join(QLatin1Char(',')) + QStringLiteral(" %1/%2").arg(one.size()).arg(all.size());
  };
  EXPECT_EQ(found("dela"), QStringLiteral("H1 DELA CRUZ 1/30"));
  // The walked slip is totalled from its requests, which name no stay.
  const sql::Rows walked = c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_RequestMaster"), {QStringLiteral("DELA"), 1});
  ASSERT_EQ(walked.size(), 1u);
  EXPECT_EQ(walked[0].text(QStringLiteral("RefNum")), QStringLiteral("S30"));
  EXPECT_EQ(walked[0].integer(QStringLiteral("Items")), 1);
  EXPECT_EQ(walked[0].money(QStringLiteral("Amount")), vb::Money::fromInt(100));
  EXPECT_EQ(found("BAU"), QStringLiteral("T1 BAUTISTA 1/1"));
  EXPECT_EQ(found("YU"), QStringLiteral(" 0/0"));

  c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = 'ZAMORA' WHERE HospNum = 'H1'"));
  c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbCashPatient SET LastName = 'QUIZON' WHERE HospNum = 'T1'"));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H9', 'YU', 'MAY')"));
  request(QStringLiteral("H1"));
  EXPECT_EQ(found("DELA"), QStringLiteral(" 0/0"));
  EXPECT_EQ(found("ZAM"), QStringLiteral("H1 ZAMORA 1/31"));
  EXPECT_EQ(found("BAU"), QStringLiteral(" 0/0"));
  EXPECT_EQ(found("QUI"), QStringLiteral("T1 QUIZON 1/1"));
  EXPECT_EQ(found("YU"), QStringLiteral("H9 YU 1/1"));

  // Another workstation's session renames too; a walk-in given a master
  // file record is listed by the master file's name.
  auto other = db.openAnother();
  other->execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = 'ABAD' WHERE HospNum = 'H9'"));
  other->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T1', 'CRUZ', 'LEO')"));
  EXPECT_EQ(found("ABAD"), QStringLiteral("H9 ABAD 1/1"));
  EXPECT_EQ(found("CRUZ"), QStringLiteral("T1 CRUZ 1/1"));
  EXPECT_EQ(found("QUI"), QStringLiteral(" 0/0"));
  other->execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster WHERE HospNum = 'T1'"));
  EXPECT_EQ(found("QUI"), QStringLiteral("T1 QUIZON 1/1"));
}

// A common name whose groups are long (slips of ten requests, assessments of
// ten lines): the first walk, sized for a few rows a group, finds fewer
// groups than asked, and is read again, longer, until the list is full.
TEST(ListSearches, ACommonNameWithLongGroupsIsWalkedFurtherUntilTheListIsFull) {
  TestDb db;
  sql::Connection& c = db.conn();
  const QDateTime base(QDate(2025, 3, 3), QTime(9, 0));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H1', 'DELA CRUZ', 'ANA')"));
  for (int n = 0; n < 50; ++n) {
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, RefNum, RequestDate, Amount)"
                             " VALUES (?, 'EY', 'H1', '2600001', ?, ?, 100)"),
              {QStringLiteral("Q%1").arg(n), QStringLiteral("S%1").arg(n / 10), base.addSecs(qint64(n) * 60)});
    c.execute(
        QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                       " RefNum, SectionID, RecordStatus) VALUES ('H1', '2600001', 'DELA CRUZ, ANA', ?, ?, 'E001', 100, ?, 'EY', '')"),
        {base.addSecs(qint64(n) * 60), QStringLiteral("Q%1").arg(n), QStringLiteral("A%1").arg(n / 10)});
  }
  // Two slips, the newest, each totalled whole.
  const sql::Rows slips = c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_RequestMaster"), {QStringLiteral("DELA"), 2});
  QStringList shown;
  for (const sql::Record& r : slips)
    shown << QStringLiteral("%1 %2").arg(r.text(QStringLiteral("RefNum"))).arg(r.integer(QStringLiteral("Items")));
  EXPECT_EQ(shown, QStringList({QStringLiteral("S4 10"), QStringLiteral("S3 10")}));
  // Two assessments, the newest, every line of each.
  const sql::Rows lines =
      c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_AssessmentStatus"), {QStringLiteral("EY"), QStringLiteral("DELA"), 2});
  QMap<QString, int> perAssessment;
  for (const sql::Record& r : lines) ++perAssessment[r.text(QStringLiteral("RefNum"))];
  EXPECT_EQ(perAssessment, (QMap<QString, int>{{QStringLiteral("A3"), 10}, {QStringLiteral("A4"), 10}}));
}

// The pharmacy status finds a line by the patient's last name in the master
// file as it is now, on both ways of reading (walked for one line, read
// whole for a list's worth).
TEST(ListSearches, PharmacyStatusFindsLinesByThePatientsNameAsItIsNow) {
  TestDb db;
  sql::Connection& c = db.conn();
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H1', 'DELA CRUZ', 'ANA')"));
  const auto line = [&](const QString& hospNum) {
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, RequestDeptID, ItemID, RequestDate)"
                             " VALUES (?, '2600001', 'PH', 'EY', 'AMOX', ?)"),
              {hospNum, QDateTime(QDate(2025, 3, 3), QTime(9, 0))});
  };
  for (int i = 0; i < 30; ++i) line(QStringLiteral("H1"));
  line(QStringLiteral("H9"));  // a patient the master file does not know yet
  // Newer lines of another patient, so a walk passes pages of them first.
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H2', 'REYES', 'JUAN')"));
  for (int i = 0; i < 300; ++i) line(QStringLiteral("H2"));
  // The names listed, then how many lines a one-line and a whole list show.
  const auto found = [&](const char* text) -> QString {
    const auto list = [&](int wanted) {
      return c.call(QStringLiteral("CLINICAL_AREA..spEndo_PHStatus"), {QString::fromLatin1(text), QStringLiteral("EY"), wanted});
    };
    const sql::Rows one = list(1), all = list(500);
    QSet<QString> names;
    for (const sql::Record& r : all) names << r.text(QStringLiteral("PatientName")).section(QLatin1Char(','), 0, 0);
    return QStringList(names.begin(), names.end()).join(QLatin1Char(',')) + QStringLiteral(" %1/%2").arg(one.size()).arg(all.size());
  };
  EXPECT_EQ(found("DELA"), QStringLiteral("DELA CRUZ 1/30"));
  c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = 'ZAMORA' WHERE HospNum = 'H1'"));
  db.openAnother()->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H9', 'YU', 'MAY')"));
  line(QStringLiteral("H1"));
  EXPECT_EQ(found("DELA"), QStringLiteral(" 0/0"));
  EXPECT_EQ(found("ZAM"), QStringLiteral("ZAMORA 1/31"));
  EXPECT_EQ(found("YU"), QStringLiteral("YU 1/1"));
  c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster WHERE HospNum = 'H9'"));
  EXPECT_EQ(found("YU"), QStringLiteral(" 0/0"));
}
