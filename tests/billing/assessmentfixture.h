#pragma once
// A logged-in workstation on a fresh database with what a cash assessment
// draws on (the posting fixture's sections, stock and patient H100 with
// admission 2600007 and visit 2600007B), an assessment grid filled line by
// line, and the rows an assessment leaves.

#include "requests/posting_fixture.h"

#include "billing/assessmentsave.h"
#include "requests/requestgrid.h"

#include <vector>

namespace assessmenttest {

using postingtest::rowsOf;

// One assessment line: department, code, description, price, quantity, amount.
struct Line {
  const char *dept, *code, *description, *price, *quantity, *amount;
};

inline void fillLines(requests::RequestGrid& g, const std::vector<Line>& lines) {
  namespace col = requests::col;
  g.Initialize_PackageGrid(requests::Screen::Assessment);
  g.setRows(int(lines.size()) + 2);
  int row = 1;
  for (const Line& l : lines) {
    g.setTextMatrix(row, col::Department, QString::fromLatin1(l.dept));
    g.setTextMatrix(row, col::Code, QString::fromLatin1(l.code));
    g.setTextMatrix(row, col::Particular, QString::fromLatin1(l.description));
    g.setTextMatrix(row, col::Price, QString::fromLatin1(l.price));
    g.setTextMatrix(row, col::Quantity, QString::fromLatin1(l.quantity));
    g.setTextMatrix(row, col::Amount, QString::fromLatin1(l.amount));
    ++row;
  }
}

// Patient H100's visit as the screen shows it after its look-up.
inline billing::AssessmentInput visitInput() {
  billing::AssessmentInput in;
  in.hospNum = QStringLiteral("H100");
  in.idNum = QStringLiteral("2600007B");
  in.lastName = QStringLiteral("DELA CRUZ");
  in.firstName = QStringLiteral("JUAN");
  in.middleName = QStringLiteral("P");
  in.doctorId = QStringLiteral(" D01 ");
  in.doctorName = QStringLiteral("DR. JOSE RIZAL");
  return in;
}

struct AssessmentDb : postingtest::PostingDb {
  postingtest::Workstation ws{db.info()};
  core::AppState& app = ws.app;

  QStringList assessments() {
    return rowsOf(ws.conn(), QStringLiteral("SELECT * FROM BILLING..tbCashAssessment ORDER BY AssessID"),
                  {"HospNum", "IDNum", "PatientName", "RequestNum", "Code", "#Amount", "UserID", "RefNum", "RevenueId", "SectionID",
                   "RequestDoctorID", "#Quantity", "RequestDoctor", "RecordStatus"});
  }
  QString counters() {
    const auto r = ws.conn().first(QStringLiteral("SELECT assessmentnum, RequestNum FROM BILLING..tbAssessmentNum"));
    return r ? r->text(QStringLiteral("assessmentnum")) + QLatin1Char('/') + r->text(QStringLiteral("RequestNum")) : QString();
  }
  QStringList userLogs() {
    return rowsOf(ws.conn(), QStringLiteral("SELECT Module, UserID, LogText FROM CLINICAL_AREA..tbUserLogs ORDER BY LogID"),
                  {"Module", "UserID", "LogText"});
  }
};

}  // namespace assessmenttest
