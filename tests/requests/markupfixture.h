#pragma once
// The department's markups written straight into their table: a holiday
// percentage (1), an inactive senior surcharge amount (2) and a STAT senior
// percentage (3).

#include "support/testdb.h"

namespace markuptest {

inline void addMarkup(testsupport::TestDb& db, int id, const char* markup, const char* description, const char* status,
                      const char* operation) {
  db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMarkupsettings (MarkupID, Markup, Description, Status, Operation)"
                         " VALUES (?, ?, ?, ?, ?)"),
          {id, QString::fromLatin1(markup), QString::fromLatin1(description), QString::fromLatin1(status), QString::fromLatin1(operation)});
}

inline void addThreeMarkups(testsupport::TestDb& db) {
  addMarkup(db, 2, "12.5", "SENIOR SURCHARGE", "I", "+");
  addMarkup(db, 1, "10", "HOLIDAY", "A", "*");
  addMarkup(db, 3, "20", "STAT SENIOR", "A", "*");
}

}  // namespace markuptest
