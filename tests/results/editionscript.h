#pragma once
// What the client editions' tests add to the result desk: approvals and
// staff picks answered from a script, the user's rights, and a save
// procedure that records each call (and, when asked, saves for real).

#include "resultfixture.h"

#include "results/editions/editionflow.h"
#include "server/registry.h"

namespace resulttest {

class ScriptedApproval : public results::editions::UserApproval {
public:
  std::deque<QString> answers;
  int asked = 0;
  QString approve() override {
    ++asked;
    if (answers.empty()) throw std::logic_error("approval asked without a scripted answer");
    const QString a = answers.front();
    answers.pop_front();
    return a;
  }
};

class ScriptedStaff : public results::editions::StaffPicker {
public:
  std::deque<results::editions::PickedStaff> answers;
  results::editions::PickedStaff pick() override {
    if (answers.empty()) throw std::logic_error("staff picker shown without a scripted answer");
    const results::editions::PickedStaff a = answers.front();
    answers.pop_front();
    return a;
  }
};

// The server's procedures, with the result save recorded.
class SaveRecorder {
public:
  std::vector<sql::Params> saves;
  bool forward = false;               // also run the real save
  std::function<void()> beforeAudit;  // runs before each audit line is written

  explicit SaveRecorder(sql::Connection& c) : m_c(c) {
    for (const char* name : {"CLINICAL_AREA..sp_Endo_GetPatientInfo", "CLINICAL_AREA..sp_Endo_Result"})
      m_registry.add(QString::fromLatin1(name), *server::procedures().find(QString::fromLatin1(name)));
    const QString rights = QStringLiteral("CLINICAL_AREA..spEndo_GetSavedUserRights");
    m_registry.addWriting(rights, *server::procedures().findWriting(rights));
    const QString save = QStringLiteral("CLINICAL_AREA..sp_Save_Endo_Result");
    m_registry.addWriting(save, [this, save](sql::Save& s, const sql::Params& a) {
      saves.push_back(a);
      return forward ? (*server::procedures().findWriting(save))(s, a) : sql::Rows{};
    });
    const QString audit = QStringLiteral("Clinical_Area..spSaveUserLogs");
    m_registry.addWriting(audit, [this, audit](sql::Save& s, const sql::Params& a) {
      if (beforeAudit) beforeAudit();
      return (*server::procedures().findWriting(audit))(s, a);
    });
    c.setProcedures(&m_registry);
  }
  ~SaveRecorder() { m_c.setProcedures(&server::procedures()); }

private:
  sql::Connection& m_c;
  sql::ProcedureRegistry m_registry;
};

inline void grantRights(ResultDesk& d, const QString& employee, const QString& rights) {
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"), {employee, rights});
}

}  // namespace resulttest
