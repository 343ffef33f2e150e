#pragma once
// The in-patient request screen's opening: the header of an admission ("I"),
// an out-patient visit ("O") or a walk-in cash patient ("W"), the room class
// that prices the lines, and the ward nurse's lines.

#include "requests/requestload.h"

#include <QDate>

namespace requests {

class InRequestLoad {
public:
  explicit InRequestLoad(core::AppState& app) : m_app(app) {}

  // The header by patient kind; False (nothing set) when the patient is not
  // found or the kind is none of the three.
  bool loadHeader(const QString& patientType, const QString& patIdNum, RequestSession& session, const QDate& today = QDate::currentDate());
  // The class of the room shown, "OPD" when the room is not on file.
  QString roomClass(const QString& room);
  // The ward nurse's lines of the admission (sp_Endo_commsearchexam); a loaded
  // request asks before the screen closes unposted.
  int loadNurseLines(const QString& patIdNum, RequestGrid& grid, RequestSession& session);

private:
  bool loadAdmission(const QString& patIdNum, RequestSession& session);
  bool loadVisit(const QString& patIdNum, RequestSession& session);
  bool loadWalkIn(const QString& patIdNum, RequestSession& session, const QDate& today);

  core::AppState& m_app;
};

}  // namespace requests
