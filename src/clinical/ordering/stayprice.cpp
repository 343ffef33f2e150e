#include "clinical/ordering/stayprice.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/patienttype.h"
#include "platform/sql/connection.h"

namespace ordering {

QString stayRateLetter(sql::Connection& c, const chart::ClinicalContext& ctx) {
  // The class comes from the stay's own number, whichever road asks.
  const QString idNum = ctx.stay.idNum.trimmed();
  const QString patientClass = patientClassOf(idNum);
  return patientRateLetter(patientTypeMark(c, idNum, patientClass), patientClass, [&] {
    // A visit's header shows no room on file: its class is the visit's own.
    return ctx.stay.inPatient ? GetRoomClassification(c, ctx.header.txtRoom) : ctx.RoomClass;
  });
}

std::optional<vb::Money> stayExamPrice(sql::Connection& c, const QString& dept, const QString& code, const chart::ClinicalContext& ctx) {
  const QString letter = stayRateLetter(c, ctx);
  if (letter.isEmpty()) return std::nullopt;
  const sql::Rows rows = c.call(QStringLiteral("STATION..Nurse_GetExamAmount"), {dept.trimmed(), letter, code.trimmed()});
  if (rows.empty() || rows.front().isNull(QStringLiteral("Amount"))) return std::nullopt;
  return rows.front().money(QStringLiteral("Amount"));
}

}  // namespace ordering
