#pragma once
// The client editions' argument lists of sp_Save_Endo_Result, as the column
// each position comes back under, and a workstation with the staff nurses
// the editions name.

#include "resultfixture.h"

#include <QStringList>
#include <vector>

namespace editiontest {

inline const QString kSave = QStringLiteral("Clinical_Area..sp_Save_Endo_Result");
inline const QString kRead = QStringLiteral("CLINICAL_AREA..sp_Endo_Result");

inline const char* const kSections = " Result1 Result2 result3 result4 result5 result6 result7 result8 result9 result10 result11 result12 ";
inline const char* const kDoctors = " Remarks Interpretation EndoscopistID Endoscopist AnesthesiologistID Anesthesiologist ";

inline QString editionColumns(const char* head, const char* tail) {
  return QString::fromLatin1(head) + QString::fromLatin1(kSections) + QString::fromLatin1(kDoctors) + QString::fromLatin1(tail);
}

// One edition's argument list: the column each position comes back under
// ("-" for a value the server does not keep), position 1 first.
struct EditionCase {
  QString name;
  QStringList columns;
};

inline std::vector<EditionCase> editions() {
  return {
      {QStringLiteral("Joral"), editionColumns("RequestNum UserID Examdate Medications History instrument Anesthesia Biopsy rectal RVUCode",
                                               "NurseID1 NurseID2 NurseID3 NurseID4 Verifier")
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts)},
      {QStringLiteral("VBNX"),
       editionColumns("RequestNum Verifier Examdate Medications History instrument Anesthesia Biopsy rectal RVUCode",
                      "NurseID1 NurseID2 NurseID3 NurseID4 - Examdate_Ended")
           .split(QLatin1Char(' '), Qt::SkipEmptyParts)},
      {QStringLiteral("KOVA 41"), editionColumns("RequestNum UserID Examdate Medications History instrument Anesthesia Biopsy - RVUCode",
                                                 "NurseID1 - - - - Examdate_Ended result13 result14 - - - sedation rapidurease")
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts)},
      {QStringLiteral("KOVA 42"),
       editionColumns("RequestNum UserID Examdate Medications History instrument Anesthesia Biopsy - RVUCode",
                      "NurseID1 - - - - Examdate_Ended result13 result14 result15 result16 result17 sedation - UpTo")
           .split(QLatin1Char(' '), Qt::SkipEmptyParts)},
  };
}

// Each edition's list by name: "Joral", "VBNX", "KOVA 41", "KOVA 42".
inline EditionCase edition(const QString& name) {
  for (const EditionCase& e : editions())
    if (e.name == name) return e;
  return {};
}

// The arguments of a save: every position empty (the KOVA constants where
// the forms send them), then the given columns' values.
inline sql::Params argumentsFor(const EditionCase& e, const QString& request, const std::vector<std::pair<QString, QString>>& values) {
  sql::Params a;
  for (int i = 0; i < e.columns.size(); ++i) {
    const int position = i + 1;
    const bool constant = e.columns.at(i) == QLatin1String("-") && e.name.startsWith(QLatin1String("KOVA"));
    a << (position == 1 ? request
          : constant    ? (position == 9 || position == 41 ? QStringLiteral("N")
                           : position <= 32                ? QStringLiteral("NA")
                                                           : QString())
                        : QString());
  }
  for (const auto& [column, value] : values) {
    const int at = int(e.columns.indexOf(column));
    if (at > 0) a[at] = value;
  }
  return a;
}

struct EditionDesk : resulttest::ResultDesk {
  explicit EditionDesk(const QString& clientName = QStringLiteral("SIMC")) : ResultDesk(clientName) {
    db.exec(
        QStringLiteral("INSERT INTO PASSWORD..tbStaffUsers (EmployeeCode, LastName, FirstName, MiddleName, Position, Active) VALUES"
                       " ('N1', 'REYES', 'ANA', 'B', 'NURSE', 1), ('N2', 'CRUZ', 'LEA', '', 'NURSE', 1),"
                       " ('N3', 'DIAZ', 'RON', 'T', 'NURSE', 0), ('N4', 'GO', 'MAY', NULL, 'NURSE', 1)"));
  }
  std::optional<sql::Record> read(const QString& request) {
    const sql::Rows rows = conn().call(kRead, {request});
    if (rows.empty()) return std::nullopt;
    return rows.front();
  }
};

}  // namespace editiontest
