// Demo rows of the clinical screen's chart: vital signs of admission 2600001
// (DELA CRUZ, 000101) and of visit 2600101B (000102); DELA CRUZ's allergies
// (penicillin on the master, eggs and latex on the allergy row), his nursing
// profile and personal information; a past admission 2500011 with medicines
// (one revoked) and an x-ray, an ultrasound and a CT result, and a past visit
// 2500111B with its chest x-ray.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QDateTime>

namespace server {

// Adds to a patient who must already be on file: the master row of 000101 is updated, not
// inserted, and admission 2600001 is only referred to. Dates count back from the save's time, so
// the chart looks equally recent whenever the demo is loaded.
void loadChartDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  // Stands for a value a row does not have, such as a billing date, a dosage, or the slip or
  // receipt number of a result.
  const QVariant null;
  // The admission's three readings lie 20, 12 and 4 hours back, with the temperature falling from
  // 37.8 to 36.9, so a chart has a trend to show. The visit has a single reading, an hour old.
  insertRows(
      s,
      QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IdNum, VitalDate, BloodPressure, Temperature, PulseRate, RespiratoryRate,"
                     " Encoder) VALUES (?, ?, ?, ?, ?, ?, ?)"),
      {{"2600001", now.addSecs(-3600 * 20), "130/90", "37.8", "88", "20", "1002"},
       {"2600001", now.addSecs(-3600 * 12), "120/80", "37.2", "80", "18", "1002"},
       {"2600001", now.addSecs(-3600 * 4), "118/76", "36.9", "76", "18", "1001"},
       {"2600101B", now.addSecs(-3600), "110/70", "36.6", "72", "16", "1002"}});

  // The master row takes one coded allergy; the others go to the allergy table below, so a reader
  // needs both places for the full list.
  s.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Allergy1 = 'M1', BirthPlace = ?, Religion = ?, SpouseName = ?, FatherName = ?,"
                        " MotherName = ? WHERE HospNum = '000101'"),
         {QStringLiteral("MARIKINA CITY"), QStringLiteral("ROMAN CATHOLIC"), QStringLiteral("MARIA DELA CRUZ"),
          QStringLiteral("PEDRO DELA CRUZ"), QStringLiteral("ROSARIO SANTOS")});
  // One row carries both kinds of entry: a coded allergy, and free text in Others for one given in
  // words.
  s.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, Others) VALUES ('000101', 'F2', 'LATEX GLOVES')"));
  // History items are stored as codes, while the complaint and the examination findings are plain
  // text. The profile dates from 18 hours ago, between the first two vital-sign readings.
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, PH1, PH2, FH1, FH2, PSH1, briefhistory, PEskin, PEthorax,"
                        " PEabdomen, ProfileDate, UserID) VALUES ('000101', '2600001', '4', '12', '4', '5', '1', ?, ?, ?, ?, ?, 'NURSE')"),
         {QStringLiteral("THREE EPISODES OF COFFEE-GROUND VOMITUS SINCE YESTERDAY."), QStringLiteral("PALE, WARM"),
          QStringLiteral("CLEAR BREATH SOUNDS"), QStringLiteral("EPIGASTRIC TENDERNESS"), now.addSecs(-3600 * 18)});

  // Every date of the past stay and visit is counted from this one, so their order holds if the
  // 200 days are changed.
  const QDateTime past = now.addDays(-200);
  // Discharge and billing are both set, four days after admission, which makes this a closed stay
  // beside the current one of the same patient.
  insertRows(
      s,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID, AttendingDr,"
                     " AdmittingDr, Age) VALUES (?, '000101', 'CASH', ?, ?, ?, '301', 'DR001', 'DR002', 67)"),
      {{"2500011", past, past.addDays(4), past.addDays(4)}});
  // Joined to the stay by IdNum alone, so the number must be the one inserted above.
  insertRows(
      s,
      QStringLiteral(
          "INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, AdmittingDiagnosis, ChiefComplaint, FinalDiagnosis) VALUES (?, ?, ?, ?)"),
      {{"2500011", "PNEUMONIA", "COUGH AND FEVER FOR 5 DAYS", "COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK"}});
  // The visit begins and ends at the same moment, 30 days after the admission and so 170 days ago,
  // and has no billing date.
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, DoctorID)"
                            " VALUES (?, '000101', 'CASH', ?, ?, ?, 'DR001')"),
             {{"2500111B", past.addDays(30), past.addDays(30), null}});
  insertRows(s, QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IdNum, ChiefComplaint) VALUES (?, ?)"),
             {{"2500111B", "FOLLOW-UP AFTER PNEUMONIA"}});
  // Amoxicillin appears twice, 21 on the first day and 9 two days later, so the same item can come
  // in several rows of one stay. The vial is the row with status "R" and has no dosage. All four
  // requests fall before the discharge on day 4.
  insertRows(
      s,
      QStringLiteral(
          "INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, RequestDeptID, ItemID,"
          " Description, DosageID, Quantity, RequestBy, RequestDate, RecordStatus) VALUES ('000101', ?, 'I', 'PH', 'PH', 'EY', ?, ?, ?,"
          " ?, '1002', ?, ?)"),
      {{"2500011", "10001", "AMOXICILLIN 500MG CAPSULE", "TID", 21, past.addSecs(3600), "X"},
       {"2500011", "10002", "PARACETAMOL 500MG TABLET", "Q6", 12, past.addSecs(7200), "X"},
       {"2500011", "10004", "CEFUROXIME 750MG VIAL", null, 2, past.addDays(1), "R"},
       {"2500011", "10001", "AMOXICILLIN 500MG CAPSULE", "TID", 9, past.addDays(2), "X"}});
  // The stay's three results carry a charge slip and no receipt number, the visit's x-ray a
  // receipt number and no slip. In each row request, exam and result follow in time: XR-0101 is
  // requested 30 minutes after admission, taken at one hour and reported at two. HospNum is fixed
  // in the statement, so a row for another patient would need a placeholder there.
  insertRows(
      s,
      QStringLiteral(
          "INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, RefNum, ORNumber,"
          " RequestDate, ExamDate, ResultDate, Interpretation, RadiologistID) VALUES (?, ?, '000101', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {{"XR", "XR-0101", "2500011", "XR01", "CHEST PA", "C5011Y", null, past.addSecs(1800), past.addSecs(3600), past.addSecs(7200),
        "Patchy airspace opacities in the right lower lobe, consistent with pneumonia. Heart not enlarged.", "DR004"},
       {"US", "US-0101", "2500011", "US01", "WHOLE ABDOMEN", "C5012Y", null, past.addDays(1), past.addDays(1).addSecs(3600),
        past.addDays(1).addSecs(7200), "Normal liver, gallbladder, pancreas, spleen and kidneys.", "DR004"},
       {"CT", "CT-0101", "2500011", "CT01", "CHEST PLAIN", "C5013Y", null, past.addDays(2), past.addDays(2).addSecs(3600),
        past.addDays(2).addSecs(7200), "Right lower lobe consolidation with air bronchograms. No effusion.", "DR004"},
       {"XR", "XR-0131", "2500111B", "XR01", "CHEST PA", null, "OR-5001", past.addDays(30), past.addDays(30).addSecs(1800),
        past.addDays(30).addSecs(5400), "Resolved right lower lobe pneumonia.", "DR004"}});
}

}  // namespace server
