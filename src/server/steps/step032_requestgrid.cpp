// The department request grid: how many of an exam a nurse may order at once
// (an exam that is a procedure with an open quantity has a maximum of its
// own, every other exam one), the laboratory profiles (one exam code standing
// for several exams ordered together), and the name and code indexes the
// code picker searches the three exam masters by.
#include "server/schema.h"

namespace server {

QStringList step032RequestGrid() {
  QStringList s;
  for (const char* table : {"tbCoLabExam", "tbCoXrayExam", "tbCoUltraExam"})
    for (const char* column : {"Isprocedure INTEGER", "Openquantity INTEGER", "MaxQty INTEGER"})
      s << QStringLiteral("ALTER TABLE BUILD_FILE..%1 ADD COLUMN %2").arg(QLatin1String(table), QLatin1String(column));
  s << QStringLiteral(
      "CREATE TABLE STATION..tbNurseLabProfile ("
      " ProfileID VARCHAR(20) NOT NULL, LabExamID VARCHAR(20) NOT NULL, PRIMARY KEY (ProfileID, LabExamID))");
  const struct {
    const char* table;
    const char* key;
    const char* name;
  } masters[] = {
      {"tbCoLabExam", "LabExamID", "LabExam"}, {"tbCoXrayExam", "XrayExamID", "XrayExam"}, {"tbCoUltraExam", "UltraExamID", "UltraExam"}};
  for (const auto& m : masters) {
    s << QStringLiteral("CREATE INDEX ix_%1_Name ON BUILD_FILE..%1 ({UPPER}(%2){BINARY}, %3)")
             .arg(QLatin1String(m.table), QLatin1String(m.name), QLatin1String(m.key))
      << QStringLiteral("CREATE INDEX ix_%1_Code ON BUILD_FILE..%1 ({UPPER}(%2){BINARY})")
             .arg(QLatin1String(m.table), QLatin1String(m.key));
  }
  s << QStringLiteral("ANALYZE");
  return s;
}

}  // namespace server
