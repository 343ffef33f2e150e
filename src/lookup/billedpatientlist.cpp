/*
 * Copies one grid row into the fields receivable entry opens with, asking the database for an age
 * only when the row holds none.
 */
#include "lookup/billedpatientlist.h"

#include "platform/vb/runtime.h"

namespace lookup {

ReceivableEntryOpening receivableEntryFor(sql::Connection& c, const QStringList& cells) {
  // A row shorter than the grid gives empty texts instead of an index past the end.
  const auto at = [&](int i) { return i < cells.size() ? cells.at(i).trimmed() : QString(); };
  ReceivableEntryOpening o;
  o.IDNum = at(2);
  o.txtHospnum = at(1);
  o.txtIdnum = at(2);
  o.txtLname = at(3);
  o.txtFname = at(4);
  o.txtMname = at(5);
  o.txtRoom = at(6);
  o.txtBdate = at(12);
  // A blank or non-numeric age cell counts as no stored age.
  double stored = 0;
  try {
    stored = vb::IsNumeric(at(13)) ? vb::Val(at(13)) : 0;
  } catch (const std::exception&) {
    stored = 0;
  }
  // A cell reading "0" is treated like a blank one, so that row's age is asked for as well.
  if (stored == 0) {
    const sql::Rows age = c.call(QStringLiteral("Laboratory..Lab_GetAge"), {at(12)});
    o.txtAge = age.empty() ? QStringLiteral("0") : age.front().text(QStringLiteral("Age"));
  } else {
    o.txtAge = at(13);
  }
  o.txtCompany = at(18);
  o.txtDoctorID = QString();
  o.txtDoctor = QString();
  return o;
}

}  // namespace lookup
