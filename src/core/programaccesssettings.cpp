/*
 * Searches the program access entries and saves one of them through stored procedures. The code
 * field's text alone decides between adding and updating: planSave() works that out without
 * touching the database, and save() sends the result.
 */
#include "core/programaccesssettings.h"

#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

namespace core {

std::vector<ProgramAccessEntry> ProgramAccessSettings::search(const QString& text) {
  std::vector<ProgramAccessEntry> entries;
  // Columns are read by position, and a row with fewer than three gives empty text for the rest.
  for (const sql::Record& r : m_c.call(QStringLiteral("CLINICAL_AREA..spCancer_SearchProgramAccess"), {vb::Trim(text)}))
    entries.push_back(
        {r.value(0).toString(), r.count() > 1 ? r.value(1).toString() : QString(), r.count() > 2 ? r.value(2).toString() : QString()});
  return entries;
}

ProgramAccessSettings::SaveCall ProgramAccessSettings::planSave(const QString& codeText, bool active) {
  const QString status = active ? QStringLiteral("A") : QStringLiteral("I");
  // Trimming serves only the test; the code is sent as typed.
  if (vb::IsNumeric(vb::Trim(codeText))) return {QStringLiteral("B"), codeText, status};
  return {QStringLiteral("A"), QStringLiteral("0"), status};
}

ProgramAccessSettings::SaveCall ProgramAccessSettings::save(const QString& codeText, const QString& description, bool active) {
  const SaveCall call = planSave(codeText, active);
  sql::runSave(m_c, [&](sql::Save& s) {
    s.call(QStringLiteral("CLINICAL_AREA..spCancer_SaveProgramSettings"), {call.mode, call.code, description, call.status});
  });
  // Handed back so the caller can tell an add from an update.
  return call;
}

}  // namespace core
