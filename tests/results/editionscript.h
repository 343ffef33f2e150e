#pragma once
// What the client editions' tests add to the result desk: approvals and
// staff picks answered from a script, the user's rights, and a save
// procedure that records each call (and, when asked, saves for real).

#include "resultfixture.h"
#include "requests/procedurecopies.h"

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
    for (const char* name :
         {"CLINICAL_AREA..sp_Endo_GetPatientInfo", "CLINICAL_AREA..sp_Endo_Result", "CLINICAL_AREA..spEndo_GetSavedUserRights"})
      proceduretest::addServerProcedure(m_registry, QString::fromLatin1(name));
    proceduretest::addServerProcedure(m_registry, QStringLiteral("CLINICAL_AREA..sp_Save_Endo_Result"),
                                      [this](sql::Connection&, const sql::Params& a) {
                                        saves.push_back(a);
                                        return forward;
                                      });
    proceduretest::addServerProcedure(m_registry, QStringLiteral("Clinical_Area..spSaveUserLogs"),
                                      [this](sql::Connection&, const sql::Params&) {
                                        if (beforeAudit) beforeAudit();
                                        return true;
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
