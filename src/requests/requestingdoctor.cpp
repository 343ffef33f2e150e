/*
 * Runs one doctor search for the picker button, the code box and the name box, and keeps the code,
 * name and kept code in step. Each look-up calls search, formats a name from the record left in
 * the shared CodeSearch, and passes it to take. The edit handlers clear whatever no longer matches
 * the edited box.
 */
#include "requests/requestingdoctor.h"

#include "core/appstate.h"
#include "server/doctornames.h"

namespace requests {

namespace {

const QString kFillDoctorFirst = QStringLiteral("You must fill in the Requesting Doctor First!");

}  // namespace

bool RequestingDoctor::search(const QString& text) {
  if (!m_app.CodeSearch) return false;
  m_app.CodeSearch->SearchMode = true;
  return m_app.CodeSearch->SearchListing(text, Tamsul::clsCodeSearch::kDoctors);
}

// Call it only after search has returned true: that guarantees CodeSearch is set and its record is
// the doctor just chosen.
void RequestingDoctor::take(DoctorBoxes& boxes, const QString& name) {
  const QString code = m_app.CodeSearch->DoctorRecord().ResultCode;
  boxes.code = code;
  boxes.name = name;
  boxes.keptCode = code;
}

// A missing search component or a failed search that was not cancelled ends silently as Nothing.
RequestingDoctor::Outcome RequestingDoctor::cancelledOrNothing() {
  if (!m_app.CodeSearch || !m_app.CodeSearch->Cancelled()) return Outcome::Nothing;
  m_app.ui->msgBox(kFillDoctorFirst, vb::vbCritical, QStringLiteral("DoctorId"));
  return Outcome::Cancelled;
}

RequestingDoctor::Outcome RequestingDoctor::cmdDoctor_Click(DoctorBoxes& boxes) {
  if (!search(boxes.name)) return cancelledOrNothing();
  const Tamsul::clsDoctorRecord& d = m_app.CodeSearch->DoctorRecord();
  take(boxes, server::doctorFullName(d.FirstName, d.MiddleName, d.LastName));
  return Outcome::Chosen;
}

RequestingDoctor::Outcome RequestingDoctor::txtDoctorID_Enter(DoctorBoxes& boxes) {
  if (!search(boxes.code)) return cancelledOrNothing();
  const Tamsul::clsDoctorRecord& d = m_app.CodeSearch->DoctorRecord();
  take(boxes, server::doctorShortName(d.FirstName, d.LastName));
  return Outcome::Chosen;
}

bool RequestingDoctor::txtDoctor_KeyPress(DoctorBoxes& boxes) {
  if (search(boxes.name)) {
    const Tamsul::clsDoctorRecord& d = m_app.CodeSearch->DoctorRecord();
    take(boxes, server::doctorFiledName(d.FirstName, d.MiddleName, d.LastName));
    return false;
  }
  // A name typed by hand names no doctor on file yet.
  boxes.code.clear();
  // The name stays, as the caller still types the key into it. A cancelled list also ends here,
  // without a message.
  boxes.keptCode.clear();
  return true;
}

void RequestingDoctor::codeEdited(DoctorBoxes& boxes) {
  boxes.name.clear();
  boxes.keptCode.clear();
}

void RequestingDoctor::nameEdited(DoctorBoxes& boxes) {
  boxes.code.clear();
  boxes.keptCode.clear();
}

}  // namespace requests
