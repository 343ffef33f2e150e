#pragma once
// The wards' discharge notices the department answers: the list
// (sp_Endo_LoadDischargeNotice), the pending-request test before a patient
// is handed to the clearance (RADIOLOGY..spRadio_PendingRequestPatient), and
// the clearance itself with its user-log line.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace core {
struct AppState;
}

namespace billing {

struct NoticeRow {
  QString PatientName, RoomID, IDNum, DischargeNurse;
  QString NoticeTime;  // general date, empty without a notice date
  bool cleared = false;
  // The list's icon: "clear" once cleared, else "open".
  QString iconKey() const { return cleared ? QStringLiteral("clear") : QStringLiteral("open"); }
};

// What the clearance screen shows of one notice, each box's text.
struct ClearanceView {
  QString LastName, FirstName, MiddleName, HospNum, IDNum, AdmDate, Doctor, RoomID, NoticeDate, OrderedDate, DischargeNurse, Remarks,
      ClearedBy, ClearDate, ClearRemarks;
  bool cleared = false;
};

enum class ClearOutcome { Cleared, AlreadyCleared };

QString pendingRequestsText();                     // "The patient still have pending requests. Please process ..."
QString clearedText();                             // "Patient has been cleared for discharge."
QString alreadyClearedText();                      // said when another clearance came first
QString clearLogText(const QString& admissionNo);  // "DISCHARGE NOTICE(CLEAR PATIENT) " + number

// A date as the screens show dates: short date and long time; empty for none.
QString generalDate(const QDateTime& value);

class DischargeNotices {
public:
  explicit DischargeNotices(core::AppState& app) : m_app(app) {}

  std::vector<NoticeRow> load();
  bool hasPendingRequests(const QString& idNum);

  // The notice of the admission; nothing when there is none.
  std::optional<ClearanceView> clearance(const QString& idNum);
  // The clearance and its log line, one transaction: both or neither. A
  // notice cleared already is left as it was (no second log line). The
  // remarks keep at most 30 characters; an apostrophe becomes a backtick.
  // Throws sql::SqlError with the database's message.
  ClearOutcome clear(const QString& admissionNo, const QString& remarks);

private:
  core::AppState& m_app;
};

}  // namespace billing
