// What the clinical screen's chart writes: a reading of vital signs, and the
// nursing profile with the patient's allergies. Each saving statement writes
// its one row whole, inserted or replaced, so two workstations saving the
// same patient end with one of the two rows, never a mix.
#include "server/nursestatus.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"
#include "platform/sql/save.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// A code or a text as given; NULL stays NULL, an empty text stays empty.
QVariant given(const Params& a, int i) { return arg(a, i).isNull() ? QVariant() : QVariant(arg(a, i).toString()); }

// Stay, reading time, blood pressure, temperature, pulse rate, respiratory
// rate, encoder: one new row per reading.
Rows updateVitalSigns(sql::Save& s, const Params& a) {
  const QString name = QStringLiteral("Nurse_UpdateVitalSigns");
  requireArgCount(name, a, {7});
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IdNum, VitalDate, BloodPressure, Temperature, PulseRate, RespiratoryRate,"
                        " Encoder) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {argText(a, 0), dateTimeArg(name, a, 1), given(a, 2), given(a, 3), given(a, 4), given(a, 5), argText(a, 6)});
  return {};
}

// Hospital number, allergies 1 to 5, the other allergies' text, allergies 6
// to 12.
Rows saveAllergy(sql::Save& s, const Params& a) {
  requireArgCount(QStringLiteral("Nurse_Save_Allergy"), a, {14});
  QStringList cols{QStringLiteral("Hospnum")};
  Params values{argText(a, 0)};
  for (int k = 1; k <= 5; ++k) cols << QStringLiteral("AllergyID%1").arg(k), values << argText(a, k);
  cols << QStringLiteral("Others"), values << given(a, 6);
  for (int k = 6; k <= 12; ++k) cols << QStringLiteral("AllergyID%1").arg(k), values << argText(a, k + 1);
  QStringList set;
  for (int i = 1; i < cols.size(); ++i) set << cols.at(i) + QStringLiteral(" = excluded.") + cols.at(i);
  s.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
             QStringLiteral("?, ").repeated(int(cols.size()) - 1) + QStringLiteral("?) ON CONFLICT (Hospnum) DO UPDATE SET ") +
             set.join(QStringLiteral(", ")),
         values);
  return {};
}

// Hospital number, stay, brief history, the nine findings, past history 1
// to 4, personal and social history 1 to 3, family history 1 to 4, when,
// who, the family history's other text, the other findings.
Rows saveProfile(sql::Save& s, const Params& a) {
  const QString name = QStringLiteral("Nurse_Save_Profile");
  requireArgCount(name, a, {27});
  static const QStringList cols{
      QStringLiteral("Hospnum"),     QStringLiteral("IDNum"),       QStringLiteral("briefhistory"), QStringLiteral("PEskin"),
      QStringLiteral("PEheadneck"),  QStringLiteral("PEthorax"),    QStringLiteral("PEabdomen"),    QStringLiteral("PEextremeties"),
      QStringLiteral("PElympnodes"), QStringLiteral("PEgenitalia"), QStringLiteral("PErectal"),     QStringLiteral("PEneurological"),
      QStringLiteral("PH1"),         QStringLiteral("PH2"),         QStringLiteral("PH3"),          QStringLiteral("PH4"),
      QStringLiteral("PSH1"),        QStringLiteral("PSH2"),        QStringLiteral("PSH3"),         QStringLiteral("FH1"),
      QStringLiteral("FH2"),         QStringLiteral("FH3"),         QStringLiteral("FH4"),          QStringLiteral("ProfileDate"),
      QStringLiteral("UserID"),      QStringLiteral("FMOthers"),    QStringLiteral("OtherPE")};
  Params values;
  for (int i = 0; i < cols.size(); ++i) {
    if (i == 23)
      values << dateTimeArg(name, a, i);
    else if (i < 2 || (i >= 12 && i <= 22) || i == 24)
      values << argText(a, i);
    else
      values << given(a, i);
  }
  QStringList set;
  for (int i = 2; i < cols.size(); ++i) set << cols.at(i) + QStringLiteral(" = excluded.") + cols.at(i);
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseProfile (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
             QStringLiteral("?, ").repeated(int(cols.size()) - 1) + QStringLiteral("?) ON CONFLICT (Hospnum, IDNum) DO UPDATE SET ") +
             set.join(QStringLiteral(", ")),
         values);
  return {};
}

// Stay: its pharmacy lines in the order they were asked, revoked ones left
// out, with their dosage. The clinical summary's medicines read the same
// list.
Rows kidneyListOfDrugs(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("spKidney_ListOfDrugs"), a, {1});
  return c.query(QStringLiteral("SELECT L.ItemID AS \"ItemID\", L.RequestDate AS \"TransDate\", L.Description AS \"Drug Name\","
                                " D.Dosage AS \"Dosage\", L.Quantity AS \"Quantity\", L.Remarks AS \"Remarks\""
                                " FROM STATION..tbNurseLogBook L LEFT JOIN BUILD_FILE..tbCoDosage D ON D.DosageID = L.DosageID"
                                " WHERE L.IdNum = ? AND L.RevenueID = 'PH' AND COALESCE(L.RecordStatus, '') NOT IN (?, ?)"
                                " ORDER BY L.RequestDate, L.LogID"),
                 {argText(a, 0), nursestatus::kRevoked, nursestatus::kShownRevoked});
}

}  // namespace

void registerChartProcedures(sql::ProcedureRegistry& r) {
  r.addWriting(QStringLiteral("STATION..Nurse_UpdateVitalSigns"), updateVitalSigns);
  r.addWriting(QStringLiteral("HEMODIALYSIS..Nurse_Save_Allergy"), saveAllergy);
  r.addWriting(QStringLiteral("HEMODIALYSIS..Nurse_Save_Profile"), saveProfile);
  // The ward keeps no second, edited list: the updated summary is the list.
  r.add(QStringLiteral("HEMODIALYSIS..spKidney_ListOfDrugs"), kidneyListOfDrugs);
  r.add(QStringLiteral("HEMODIALYSIS..spKidney_LoadupdatedSummary"), kidneyListOfDrugs);
}

}  // namespace server
