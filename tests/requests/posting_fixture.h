#pragma once
// A logged-in workstation on a fresh database with what a posting draws on:
// the counters, a patient with a stay of each kind, the sections (the
// department's own "EY", doctors' fees "MD", a pharmacy and a central supply
// with stock, an x-ray section without stock, "E3"), and a request grid
// filled line by line. Every procedure call the posting makes is recorded.

#include "core/appstate.h"
#include "support/qtprinters.h"
#include "core/drugcomponents.h"
#include "requests/requestgrid.h"
#include "requests/requestposting.h"
#include "server/registry.h"
#include "support/testdb.h"

#include <QStringList>
#include <memory>
#include <ostream>

// Readable failures: texts print as texts.

namespace postingtest {

// The server's procedures, each call written down as "name: a|b|c" first.
class RecordingProcedures {
public:
  explicit RecordingProcedures(const QStringList& names) {
    for (const QString& name : names) {
      const sql::Procedure* real = server::procedures().find(name);
      const sql::WritingProcedure* writes = server::procedures().findWriting(name);
      if (!real && !writes) throw std::logic_error("unknown procedure " + name.toStdString());
      const QString shortName = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
      const auto record = [this, shortName](const sql::Params& a) {
        QStringList args;
        for (const QVariant& v : a)
          args << (v.typeId() == QMetaType::QDateTime                 ? QStringLiteral("<date>")
                   : v.metaType() == QMetaType::fromType<vb::Money>() ? vb::plainText(v.value<vb::Money>())
                                                                      : v.toString());
        calls << shortName + QStringLiteral(": ") + args.join(QLatin1Char('|'));
      };
      if (writes)
        m_registry.addWriting(name, [record, writes](sql::Save& s, const sql::Params& a) {
          record(a);
          return (*writes)(s, a);
        });
      else
        m_registry.add(name, [record, real](sql::Connection& c, const sql::Params& a) {
          record(a);
          return (*real)(c, a);
        });
    }
  }
  const sql::ProcedureRegistry* registry() const { return &m_registry; }
  // The calls of one procedure, in order.
  QStringList of(const QString& shortName) const {
    QStringList out;
    for (const QString& c : calls)
      if (c.startsWith(shortName + QStringLiteral(": "))) out << c.mid(shortName.size() + 2);
    return out;
  }
  QStringList calls;

private:
  sql::ProcedureRegistry m_registry;
};

inline const QStringList kPostingProcedures{
    QStringLiteral("CLINICAL_AREA..sp_Endo_IncRefNum"),
    QStringLiteral("CLINICAL_AREA..sp_Endo_IncRequestNum"),
    QStringLiteral("CLINICAL_AREA..sp_Endo_AddRequest"),
    QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile"),
    QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseLogBook"),
    QStringLiteral("CLINICAL_AREA..spGlobal_AddNurseLogBook"),
    QStringLiteral("CLINICAL_AREA..spGlobal_AddBill"),
    QStringLiteral("CLINICAL_AREA..spGlobal_UpdateCash"),
    QStringLiteral("CLINICAL_AREA..spSaveUserLogs"),
    QStringLiteral("CLINICAL_AREA..sp_Endo_DumpChargeSlip"),
};

// Sections, stock and the patient every posting test uses.
inline void addPostingMasterFiles(sql::Connection& c) {
  c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = 1234, requestnum = 5001"));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H100', 'DELA CRUZ', 'JUAN')"));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES ('2600007', 'H100', 'R201')"));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum) VALUES ('2600007B', 'H100')"));
  const struct {
    const char *id, *name, *location;
  } sections[] = {{"EY", "ENDOSCOPY", nullptr},     {"MD", "DOCTORS FEES", nullptr}, {"PH", "PHARMACY", "PH01"},
                  {"CS", "CENTRAL SUPPLY", "CS01"}, {"XR", "RADIOLOGY", nullptr},    {"E3", "ENDOSCOPY 3", nullptr}};
  for (const auto& s : sections)
    c.execute(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID)"
                       " VALUES (?, ?, 'Y', 'A', ?)"),
        {QString::fromLatin1(s.id), QString::fromLatin1(s.name), s.location ? QVariant(QString::fromLatin1(s.location)) : QVariant()});
  c.execute(
      QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, LocationName, InventoryType) VALUES ('PH01', 'PHARMACY', 'D')"));
  c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, LocationName, InventoryType) VALUES ('CS01', 'CSR', 'C')"));
  for (const auto& [item, location] : {std::pair{"SYR5", "PH01"}, std::pair{"GAUZE", "CS01"}}) {
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES (?, ?)"),
              {QString::fromLatin1(item), QString::fromLatin1(item)});
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, ?, 100)"),
              {QString::fromLatin1(item), QString::fromLatin1(location)});
  }
}

// One grid line: department, code, description, price, quantity, amount,
// location, column 8.
struct GridLine {
  const char *dept, *code, *description, *price, *quantity, *amount;
  const char* location = "";
  const char* col8 = "";  // the ward request number of a loaded nurse line
};

inline void fillGrid(requests::RequestGrid& g, requests::Screen screen, const std::vector<GridLine>& lines) {
  g.Initialize_PackageGrid(screen);
  g.setRows(int(lines.size()) + 2);
  int row = 1;
  for (const GridLine& l : lines) {
    g.setTextMatrix(row, requests::col::Department, QString::fromLatin1(l.dept));
    g.setTextMatrix(row, requests::col::Code, QString::fromLatin1(l.code));
    g.setTextMatrix(row, requests::col::Particular, QString::fromLatin1(l.description));
    g.setTextMatrix(row, requests::col::Price, QString::fromLatin1(l.price));
    g.setTextMatrix(row, requests::col::Quantity, QString::fromLatin1(l.quantity));
    g.setTextMatrix(row, requests::col::Amount, QString::fromLatin1(l.amount));
    g.setTextMatrix(row, requests::col::Location, QString::fromLatin1(l.location));
    g.setTextMatrix(row, requests::col::NurseRequestNum, QString::fromLatin1(l.col8));
    ++row;
  }
}

// The header of patient H100's visit 2600007B (out-patient screen) or admission
// 2600007 (in-patient screen, with a markup of 1.25), the screen's kept values.
inline requests::PostingInput postingInput(bool inPatient, requests::PostingMode mode = requests::PostingMode::Normal) {
  requests::PostingInput in;
  in.patientClass = inPatient ? QStringLiteral("I") : QStringLiteral("O");
  in.patientKind = inPatient ? QStringLiteral("I") : QString();
  in.mode = mode;
  in.hospNum = QStringLiteral("H100");
  in.idNum = inPatient ? QStringLiteral("2600007") : QStringLiteral("2600007B");
  in.patIdNum = in.idNum;
  in.room = inPatient ? QStringLiteral("R201") : QStringLiteral("OPD");
  in.doctorId = QStringLiteral("D01");
  in.doctorName = QStringLiteral("DR. REYES");
  in.lastName = QStringLiteral("DELA CRUZ");
  in.firstName = QStringLiteral("JUAN");
  in.requestingDoctorId = QStringLiteral("D09");
  in.cashOrNum = QStringLiteral("OR-55");
  in.nurseRequestNum = QStringLiteral("NR1");
  in.markupValue = inPatient ? *vb::Quantity::parse(QStringLiteral("1.25")) : vb::Quantity();
  in.keptChargeSlipNo = QStringLiteral("C999Y");
  return in;
}

// The receivable entry's posting of admission 2600007 (billed): patient class
// "I", no markup, no ward request.
inline requests::PostingInput receivablePostingInput(requests::PostingMode mode = requests::PostingMode::Normal) {
  requests::PostingInput in = postingInput(true, mode);
  in.patientKind.clear();
  in.receivable = true;
  in.markupValue = vb::Quantity();
  in.nurseRequestNum.clear();
  return in;
}

// A workstation logged in as employee 1001 (or the code given).
struct Workstation {
  core::AppState app;
  vb::ScriptedMessages messages;

  Workstation(const sql::ConnectionInfo& info, const QString& userId = QStringLiteral("ENDO")) {
    app.ui = &messages;
    app.HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
    app.Address1 = QStringLiteral("1 Test Street");
    app.DeptCode = QStringLiteral("10");
    app.DeptRevenueID = QStringLiteral("EY");
    app.SectionCode = QStringLiteral("EY");
    app.ChargeSlipSuffix = QStringLiteral("Y");
    auto once = std::make_shared<bool>(false);
    app.CurrentUser = std::make_unique<Halvex_User::clsCurrentUser>(
        info, [once, userId](const QString&, const QString&, const QString&) -> std::optional<Halvex_User::Credentials> {
          if (std::exchange(*once, true)) return std::nullopt;
          return Halvex_User::Credentials{userId, QStringLiteral("pw")};
        });
    app.CurrentUser->PasswordDeptCode = app.DeptCode;
    app.CurrentUser->ShowMain();
    if (!app.CurrentUser->Connected()) throw std::runtime_error("log-in failed");
    app.conEndo = app.CurrentUser->SQLConnection();
    core::CreateDrugComponents(app, app.conEndo);
  }
  sql::Connection& conn() { return *app.conEndo; }
};

struct PostingDb {
  testsupport::TestDb db;
  PostingDb() {
    db.addSettings();
    db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"));
    addPostingMasterFiles(db.conn());
  }
};

// Rows of a statement as "a|b|c" texts; the columns named with a leading '#'
// are amounts and print in plain form (1500.5), whatever the backend returns;
// NULL prints as nothing.
inline QStringList rowsOf(sql::Connection& c, const QString& select, const QStringList& columns, const sql::Params& params = {}) {
  QStringList out;
  for (const sql::Record& r : c.query(select, params)) {
    QStringList cells;
    for (const QString& col : columns) {
      if (col.startsWith(QLatin1Char('#')) && r.isNull(col.mid(1))) {
        cells << QString();
      } else if (col.startsWith(QLatin1Char('#'))) {
        QString t = r.money(col.mid(1)).toString();
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
        cells << t;
      } else {
        cells << r.text(col);
      }
    }
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

inline QString counters(sql::Connection& c) {
  const auto r = c.first(QStringLiteral("SELECT chargeslip, requestnum FROM CLINICAL_AREA..tbEndoSlip"));
  return r ? r->text(QStringLiteral("chargeslip")) + QLatin1Char('/') + r->text(QStringLiteral("requestnum")) : QString();
}

}  // namespace postingtest
