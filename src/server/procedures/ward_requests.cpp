#include "server/procedures/ward_requests.h"
#include "server/nursestatus.h"
#include "server/procedures/name_search.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>

namespace server {

namespace {

QString filters(const QString& idNum, const QString& patientType, sql::Params& p) {
  QString where;
  if (!idNum.isEmpty()) {
    where += QStringLiteral(" AND L.IdNum = ?");
    p << idNum;
  }
  if (!patientType.isEmpty()) {
    where += QStringLiteral(" AND COALESCE(L.PatientType, ?) = ?");
    p << patientType << patientType;
  }
  return where;
}

QString patientName(const sql::Record& r) {
  const QString last = r.text(QStringLiteral("LastName")), first = r.text(QStringLiteral("FirstName")),
                middle = r.text(QStringLiteral("MiddleName"));
  if (last.isEmpty() && first.isEmpty()) return QString();
  QString name = last + QStringLiteral(", ") + first;
  if (!middle.isEmpty()) name += QLatin1Char(' ') + middle;
  return name;
}

WardRequestLine lineOf(const sql::Record& r) {
  WardRequestLine l;
  l.IdNum = r.text(QStringLiteral("IdNum"));
  l.HospNum = r.text(QStringLiteral("HospNum"));
  l.PatientType = r.text(QStringLiteral("PatientType"));
  l.RevenueID = r.text(QStringLiteral("RevenueID"));
  l.ItemID = r.text(QStringLiteral("ItemID"));
  l.Description = r.text(QStringLiteral("Description"));
  l.ItemType = r.text(QStringLiteral("ItemType"));
  l.Price = r.value(QStringLiteral("Price"));
  l.Quantity = r.value(QStringLiteral("Quantity"));
  l.Amount = r.value(QStringLiteral("Amount"));
  l.RequestNum = r.text(QStringLiteral("RequestNum"));
  l.RequestBy = r.text(QStringLiteral("RequestBy"));
  l.RequestDate = r.dateTime(QStringLiteral("RequestDate"));
  l.Remarks = r.text(QStringLiteral("Remarks"));
  l.DoctorID = r.text(QStringLiteral("DoctorID"));
  l.Printed = r.text(QStringLiteral("Printed"));
  l.Highlight = r.text(QStringLiteral("Highlight"));
  l.LineID = r.integer(QStringLiteral("LineID"));
  return l;
}

// The keys of the lines' patients, stays and doctors, each once.
QVariantList keysOf(const std::vector<WardRequestLine>& lines, QString WardRequestLine::*key) {
  QVariantList keys;
  QSet<QString> seen;
  for (const WardRequestLine& l : lines) {
    const QString& k = l.*key;
    if (k.isEmpty() || seen.contains(k)) continue;
    seen.insert(k);
    keys << k;
  }
  return keys;
}

// A key list of any length in one of a few statement texts on SQLite.
int slotsFor(qsizetype keys) {
  int slots = 16;
  while (slots < keys) slots *= 2;
  return slots;
}

// The patient's name and room and the doctor's name of each line, read by
// their keys in one statement. Joined to the lines, a planner hashed the
// whole patient master, or read the doctors' table once per doctor.
void addNames(sql::Connection& c, std::vector<WardRequestLine>& lines) {
  if (lines.empty()) return;
  const QVariantList patients = keysOf(lines, &WardRequestLine::HospNum), stays = keysOf(lines, &WardRequestLine::IdNum),
                     doctors = keysOf(lines, &WardRequestLine::DoctorID);
  sql::Params p;
  const KeyedRows m = keyedRows(c, QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("M"), QStringLiteral("HospNum"),
                                QStringLiteral("TEXT"), patients, slotsFor(patients.size()), QStringLiteral("1 = 1"), {}, p);
  const KeyedRows s = keyedRows(c, QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("P"), QStringLiteral("IdNum"),
                                QStringLiteral("TEXT"), stays, slotsFor(stays.size()), QStringLiteral("1 = 1"), {}, p);
  const KeyedRows d = keyedRows(c, QStringLiteral("BUILD_FILE..tbCoDoctor"), QStringLiteral("D"), QStringLiteral("DoctorID"),
                                QStringLiteral("TEXT"), doctors, slotsFor(doctors.size()), QStringLiteral("1 = 1"), {}, p);
  QHash<QString, QString> names, rooms, doctorNames;
  for (const sql::Record& r :
       c.query(QStringLiteral("SELECT 'M' AS Kind, M.HospNum AS KeyValue, M.LastName AS LastName, M.FirstName AS FirstName,"
                              " M.MiddleName AS MiddleName FROM ") +
                   m.from + QStringLiteral(" WHERE ") + m.where +
                   QStringLiteral(" UNION ALL SELECT 'P', P.IdNum, P.RoomID, NULL, NULL FROM ") + s.from + QStringLiteral(" WHERE ") +
                   s.where + QStringLiteral(" UNION ALL SELECT 'D', D.DoctorID, D.LastName, D.FirstName, NULL FROM ") + d.from +
                   QStringLiteral(" WHERE ") + d.where,
               p)) {
    const QString kind = r.text(QStringLiteral("Kind")), key = r.text(QStringLiteral("KeyValue"));
    if (kind == QLatin1String("M"))
      names.insert(key, patientName(r));
    else if (kind == QLatin1String("P"))
      rooms.insert(key, r.text(QStringLiteral("LastName")));
    else if (const QString last = r.text(QStringLiteral("LastName")); !last.isEmpty())
      doctorNames.insert(key, last + QStringLiteral(", ") + r.text(QStringLiteral("FirstName")));
  }
  for (WardRequestLine& l : lines) {
    l.PatientName = names.value(l.HospNum);
    // Out-patients have no room of their own.
    l.RoomID = l.PatientType == QLatin1String("O") ? QStringLiteral("OPD") : rooms.value(l.IdNum);
    l.DoctorName = doctorNames.value(l.DoctorID);
  }
}

}  // namespace

QString pendingStatus(const QString& alias) {
  const QString column = alias.isEmpty() ? QStringLiteral("RecordStatus") : alias + QStringLiteral(".RecordStatus");
  return nursestatus::pendingSql(column);
}

namespace {

// One " FROM ... WHERE ..." of a source's pending lines, with its arguments.
// A source is read in branches that each start from the department's own
// entries of the pending lines' indexes led by the department, so other
// sections' waiting work is not read (save lines written without a
// department, below); the branches of a source never share a line.
using Branches = std::vector<WardLinesQuery>;

WardLinesQuery branch(const QString& from, const QString& where, sql::Params params, const QString& idNum, const QString& patientType) {
  const QString filter = filters(idNum, patientType, params);
  return {from + QStringLiteral(" WHERE ") + where + filter, std::move(params)};
}

// Whether a line of the line L's request in the communication file (where
// `also` holds) exists: looked up on the file's request index for each line
// L, never joined. A join is the server's choice, and on a plan made for no
// department in particular, or on pages not yet vacuumed, it chose to read
// the whole file (every request ever written) into a hash at every poll.
QString requestLine(const QString& also, bool exists) {
  return QStringLiteral(" AND (SELECT 1 FROM STATION..tbNurseCommunicationFile K WHERE K.IdNum = L.IdNum AND K.RequestNum = L.RequestNum") +
         also + QStringLiteral(" LIMIT 1) ") + (exists ? QStringLiteral("IS NOT NULL") : QStringLiteral("IS NULL"));
}

// The communication file's pending lines of the department. A request is the
// department's when one of its lines names it; the supplies a ward asks with
// an exam come with it, written without a department. A line that names the
// department is its own proof; a line without one needs another line of its
// request that does (which may be processed already), so each pending line
// written without a department, whoever's, is looked at once.
Branches communicationSource(const QString& department, const QString& idNum, const QString& patientType) {
  const QString from = QStringLiteral(" FROM STATION..tbNurseCommunicationFile L");
  const QString pending = pendingStatus(QStringLiteral("L"));
  return {branch(from, pending + QStringLiteral(" AND L.DepartmentID = ?"), {department}, idNum, patientType),
          branch(from,
                 pending + QStringLiteral(" AND L.DepartmentID IS NULL") +
                     requestLine(QStringLiteral(" AND (K.DepartmentID = ? OR K.RevenueID = ?)"), true),
                 {department, department}, idNum, patientType)};
}

// The same of the log book's lines of requests the communication file does
// not hold: a line is the department's when its department or its revenue
// code names it.
Branches logBookSource(const QString& department, const QString& idNum, const QString& patientType) {
  const QString from = QStringLiteral(" FROM STATION..tbNurseLogBook L");
  const QString pending = pendingStatus(QStringLiteral("L"));
  const QString notTwin = requestLine(QString(), false);
  return {branch(from, pending + QStringLiteral(" AND L.DepartmentID = ?") + notTwin, {department}, idNum, patientType),
          branch(from, pending + QStringLiteral(" AND L.RevenueID = ? AND (L.DepartmentID IS NULL OR L.DepartmentID <> ?)") + notTwin,
                 {department, department}, idNum, patientType)};
}

// The branches as one statement selecting columns, joined by op ("UNION ALL"
// where they cannot share a row, "UNION" to drop repeats).
WardLinesQuery selecting(const QString& columns, const Branches& branches, const QString& op) {
  WardLinesQuery q;
  for (const WardLinesQuery& b : branches) {
    if (!q.statement.isEmpty()) q.statement += QLatin1Char(' ') + op + QLatin1Char(' ');
    q.statement += QStringLiteral("SELECT ") + columns + b.statement;
    q.params += b.params;
  }
  return q;
}

const QString kUnionAll = QStringLiteral("UNION ALL");

}  // namespace

WardLinesQuery pendingCommunicationLines(const QString& department, const QString& idNum, const QString& patientType) {
  return selecting(QStringLiteral("L.CommID AS LineID, L.IdNum, L.HospNum, L.PatientType, L.RevenueID, L.ItemID, L.Description,"
                                  " L.ItemType, L.Price,"
                                  " L.Quantity, L.Amount, L.RequestNum, L.RequestBy, L.RequestDate, L.Remarks, L.DoctorID, L.Printed,"
                                  " L.Highlight"),
                   communicationSource(department, idNum, patientType), kUnionAll);
}

WardLinesQuery pendingLogBookLines(const QString& department, const QString& idNum, const QString& patientType) {
  return selecting(QStringLiteral("L.LogID AS LineID, L.IdNum, L.HospNum, L.PatientType, L.RevenueID, L.ItemID, L.Description,"
                                  " NULL AS ItemType,"
                                  " NULL AS Price, L.Quantity, L.Amount, L.RequestNum, L.RequestBy, L.RequestDate, NULL AS Remarks,"
                                  " NULL AS DoctorID, NULL AS Printed, NULL AS Highlight"),
                   logBookSource(department, idNum, patientType), kUnionAll);
}

WardLinesQuery pendingWardRequestCountQuery(const QString& department) {
  // The requests as pendingWardRequests keys them (a missing number as an
  // empty one), counted by the server in one statement: the main window asks
  // every second.
  Branches all = communicationSource(department, QString(), QString());
  for (WardLinesQuery& b : logBookSource(department, QString(), QString())) all.push_back(std::move(b));
  const WardLinesQuery keys =
      selecting(QStringLiteral("COALESCE(L.IdNum, '') AS IdNum, COALESCE(L.RequestNum, '') AS RequestNum"), all, QStringLiteral("UNION"));
  return {QStringLiteral("SELECT COUNT(*) AS n FROM (") + keys.statement + QStringLiteral(") X"), keys.params};
}

qint64 pendingWardRequestCount(sql::Connection& c, const QString& department) {
  const WardLinesQuery q = pendingWardRequestCountQuery(department);
  const auto r = c.first(q.statement, q.params);
  return r ? r->integer(QStringLiteral("n")) : 0;
}

std::vector<WardRequestLine> pendingWardLines(sql::Connection& c, const QString& department, const QString& idNum,
                                              const QString& patientType) {
  std::vector<WardRequestLine> out;
  for (const WardLinesQuery& q :
       {pendingCommunicationLines(department, idNum, patientType), pendingLogBookLines(department, idNum, patientType)}) {
    const size_t from = out.size();
    for (const sql::Record& r : c.query(q.statement, q.params)) out.push_back(lineOf(r));
    std::sort(out.begin() + qsizetype(from), out.end(),
              [](const WardRequestLine& a, const WardRequestLine& b) { return a.LineID < b.LineID; });
  }
  addNames(c, out);
  // By date, patient and request; within a request, the communication file's
  // lines first, each file's in the order they were written. Each line's
  // moment is worked out once: two local times compared are each converted
  // through the time zone, which cost more than reading the lines.
  struct Keyed {
    qint64 when;
    WardRequestLine line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(out.size());
  for (WardRequestLine& l : out) {
    const qint64 when = l.RequestDate.isValid() ? l.RequestDate.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    keyed.push_back({when, std::move(l)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.when != b.when) return a.when < b.when;
    if (a.line.IdNum != b.line.IdNum) return a.line.IdNum < b.line.IdNum;
    return a.line.RequestNum < b.line.RequestNum;
  });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = std::move(keyed[i].line);
  return out;
}

std::vector<WardRequest> pendingWardRequests(sql::Connection& c, const QString& department) {
  std::vector<WardRequest> out;
  QHash<QString, size_t> index;
  for (WardRequestLine& l : pendingWardLines(c, department)) {
    const QString key = l.IdNum + QChar(0) + l.RequestNum;
    auto it = index.constFind(key);
    if (it == index.cend()) {
      it = index.insert(key, out.size());
      out.push_back({l, {}, QString()});
    }
    WardRequest& r = out[it.value()];
    r.items << l.Description;
    if (l.Highlight == QLatin1String("Y")) r.highlight = QStringLiteral("Y");
    if (r.first.Remarks.isEmpty()) r.first.Remarks = l.Remarks;
    if (r.first.Printed.isEmpty()) r.first.Printed = l.Printed;
  }
  return out;
}

}  // namespace server
