/*
 * Builds the test hospital that benchmarks query, writing rows computed from a row index and a
 * seeded random generator. One call checks for the last patient and, if it is missing, fills
 * companies, patients, stays, visits, walk-ins and the nurse log book in a single transaction,
 * then refreshes the statistics. Row lambdas share one name source, so what a table receives
 * depends on the draws made for the tables before it. Stays, visits and log lines find their
 * patients and stays by drawing an index and passing it through the same number functions that
 * made the keys.
 */
#include "fakehospital.h"

#include "batchinsert.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <cmath>
#include <functional>
#include <random>

namespace fake {

// The number ranges must stay apart as the counts grow: patients run from 100000 to 299999,
// admissions from 1000000 to 1299999.
QString hospitalNumber(int i) { return QString::number(100000 + i); }
QString admissionNumber(int i) { return QString::number(1000000 + i); }
QString visitNumber(int i) { return QString::number(2000000 + i) + QLatin1Char('B'); }
// Counts from one, so index 0 gives T1. The letter keeps walk-ins distinct from the digits-only
// numbers in tbMaster.
QString walkInNumber(int i) { return QLatin1Char('T') + QString::number(i + 1); }

namespace {

// Common surnames, most frequent first; their weights fall as 1/rank.
const char* const kCommon[] = {
    "SANTOS",    "REYES",       "CRUZ",       "BAUTISTA", "GARCIA",   "OCAMPO",    "MENDOZA", "TORRES",   "TOMAS",   "ANDRADA",
    "CASTILLO",  "FLORES",      "VILLANUEVA", "RAMOS",    "CASTRO",   "RIVERA",    "AQUINO",  "NAVARRO",  "SALAZAR", "MERCADO",
    "DELA CRUZ", "DEL ROSARIO", "SORIANO",    "MORALES",  "GONZALES", "LOPEZ",     "DIAZ",    "PEREZ",    "ROXAS",   "TAN",
    "PEÑA",      "NUÑEZ",       "MUÑOZ",      "IBAÑEZ",   "DE LEON",  "DE GUZMAN", "PASCUAL", "SANTIAGO", "MARQUEZ", "VALDEZ",
    "GUTIERREZ", "HERNANDEZ",   "DOMINGO",    "MANALO",   "SY",       "LIM",       "GO",      "CHUA",     "ONG",     "VILLAREAL",
    "AGUILAR",   "ROSALES",     "SALVADOR",   "ESPIRITU", "BERNARDO", "FERNANDEZ", "JIMENEZ", "CABRERA",  "DIZON",   "LACSON"};
// 45 syllables give 2025 names of two parts and 91125 of three, which makes the long tail. Plain
// ASCII is required here because last() reads them as Latin-1, while the common names hold Ñ and
// are read as UTF-8.
const char* const kSyllables[] = {"BA", "CA", "DA", "GA", "LA", "MA", "NA", "PA", "SA", "TA", "BO", "CO", "DO", "GO", "LO",
                                  "MO", "NO", "PO", "SO", "TO", "BU", "CU", "DU", "GU", "LU", "MU", "NU", "PU", "SU", "TU",
                                  "BI", "DI", "LI", "MI", "NI", "PI", "SI", "TI", "AN", "AL", "AR", "IN", "ON", "EN", "YA"};
const char* const kFirst[] = {"JOSE",    "MARIA",   "JUAN",         "ANA",      "MARK",     "JOHN",    "MICHAEL", "ROSA",
                              "LUZ",     "PEDRO",   "CARLO",        "ANGELICA", "JOY",      "RICARDO", "ELENA",   "RAMON",
                              "TERESA",  "ANTONIO", "GRACE",        "PAOLO",    "KRISTINE", "EDUARDO", "CECILIA", "FERDINAND",
                              "LOURDES", "ROBERTO", "MA. CRISTINA", "NOEL",     "JOSEFINA", "ARNEL"};

class Names {
public:
  // The fixed seed gives the same sequence of draws on each run; adding or moving a draw changes
  // the rows that follow it.
  Names() : m_rnd(20261214) {
    std::vector<double> weights;
    // The 60 weights sum to about 4.68, so SANTOS takes about 21% of the common draws and, with
    // two thirds of patients drawing a common name, about 14% of all.
    for (std::size_t i = 0; i < std::size(kCommon); ++i) weights.push_back(1.0 / double(i + 1));
    m_common = std::discrete_distribution<int>(weights.begin(), weights.end());
  }
  // Two in three patients carry one of the common names; the rest a rare one
  // of two or three syllables.
  QString last() {
    if (m_rnd() % 3 != 0) return QString::fromUtf8(kCommon[m_common(m_rnd)]);
    QString name;
    const int parts = 2 + int(m_rnd() % 2);
    for (int i = 0; i < parts; ++i) name += QLatin1String(kSyllables[m_rnd() % std::size(kSyllables)]);
    return name;
  }
  QString first() { return QLatin1String(kFirst[m_rnd() % std::size(kFirst)]); }
  // Yields 0 to n - 1; n must be positive, since zero would divide by zero.
  int below(int n) { return int(m_rnd() % unsigned(n)); }

private:
  std::mt19937 m_rnd;
  std::discrete_distribution<int> m_common;
};

// The value count in each returned list must equal columns and follow the column order in head,
// which ends at VALUES.
void insertBatched(sql::Connection& c, const QString& head, int columns, int count, const std::function<QVariantList(int)>& row) {
  bench::insertBatched(c, head, columns, count, row, 250);
}

}  // namespace

void fillHospital(sql::Connection& c) {
  // The last patient's number, 299999, stands for the whole fill: everything is committed
  // together, so finding it means the other tables were filled too. A change to the other counts
  // goes unnoticed in a database that was kept.
  if (c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hospitalNumber(kPatients - 1)})) return;
  Names names;
  const QDateTime base(QDate(2021, 1, 4), QTime(8, 0));
  sql::Transaction tx(c);
  // Stays and visits below use just these two account numbers, so a new one there needs its
  // company here.
  c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('CASH', 'CASH'), ('HMO1', 'MAXICARE')"));
  insertBatched(c,
                QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,"
                               " HouseStreet, Barangay, Town, Province) VALUES "),
                11, kPatients, [&](int i) {
                  // Days stop at 28 so that each drawn month, February included, gives a valid
                  // birth date.
                  return QVariantList{hospitalNumber(i),
                                      names.last(),
                                      names.first(),
                                      names.last(),
                                      i % 2 ? QStringLiteral("F") : QStringLiteral("M"),
                                      QDate(1935 + names.below(88), 1 + names.below(12), 1 + names.below(28)),
                                      names.below(6),
                                      QStringLiteral("%1 RIZAL ST.").arg(1 + names.below(300)),
                                      QStringLiteral("POBLACION"),
                                      QStringLiteral("PASIG"),
                                      QStringLiteral("METRO MANILA")};
                });
  // Stays follow one another in time; the latest ones are still open.
  insertBatched(c,
                QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID,"
                               " CashBasis, Age) VALUES "),
                9, kAdmissions, [&](int i) {
                  // One stay every 500 seconds spreads 300000 of them over about 1736 days, from
                  // January 2021 into October 2025.
                  const QDateTime adm = base.addSecs(qint64(i) * 500);
                  // Indexes from 298000 on stay open with null discharge and billing dates; being
                  // the newest, they cover the last eleven days or so of admissions.
                  const bool closed = i < kAdmissions - kOpenAdmissions;
                  // The patient is drawn at random, so one may have several stays and another
                  // none. Every fourth stay is on the HMO1 account.
                  return QVariantList{admissionNumber(i),
                                      hospitalNumber(names.below(kPatients)),
                                      i % 4 ? QStringLiteral("CASH") : QStringLiteral("HMO1"),
                                      adm,
                                      closed ? QVariant(adm.addDays(4)) : QVariant(),
                                      closed ? QVariant(adm.addDays(4)) : QVariant(),
                                      QStringLiteral("R%1").arg(100 + names.below(400)),
                                      i % 50 == 0 ? 1 : 0,
                                      0};
                });
  insertBatched(
      c, QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate) VALUES "), 6,
      kVisits, [&](int i) {
        const QDateTime adm = base.addSecs(qint64(i) * 500);
        // The last 3000 visits are open; the others end after two hours and are billed a day after
        // they began.
        const bool closed = i < kVisits - kOpenVisits;
        return QVariantList{visitNumber(i),
                            hospitalNumber(names.below(kPatients)),
                            i % 4 ? QStringLiteral("CASH") : QStringLiteral("HMO1"),
                            adm,
                            closed ? QVariant(adm.addSecs(7200)) : QVariant(),
                            closed ? QVariant(adm.addDays(1)) : QVariant()};
      });
  insertBatched(
      c,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Civilstatusid,"
                     " Age) VALUES "),
      8, kWalkIns, [&](int i) {
        // Walk-ins have no row in tbMaster, so their names and birth date are stored here.
        return QVariantList{walkInNumber(i),
                            names.last(),
                            names.first(),
                            names.last(),
                            QStringLiteral("F"),
                            QDate(1950 + names.below(70), 1 + names.below(12), 1 + names.below(28)),
                            1,
                            QStringLiteral("40")};
      });
  // The log book: processed lines ("X"), then a few awaiting the department
  // (empty) and a few the ward revoked ("R").
  const int pending = 30, revoked = 20;
  insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,"
                     " RequestNum, RequestBy, RequestDate, RecordStatus, DepartmentID) VALUES "),
      13, kProcessedLogBookLines + pending + revoked, [&](int i) {
        const int stay = kAdmissions - 1 - names.below(kAdmissions);
        // Indexes 0 to 399999 are processed, 400000 to 400029 await the department and 400030 to
        // 400049 are revoked. As dates rise with the index, the unprocessed lines are also the
        // newest.
        const QVariant status = i < kProcessedLogBookLines             ? QVariant(QStringLiteral("X"))
                                : i < kProcessedLogBookLines + pending ? QVariant(QString())
                                                                       : QVariant(QStringLiteral("R"));
        // Dividing by two puts two successive lines under one request: 0 and 1 both get 500000.
        // RevenueID and DepartmentID use the same test on i, so they agree on every line.
        return QVariantList{hospitalNumber(names.below(kPatients)),
                            admissionNumber(stay),
                            QStringLiteral("I"),
                            i % 3 ? QStringLiteral("EY") : QStringLiteral("PH"),
                            QStringLiteral("EX%1").arg(names.below(40)),
                            QStringLiteral("ENDOSCOPY"),
                            1,
                            1500,
                            QString::number(500000 + i / 2),
                            QStringLiteral("NURSE"),
                            base.addSecs(qint64(i) * 300),
                            status,
                            i % 3 ? QStringLiteral("EY") : QStringLiteral("PH")};
      });
  tx.commit();
  // Runs after the commit, when the new rows are in place. A large table added to the fill belongs
  // in this list too, written with schema and table name rather than the double dots of the
  // statements.
  bench::refreshStatistics(c, {"patient_data.tbMaster", "patient_data.tbPatient", "patient_data.tbOutPatient", "patient_data.tbCashPatient",
                               "station.tbNurseLogBook"});
}

}  // namespace fake
