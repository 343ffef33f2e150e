/*
 * Keeps the member exams of chosen profiles, tests exam codes against them, and reads how many of
 * an exam one line may order. LoadProfileList() appends a profile's members to a ProfileList; the
 * two Check functions look codes up there through memberFor() and show a notice on a match. Stored
 * codes are trimmed at each comparison.
 */
#include "clinical/ordering/examprofiles.h"

#include "platform/sql/connection.h"
#include "platform/vb/messages.h"

namespace ordering {

namespace {

const QString kProfileNoticeTitle = QStringLiteral("Notification");

struct QuantityMaster {
  const char* dept;
  const char* table;
  const char* key;
};
// Table and key names are spliced into the statement as text, so they must stay constants; the
// exam code is bound as a parameter.
constexpr QuantityMaster kQuantityMasters[] = {
    {"LB", "BUILD_FILE..tbCoLabExam", "LabExamID"},
    {"XR", "BUILD_FILE..tbCoXrayExam", "XrayExamID"},
    {"US", "BUILD_FILE..tbCoUltraExam", "UltraExamID"},
};

}  // namespace

void ProfileList::RemoveProfileRows(const QString& ProfileID) {
  const QString wanted = ProfileID.trimmed();
  std::erase_if(m_rows, [&](const ProfileMember& m) { return m.profileId.trimmed() == wanted; });
}

// The given codes are compared as they stand, so they must come without surrounding blanks. An
// empty list removes every row.
void ProfileList::keepProfiles(const QStringList& profileIds) {
  std::erase_if(m_rows, [&](const ProfileMember& m) { return !profileIds.contains(m.profileId.trimmed()); });
}

// Expects a code already trimmed. The pointer leads into the vector, so adding or removing rows
// can invalidate it.
const ProfileMember* ProfileList::memberFor(const QString& examCode) const {
  for (const ProfileMember& m : m_rows)
    if (m.examId.trimmed() == examCode) return &m;
  return nullptr;
}

bool LoadProfileList(sql::Connection& c, const QString& ExamCode, ProfileList& list) {
  const sql::Rows rows = c.call(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), {ExamCode.trimmed()});
  for (const sql::Record& r : rows)
    list.add({r.text(QStringLiteral("ExamID")), r.text(QStringLiteral("ExamName")), r.text(QStringLiteral("ProfileID")),
              r.text(QStringLiteral("ProfileName"))});
  // No rows means the code is not a profile, and the list is left as it was.
  return !rows.empty();
}

bool CheckOrdersInProfile(vb::Messages& ui, const ProfileList& list, const QStringList& codes) {
  for (const QString& code : codes) {
    // Blank codes are skipped, or one could match a member row whose exam code is blank.
    if (code.trimmed().isEmpty()) continue;
    if (const ProfileMember* m = list.memberFor(code.trimmed())) {
      ui.msgBox(QStringLiteral("The Exam ") + m->examName.trimmed() + QStringLiteral(" in the ORDER LIST is included in this Profile(") +
                    m->profileName.trimmed() + QStringLiteral(")"),
                vb::vbOKOnly | vb::vbExclamation, kProfileNoticeTitle);
      return true;
    }
  }
  return false;
}

bool CheckExamInProfile(vb::Messages& ui, const QString& ExamCode, const ProfileList& list) {
  const ProfileMember* m = list.memberFor(ExamCode);
  if (!m) return false;
  ui.msgBox(QStringLiteral("This Exam ") + m->examName.trimmed() + QStringLiteral(" is included in this Profile(") +
                m->profileName.trimmed() + QStringLiteral(")"),
            vb::vbOKOnly | vb::vbExclamation, kProfileNoticeTitle);
  return true;
}

int maxQuantity(sql::Connection& c, const QString& dept, const QString& examId) {
  for (const QuantityMaster& m : kQuantityMasters) {
    if (dept.trimmed() != QLatin1String(m.dept)) continue;
    // A procedure with open quantity and a maximum of 5 gives 5; with either flag 0 or null it
    // gives 1, whatever maximum is recorded.
    const auto r = c.first(QStringLiteral("SELECT CASE WHEN COALESCE(Isprocedure, 0) = 1 AND COALESCE(Openquantity, 0) = 1"
                                          " THEN COALESCE(MaxQty, 1) ELSE 1 END AS MaxQty FROM ") +
                               QLatin1String(m.table) + QStringLiteral(" WHERE ") + QLatin1String(m.key) + QStringLiteral(" = ?"),
                           {examId.trimmed()});
    return r ? r->value(QStringLiteral("MaxQty")).toInt() : 1;
  }
  return 1;
}

}  // namespace ordering
