#pragma once
// The out-patient request screen's opening: the visit's header, its
// requesting doctor and account, the patient's person fields, and the
// senior-citizen flag that prices supplies.

#include "requests/requestload.h"

namespace requests {

class OutRequestLoad {
public:
  explicit OutRequestLoad(core::AppState& app) : m_app(app) {}

  // The visit's header by sp_Endo_searchoutpatient; False (and nothing set)
  // when the visit is not found. The visit's first doctor becomes the
  // requesting doctor, named from the doctors' file when the code is on it.
  bool loadHeader(const QString& idNumber, RequestSession& session);
  // The patient master's senior-citizen flag of the hospital number shown.
  void loadSeniorCitizen(RequestSession& session);
  // The ward nurse's lines of the visit (sp_Endo_commsearchexam_out); a
  // loaded request asks before the screen closes unposted.
  int loadNurseLines(const QString& idNumber, RequestGrid& grid, RequestSession& session);

private:
  core::AppState& m_app;
};

}  // namespace requests
