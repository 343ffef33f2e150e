/*
 * Builds the clinical summary as a flat list of formatted runs, in the order they are to be drawn.
 * The key's last letter decides whether the patient is read as a visit or as an admission, and
 * both look-ups fill one common set of facts, so the layout below them is written once. A stay
 * that cannot be opened loses its patient block, while the medicines and examinations are still
 * asked for by the same key. Text, font, size and colour travel together in each run, and a line
 * ends only where a run carries the line break.
 */
#include "clinical/chart/clinicalsummary.h"

#include "components/clsconfinement.h"
#include "components/clspatientsearch.h"
#include "core/appstate.h"
#include "core/texthelpers.h"
#include "platform/vb/runtime.h"
#include "platform/ui/resultcells.h"

#include <cmath>

namespace chart {

namespace {

const QString kCrlf = QStringLiteral("\r\n");
const QString kArial = QStringLiteral("Arial"), kCourier = QStringLiteral("Courier New");

QString pad(const QString& text, int width) { return core::PadString(text, width, 1); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// What the summary knows of the stay, from either kind of look-up.
struct StayFacts {
  QString lastName, firstName, middleName, age, idNumber, sex, hospNum, civilStatus, room, birthDate;
  QString attending, admitting, admittingDiagnosis, chiefComplaint, finalDiagnosis;
};

// An invalid date is passed on as an empty variant, so the conversion is never given a date that
// does not exist.
QString birthText(const QDateTime& d) { return vb::RTrim(vb::CStr(d.isValid() ? QVariant(d) : QVariant())); }

// A column of a result row as the lists show it ("" for NULL).
QString cell(const sql::Record& r, const QString& column) {
  // A column the result does not have reads as empty text, the same as a NULL, so a missing column
  // leaves a gap in the line and does not stop the summary.
  const int i = r.indexOf(column);
  return i < 0 ? QString() : ui::resultText(r, i);
}

}  // namespace

// Rounds with nearbyint, which by default takes a half to the even number: a length of 21 gives
// 29.5 and so 30 blanks, a length of 23 gives 28.5 and so 28. A length of 90 gives -5, which the
// max turns into 0.
int ClinicalSummary::centringBlanks(int length) { return std::max(0, int(std::nearbyint(40.0 - length / 2.0))); }

// Only trailing and leading blanks are dropped: "123B " is a visit, "123b" is not.
bool ClinicalSummary::isVisit(const QString& key) { return key.trimmed().endsWith(QLatin1Char('B')); }

QString ClinicalSummary::dateOnly(const QDateTime& when) {
  return when.isValid() ? vb::FormatDate(when, QStringLiteral("mm/dd/yyyy")) : QString();
}

std::vector<SummaryRun> ClinicalSummary::build(const ConfinementRow& row, const QString& hospNum) {
  std::vector<SummaryRun> runs;
  const auto add = [&runs](const QString& text, int size, const QString& font, long color, bool emphasis) {
    runs.push_back({text, size, font, color, emphasis});
  };
  // An empty line is a run of its own, because its height comes from the font size given with the
  // line break.
  const auto spacer = [&](bool emphasised) { add(kCrlf, 14, kArial, kBlue, emphasised); };
  const auto label = [&](const QString& t) { add(t, 10, kCourier, kBlue, false); };
  const auto value = [&](const QString& t) { add(t, 10, kCourier, kBlack, false); };

  spacer(false);
  const QString name = m_app.HospitalName.trimmed(), address = m_app.Address1.trimmed();
  value(blanks(centringBlanks(int(name.size()))) + name + kCrlf);
  value(blanks(centringBlanks(int(address.size()))) + address + kCrlf);
  add(blanks(62) + QStringLiteral("Clinical Summary") + kCrlf, 14, QStringLiteral("Monotype Corsiva"), kBlue, false);
  spacer(false);

  // Look-ups of the summary's own: the screen's patient stays where it is.
  const bool visit = isVisit(row.key);
  StayFacts f;
  bool found = false;
  if (visit) {
    Quindar::clsOutPatient v(&m_app.db());
    if ((found = v.OpenOutPatient(row.key, hospNum))) {
      const Quindar::clsPatientRecord& p = v.Patient;
      // The values are matched to StayFacts by position alone, and its fields are all strings, so
      // a swapped pair still compiles and prints under the wrong label. The blanks in this list
      // keep the places of what a visit does not supply here: the admitting doctor, the admitting
      // diagnosis and the final diagnosis.
      f = {p.LastName,
           p.FirstName,
           p.MiddleName,
           QString::number(p.Age),
           v.IdNumber,
           p.Sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female"),
           v.HospitalNumber,
           p.CivilStatus.Description,
           QStringLiteral("ER/OPD"),
           birthText(p.BirthDate),
           v.doctor1.CompleteName,
           QString(),
           QString(),
           v.OPDHistory.ChiefComplaint,
           QString()};
    }
  } else {
    Quindar::clsAdmission a(&m_app.db());
    if ((found = a.Open(row.key))) {
      const Quindar::clsPatientRecord& p = a.Patient;
      // Same order of fields as for a visit. The age comes from the admission here, not from the
      // patient record.
      f = {p.LastName,
           p.FirstName,
           p.MiddleName,
           QString::number(a.Age),
           a.IdNumber,
           p.Sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female"),
           a.HospitalNumber,
           p.CivilStatus.Description,
           a.Room.RoomID,
           birthText(p.BirthDate),
           a.AttendingDoctor1.CompleteName,
           a.AdmittingDoctor.CompleteName,
           a.History.AdmittingDiagnosis,
           a.History.ChiefComplaint,
           a.History.FinalDiagnosis};
    }
  }

  // Without an opened stay there are no facts to print, so the whole block goes, its admission and
  // discharge dates included.
  if (found) {
    // Prints three label and value pairs on one line. Label and value differ in colour, so each
    // needs its own run; the first two values are padded to 15 and 10 so that the next label
    // starts in the same column on each line, and only the third value ends the line.
    const auto line = [&](const QString& l1, const QString& v1, const QString& l2, const QString& v2, const QString& l3,
                          const QString& v3) {
      label(l1);
      value(QStringLiteral(" ") + pad(v1, 15));
      label(QStringLiteral(" ") + l2);
      value(QStringLiteral(" ") + pad(v2, 10));
      label(QStringLiteral(" ") + l3);
      value(QStringLiteral(" ") + v3 + kCrlf);
    };
    line(QStringLiteral("Lastname   :"), f.lastName, QStringLiteral("Age         :"), f.age, QStringLiteral("Admission Number :"),
         f.idNumber);
    line(QStringLiteral("Firstname  :"), f.firstName, QStringLiteral("Sex         :"), f.sex, QStringLiteral("Hospital Number  :"),
         f.hospNum);
    line(QStringLiteral("Middlename :"), f.middleName, QStringLiteral("Civil Status:"), f.civilStatus, QStringLiteral("Room/Ward Number :"),
         f.room);
    label(QStringLiteral("Birthdate  :"));
    value(QStringLiteral(" ") + f.birthDate + kCrlf);
    add(QString(57, QLatin1Char('_')) + kCrlf, 14, kArial, kBlack, false);
    spacer(false);

    // The label is emphasised and the value smaller and in another font, hence two runs; the
    // second one closes the line.
    const auto stayLine = [&](const QString& l, const QString& v) {
      add(l, 10, kCourier, kBlue, true);
      add(blanks(5) + v + kCrlf, 8, kArial, kBlack, false);
    };
    stayLine(QStringLiteral("Date Admitted        :"), dateOnly(row.admitted));
    stayLine(QStringLiteral("Date Discharged      :"), dateOnly(row.discharged));
    stayLine(QStringLiteral("Attending Physician  :"), f.attending);
    stayLine(QStringLiteral("Admitting Doctor     :"), f.admitting);
    stayLine(QStringLiteral("Admitting Diagnosis  :"), f.admittingDiagnosis);
    stayLine(QStringLiteral("Chief Complaints     :"), f.chiefComplaint);
    // A visit gets the label without a value. No line break goes with it, so the spacer that
    // follows is what ends this line.
    if (visit)
      add(QStringLiteral("Final Diagnosis      :"), 10, kCourier, kBlue, true);
    else
      stayLine(QStringLiteral("Final Diagnosis      :"), f.finalDiagnosis);
    spacer(true);
  }

  // The results component is kept in the application state and made at its first use; later
  // summaries use the same object.
  if (!m_app.ConfinementResults) m_app.ConfinementResults = std::make_unique<Caspen::clsConfinementResults>(&m_app.db());
  Caspen::clsConfinementResults& results = *m_app.ConfinementResults;
  const QString connection = m_app.db().connectionString();
  const auto meter = [this](size_t at, size_t count) {
    // The division is done in float, since whole numbers would give 0 until the last row: row 1 of
    // 3 reports 33, row 3 of 3 reports 100. The count cannot be zero, as the meter is called only
    // from inside a loop over the rows.
    if (progress) progress(int(float(at) / float(count) * 100.0f));
  };

  const sql::Rows medicines = results.GetConfinementResults(connection, row.key, Caspen::clsConfinementResults::kMedicines);
  if (!medicines.empty()) {
    add(QStringLiteral("Medications :") + kCrlf, 10, kArial, kBlue, true);
    add(blanks(7) + pad(QStringLiteral("Rx Date"), 13) + pad(QStringLiteral("Brand Name"), 35) + pad(QStringLiteral("Dosage"), 25) +
            pad(QStringLiteral("Qty"), 5) + kCrlf,
        8, kCourier, kBlack, false);
  }
  for (size_t i = 0; i < medicines.size(); ++i) {
    meter(i + 1, medicines.size());
    const sql::Record& m = medicines[i];
    // A medicine without a date is left out, but after the meter has moved, so the percentage
    // still reaches 100 when the last row is skipped.
    if (m.isNull(QStringLiteral("TransDate"))) continue;
    add(pad(cell(m, QStringLiteral("TransDate")), 10) + blanks(3) + pad(cell(m, QStringLiteral("Drug Name")), 30) + blanks(5) +
            pad(cell(m, QStringLiteral("Dosage")), 20) + blanks(5) + pad(cell(m, QStringLiteral("Quantity")), 3) + blanks(2) + kCrlf,
        8, kCourier, kBlack, false);
  }
  spacer(true);

  struct Kind {
    QString mode, heading;
    bool spacerAfter;
  };
  const Kind kinds[] = {{Caspen::clsConfinementResults::kXray, QStringLiteral("Xray Examinations :"), true},
                        {Caspen::clsConfinementResults::kUltrasound, QStringLiteral("Ultrasound Examinations :"), true},
                        {Caspen::clsConfinementResults::kCTScan, QStringLiteral("CT-Scan Examinations :"), false}};
  // The three kinds share one layout and differ in mode and heading. A kind without results prints
  // no heading, yet its spacer still comes if it has one; the last kind has none because nothing
  // follows it.
  for (const Kind& k : kinds) {
    const sql::Rows exams = results.GetConfinementResults(connection, row.key, k.mode);
    if (!exams.empty()) add(k.heading + kCrlf, 10, kArial, kBlue, true);
    for (size_t i = 0; i < exams.size(); ++i) {
      meter(i + 1, exams.size());
      const sql::Record& e = exams[i];
      add(blanks(10) + cell(e, QStringLiteral("Examination")) + QStringLiteral(" ") + cell(e, QStringLiteral("Exam. Date")) + kCrlf, 8,
          kArial, kBlue, false);
      add(cell(e, QStringLiteral("Interpretation")) + kCrlf, 8, kArial, kBlack, false);
      add(kCrlf, 8, kArial, kBlack, false);
    }
    if (k.spacerAfter) spacer(true);
  }
  return runs;
}

}  // namespace chart
