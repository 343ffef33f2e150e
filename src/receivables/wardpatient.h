#pragma once
// Finding the patient of a ward item request: a confined patient in the
// in-patient listing, an out-patient among the registered visits, each
// refused by the stay's rule (wardstayopen.h) that the save applies again.

#include "receivables/wardedition.h"

#include <QString>

namespace core {
struct AppState;
}
namespace lookup {
class PickLists;
}

namespace receivables {

struct WardPatient {
  QString hospNum, idNum, name, room;
};

class WardPatientSearch {
public:
  WardPatientSearch(core::AppState& app, lookup::PickLists& lists, const WardEdition& edition);

  // Load_InPatient / Load_OutPatient: True when the patient may be charged.
  // found() tells a refused patient (after its message) from a search that
  // found no one.
  bool Load_InPatient(const QString& Name);
  bool Load_OutPatient(const QString& Name);
  bool Check_OPDRevoked(const QString& IdNum);

  const WardPatient& patient() const { return m_patient; }
  bool found() const { return m_found; }

private:
  // Shows the stay's refusal, if it has one (wardstayopen.h).
  bool refused(const QString& idNum);

  core::AppState& m_app;
  lookup::PickLists& m_lists;
  const WardEdition& m_edition;
  WardPatient m_patient;
  bool m_found = false;
};

}  // namespace receivables
