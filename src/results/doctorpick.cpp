/*
 * Turns a search text or a typed code into a doctor's code and full name, or into nothing. One
 * path runs the suite's doctors' list, the other a single query on the doctors' table; both build
 * the name with the same function, so they spell it alike.
 */
#include "results/doctorpick.h"

#include "core/appstate.h"
#include "server/doctornames.h"

namespace results {

std::optional<PickedDoctor> PickDoctor(core::AppState& app, const QString& text) {
  if (!app.CodeSearch) return std::nullopt;
  app.CodeSearch->SearchMode = true;
  if (!app.CodeSearch->SearchListing(text, Tamsul::clsCodeSearch::kDoctors)) return std::nullopt;
  const Tamsul::clsDoctorRecord& d = app.CodeSearch->DoctorRecord();
  return PickedDoctor{d.ResultCode, server::doctorFullName(d.FirstName, d.MiddleName, d.LastName)};
}

std::optional<PickedDoctor> DoctorOfCode(core::AppState& app, const QString& code) {
  // A typed " dr7 " becomes "DR7", the form that is compared with UPPER(DoctorID).
  const QString typed = code.trimmed().toUpper();
  if (typed.isEmpty()) return std::nullopt;
  const auto d = app.db().first(
      QStringLiteral("SELECT DoctorID, FirstName, MiddleName, LastName FROM BUILD_FILE..tbCoDoctor WHERE UPPER(DoctorID) = ?"), {typed});
  if (!d) return std::nullopt;
  return PickedDoctor{d->text(QStringLiteral("DoctorID")),
                      server::doctorFullName(d->text(QStringLiteral("FirstName")), d->text(QStringLiteral("MiddleName")),
                                             d->text(QStringLiteral("LastName")))};
}

// Both values go in through one arg call, so a "%2" inside the typed code stays as typed.
QString unknownDoctorText(const QString& box, const QString& code) {
  return QStringLiteral("No doctor has the code \"%1\" typed in %2. Type a doctor's code, or pick the doctor with the \"...\" button.")
      .arg(code.trimmed(), box);
}

}  // namespace results
