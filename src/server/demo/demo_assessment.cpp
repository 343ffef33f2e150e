// Cash assessments of admitted patients beside the out-patients' of the main
// window's demo: one waiting at the cashier (an exam, a doctor's fee and a
// drug), one paid and not yet charged, one revoked; and the counters the next
// assessment goes on from.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include "platform/vb/money.h"

#include <QDateTime>

namespace server {

void loadAssessmentDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  const QVariant null;
  struct Line {
    const char* hospNum;
    const char* idNum;
    const char* name;
    const char* ref;
    const char* request;
    const char* revenue;
    const char* code;
    int quantity;
    const char* amount;
    const char* status;
    const char* orNumber;
  };
  const Line lines[] = {
      {"000101", "2600001", "DELA CRUZ, JUAN SANTOS", "EY111", "EY9012", "EY", "EY002", 1, "10500", "", ""},
      {"000101", "2600001", "DELA CRUZ, JUAN SANTOS", "EY111", "EY9013", "MD", "DR001", 1, "3000", "", ""},
      {"000101", "2600001", "DELA CRUZ, JUAN SANTOS", "EY111", "EY9014", "PH", "PH0002", 2, "960", "", ""},
      {"000104", "2600002", "SANTOS, ANA CRUZ", "EY112", "EY9015", "EY", "EY001", 1, "7800", "1", "OR-55020"},
      {"000104", "2600002", "SANTOS, ANA CRUZ", "EY113", "EY9016", "EY", "EY003", 1, "6000", "R", ""},
  };
  for (const Line& l : lines) {
    const bool paid = *l.orNumber != '\0';
    s.exec(
        QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                       " UserID, RefNum, RevenueId, SectionID, RequestDoctorID, Quantity, RequestDoctor, RecordStatus, ORNumber,"
                       " PaidDate) VALUES (?, ?, ?, ?, ?, ?, ?, '1001', ?, ?, 'EY', 'DR002', ?, 'DR. JOSEFINA RIZAL', ?, ?, ?)"),
        {QString::fromLatin1(l.hospNum), QString::fromLatin1(l.idNum), QString::fromLatin1(l.name), now.addSecs(-2700),
         QString::fromLatin1(l.request), QString::fromLatin1(l.code), QVariant::fromValue(*vb::Money::parse(QString::fromLatin1(l.amount))),
         QString::fromLatin1(l.ref), QString::fromLatin1(l.revenue), l.quantity, QString::fromLatin1(l.status),
         QString::fromLatin1(l.orNumber), paid ? QVariant(now.addSecs(-1800)) : null});
  }
  s.exec(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET assessmentnum = ?, RequestNum = ?"), {113, 9016});
}

}  // namespace server
