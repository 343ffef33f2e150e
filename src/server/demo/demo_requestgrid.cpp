// Demo rows of the department request grid: a laboratory chemistry profile
// (its own code, priced as one exam, standing for three exams), and exams a
// nurse may order more than one of at once: a laboratory and an x-ray
// procedure and an ultrasound exam.
#include "server/demodata.h"
#include "platform/sql/save.h"

namespace server {

void loadRequestGridDemo(sql::Save& s) {
  insertRows(
      s,
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, SectionCode, RateA, RateB, RateC, RateD, RateE, RateF,"
                     " RateG, RateH, Status, Common) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {{"LP1", "BASIC CHEMISTRY PROFILE", "CH", "1200", "1300", "1400", "1500", "1600", "1200", "1100", "1300", "A", "N"}});
  insertRows(s, QStringLiteral("INSERT INTO STATION..tbNurseLabProfile (ProfileID, LabExamID) VALUES (?, ?)"),
             {{"LP1", "L02"}, {"LP1", "L04"}, {"LP1", "L07"}});
  const QString cap = QStringLiteral("UPDATE BUILD_FILE..%1 SET Isprocedure = 1, Openquantity = 1, MaxQty = ? WHERE %2 = ?");
  s.exec(cap.arg(QStringLiteral("tbCoLabExam"), QStringLiteral("LabExamID")), {3, QStringLiteral("L06")});
  s.exec(cap.arg(QStringLiteral("tbCoXrayExam"), QStringLiteral("XrayExamID")), {2, QStringLiteral("X03")});
  s.exec(cap.arg(QStringLiteral("tbCoUltraExam"), QStringLiteral("UltraExamID")), {2, QStringLiteral("US002")});
}

}  // namespace server
