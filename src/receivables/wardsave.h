#pragma once
// Saving a ward item request: every complete line becomes one line of the
// nursing station's log book (STATION..Nurse_AppendNurseLogBook), all in one
// transaction with one server time; the pharmacy also writes its user log.
// Everything is checked before anything is written.

#include "core/refusal.h"
#include "receivables/warditemgrid.h"

#include <QDateTime>
#include <QVariantList>
#include <optional>
#include <stdexcept>

namespace core {
struct AppState;
}
namespace sql {
struct SameSave;
}

namespace receivables {

struct WardSaveHeader {
  QString hospNum;        // txtHospnum
  QString idNum;          // txtIdnum
  QString doctorId;       // txtDoctorID as typed
  bool opdOption = true;  // optType(1) selected
};

// Why a save wrote nothing, with the box to show: its words, icon and title
// (none: the application's).
struct WardSaveRefused : std::runtime_error, core::Refusal {
  explicit WardSaveRefused(core::Refusal refusal) : std::runtime_error("refused"), core::Refusal(std::move(refusal)) {}
  // A refusal of the save's own, under the application's title.
  WardSaveRefused(QString text, int style) : WardSaveRefused(core::Refusal{std::move(text), style, QString()}) {}
};

class WardSave {
public:
  WardSave(core::AppState& app, const WardItemGrid& lines);

  // The patient letter: pharmacy "I" for an admission number made of digits,
  // central supply by the option selected.
  QString patientType(const WardSaveHeader& header) const;
  // The 22 arguments of one line; the request time as a date.
  QVariantList appendArgs(const WardSaveHeader& header, int row, const QDateTime& serverDate) const;
  // The refusal of a save that may not start, or nothing.
  std::optional<WardSaveRefused> refusal(const WardSaveHeader& header) const;
  // Refuses (WardSaveRefused) or writes every complete line and the log line
  // in one transaction; a failing statement (sql::SqlError) leaves nothing.
  // An item already pending for the stay (another workstation saved it after
  // this one's line was typed) or on two lines refuses the whole save, naming
  // the item; so does a stay closed since the screen opened (billed,
  // discharged, under cash basis: wardstayopen.h), in the words its loading
  // uses. Answers the request numbers given, in line order.
  QStringList save(const WardSaveHeader& header);

private:
  // The refusals of the guards every charge to a stay passes
  // (core::StaySaveGuard), in this screen's words.
  WardSaveRefused itemTwice(int row) const;
  WardSaveRefused alreadyPending(int row, const QString& requested) const;
  // "AMOXIL (10001)": how a refusal names a line's item.
  QString itemName(int row) const;
  // What makes a save of these rows the same save (sql::SameSave): the
  // screen, the patient, the doctor and each line's item, frequency,
  // quantity, amount, remarks and description.
  sql::SameSave sameSave(const WardSaveHeader& header, const std::vector<int>& rows) const;

  core::AppState& m_app;
  const WardItemGrid& m_lines;
};

}  // namespace receivables
