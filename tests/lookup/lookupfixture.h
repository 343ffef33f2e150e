/*
 * Fills a test's database with patients, stays, visits and revenue codes, and answers for the pick
 * lists in place of a user. Each insert function adds one row and writes fixed values into the
 * columns its caller cannot choose, and tests compare against some of these. Stays and visits
 * carry the hospital number that links them to a master row. ScriptedPickLists records the input
 * of each opening and then hands out the next answer, so a test must queue its answers before it
 * starts the look-up.
 */
#pragma once
// Small fixtures for the look-up suites: patients of each kind, written
// straight into the tables the procedures read.

#include "lookup/picklists.h"
#include "support/testdb.h"

#include <QDateTime>
#include <deque>

namespace lookuptest {

inline void addMaster(testsupport::TestDb& db, const QString& hosp, const QString& last, const QString& first,
                      const QDate& birth = QDate(1980, 5, 17), const QVariant& civil = 2) {
  // The values are bound by position, with the literals 'M' and 'F' standing between the first
  // name and the birth date. A new column has to go into the same place in both lists.
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,"
                         " HouseStreet, Barangay, Town, Province) VALUES (?, ?, ?, 'M', 'F', ?, ?, '1 Main St.', 'Poblacion', 'PASIG',"
                         " 'METRO MANILA')"),
          {hosp, last, first, birth, civil});
}

inline void addAdmission(testsupport::TestDb& db, const QString& id, const QString& hosp, const QVariant& billing = QVariant(),
                         int cashBasis = 0, const QVariant& age = QVariant()) {
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, BillingDate, RoomID, CashBasis, Age)"
                         " VALUES (?, ?, 'CASH', ?, ?, '301', ?, ?)"),
          {id, hosp, QDateTime(QDate(2026, 3, 2), QTime(15, 5)), billing, cashBasis, age});
}

// A visit is open and unbilled unless dates are given. The admission is fixed at 2 March 2026,
// 09:30, and the out-patient test expects exactly that as texts.
inline void addVisit(testsupport::TestDb& db, const QString& id, const QString& hosp, const QVariant& discharged = QVariant(),
                     const QVariant& billing = QVariant()) {
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate)"
                         " VALUES (?, ?, 'HMO1', ?, ?, ?)"),
          {id, hosp, QDateTime(QDate(2026, 3, 2), QTime(9, 30)), discharged, billing});
}

inline void addWalkIn(testsupport::TestDb& db, const QString& hosp, const QString& last, const QString& first, const QVariant& civil = 1) {
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Civilstatusid,"
                         " Age, ZipCode) VALUES (?, ?, ?, 'X', 'M', ?, ?, '40', '1600')"),
          {hosp, last, first, QDate(1985, 1, 1), civil});
}

// The active argument reaches EndoActive alone; RecordStatus stays 'A' whatever is passed.
inline void addRevenue(testsupport::TestDb& db, const QString& id, const QString& name, const QString& active = QStringLiteral("Y")) {
  db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID,"
                         " WithItems, SearchInventory, InvCode) VALUES (?, ?, ?, 'A', 'PH01', 'Y', 1, 'INV')"),
          {id, name, active});
}

// A pick list that answers from a script and records what it was given.
class ScriptedPickLists : public lookup::PickLists {
public:
  // One queue serves all three kinds of list, so answers must stand in the order in which the
  // lists open, whichever kind comes first.
  std::deque<lookup::PickResult> answers;
  std::vector<lookup::PatientListInputs> patientLists;
  std::vector<QString> registeredOpds;
  std::vector<lookup::SearchInputs> searches;

  // The input is stored before next() runs, so it is on record even when no answer is left and
  // next() throws.
  lookup::PickResult patientList(const lookup::PatientListInputs& in) override {
    patientLists.push_back(in);
    return next();
  }
  lookup::PickResult registeredOpd(const QString& record) override {
    registeredOpds.push_back(record);
    return next();
  }
  lookup::PickResult search(const lookup::SearchInputs& in) override {
    searches.push_back(in);
    return next();
  }
  int shown() const { return int(patientLists.size() + registeredOpds.size() + searches.size()); }

private:
  lookup::PickResult next() {
    // front() on an empty deque is undefined behaviour; throwing turns an unexpected opening into
    // a test failure that names its cause.
    if (answers.empty()) throw std::logic_error("pick list shown without a scripted answer");
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

inline lookup::PickResult picked(const QString& code) { return {true, code}; }
inline lookup::PickResult closed() { return {false, QString()}; }

}  // namespace lookuptest
