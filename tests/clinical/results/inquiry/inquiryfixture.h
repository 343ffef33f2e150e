#pragma once
// The result inquiry's workstation: the chart's patients (admission 2600001
// of H1 DELA CRUZ, visit 2600101B of H2 GARCIA) and a walk-in T0000124
// (LIM), two admissions whose names differ only where one has an underscore
// (SA_LVADOR 2600003, SALVADOR 2600004), and in each radiology section and
// the laboratory a result of each, under its charge slip. The clerk's
// result viewer records what it is asked to show.

#include "../reviewfixture.h"

namespace inquirytest {

using namespace reviewtest;

inline void addRadio(sql::Connection& c, const QString& dept, const QString& request, const QString& hosp, const QString& id,
                     const QString& slip, const QDateTime& when, const QString& exam = QStringLiteral("CHEST PA")) {
  c.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, RefNum,"
                           " ORNumber, RequestDate, ExamDate, ResultDate, Interpretation, RadiologistID)"
                           " VALUES (?, ?, ?, ?, 'X1', ?, ?, ?, ?, ?, ?, ?, 'D06')"),
            {dept, request, hosp, id, exam, slip, QString(QStringLiteral("OR") + slip), when.addSecs(-3600), when, when.addSecs(3600),
             QString(QStringLiteral("Reading of ") + request + QStringLiteral(".\n\nIMPRESSION: NORMAL."))});
}

inline void addInquiryLab(sql::Connection& c, const QString& request, const QString& hosp, const QString& id, const QString& slip,
                          const QString& exam, const QVariant& result, const QDateTime& when) {
  c.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, ORNum, HospNum, IdNum, SectionName, LabExamID,"
                           " LabExam, NormalValue, Result, Unit, RequestDate, ResultDate, SignedBy)"
                           " VALUES (?, ?, ?, ?, ?, 'HEMATOLOGY', 'LB1', ?, '120 - 160', ?, 'g/L', ?, ?, 'REYES RMT')"),
            {request, slip, QString(QStringLiteral("OR") + slip), hosp, id, exam, result, when.addSecs(-3600), when});
}

struct Stay {
  const char* hosp;
  const char* id;
  const char* slip;
};
inline const Stay kStays[] = {{"H1", "2600001", "CS1"},
                              {"H2", "2600101B", "CS2"},
                              {"T0000124", "T0000124", "CS3"},
                              {"H3", "2600003", "CS4"},
                              {"H4", "2600004", "CS5"}};

inline void addInquiryPatients(sql::Connection& c) {
  c.execute(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Sex) VALUES (?, ?, ?, ?, ?)"),
      {"T0000124", "LIM", "ANTONIO", QVariant(), "M"});
  for (const auto& [hosp, last] : {std::pair{"H3", "SA_LVADOR"}, std::pair{"H4", "SALVADOR"}}) {
    c.execute(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES (?, ?, 'ANA', 'B', 'F')"),
        {QString::fromLatin1(hosp), QString::fromLatin1(last)});
  }
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('2600003', 'H3', ?, '301')"),
            {kAdmitted});
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('2600004', 'H4', ?, '301')"),
            {kAdmitted});
  int n = 0;
  for (const Stay& s : kStays) {
    ++n;
    for (const char* dept : {"XR", "CT", "US"})
      addRadio(c, QString::fromLatin1(dept), QStringLiteral("%1-%2").arg(QString::fromLatin1(dept)).arg(n), QString::fromLatin1(s.hosp),
               QString::fromLatin1(s.id), QString::fromLatin1(s.slip), at(3, 8 + n));
    addInquiryLab(c, QStringLiteral("L-%1").arg(n), QString::fromLatin1(s.hosp), QString::fromLatin1(s.id), QString::fromLatin1(s.slip),
                  QStringLiteral("HEMOGLOBIN"), QStringLiteral("1%1").arg(n), at(3, 8 + n));
  }
}

// Patients whose names or numbers are on file as other screens wrote them:
// O'BRIEN in the master, O`BRIEN a walk-in (the walk-in boxes write a
// back-quote for an apostrophe), OBRIEN without a mark, D'ARC`Y with both
// marks; the walk-in 00t411, and UY (aB12) with visit 2600555b on slip cs77,
// written with lower-case letters. Each stay has an x-ray and a laboratory
// result.
inline void addMarkedPatients(sql::Connection& c) {
  const struct {
    const char *file, *hosp, *last, *id, *slip;
  } patients[] = {
      {"tbMaster", "H40", "O'BRIEN", "2600040", "CS40"},    {"tbCashPatient", "W41", "O`BRIEN", "W41", "CS41"},
      {"tbMaster", "H42", "OBRIEN", "2600042", "CS42"},     {"tbMaster", "H43", "D'ARC`Y", "2600043", "CS43"},
      {"tbCashPatient", "00t411", "TAN", "00t411", "CS44"}, {"tbMaster", "aB12", "UY", "2600555b", "cs77"},
  };
  for (const auto& p : patients) {
    const QString hosp = QString::fromLatin1(p.hosp), id = QString::fromLatin1(p.id), slip = QString::fromLatin1(p.slip);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..") + QString::fromLatin1(p.file) +
                  QStringLiteral(" (HospNum, LastName, FirstName, MiddleName, Sex) VALUES (?, ?, 'ANA', NULL, 'F')"),
              {hosp, QString::fromLatin1(p.last)});
    if (QLatin1String(p.file) == QLatin1String("tbMaster") && id.endsWith(QLatin1Char('b')))
      c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DoctorID)"
                               " VALUES (?, ?, 'CASH', ?, 'D01')"),
                {id, hosp, kAdmitted});
    else if (QLatin1String(p.file) == QLatin1String("tbMaster"))
      c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES (?, ?, ?, '302')"),
                {id, hosp, kAdmitted});
    addRadio(c, QStringLiteral("XR"), QStringLiteral("XR-") + id, hosp, id, slip, at(4, 8));
    addInquiryLab(c, QStringLiteral("L-") + id, hosp, id, slip, QStringLiteral("HEMOGLOBIN"), QStringLiteral("130"), at(4, 9));
  }
}

// What the result viewer was asked to show, member by member.
struct RecordingViewer : Drumlin::ResultViewer {
  QStringList shown;
  void show(const Drumlin::labresultviewer& v, const sql::Rows& results) override {
    shown << QStringLiteral("IdNumber=%1 UserID=%2 RequestNum=%3 AutoPrint=%4 CSNumber=%5 Patient=%6 rows=%7")
                 .arg(v.IdNumber, v.UserID, v.RequestNum, v.AutoPrint ? QStringLiteral("1") : QStringLiteral("0"), v.CSNumber,
                      v.PatientName)
                 .arg(results.size());
  }
};

struct Clerk : Review {
  RecordingViewer viewer;
  Clerk() {
    addInquiryPatients(conn());
    n.app.LabResultViewer->setViewer(&viewer);
  }
};

}  // namespace inquirytest
