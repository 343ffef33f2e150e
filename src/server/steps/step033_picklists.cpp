// Pricing and checks of the clinical screen's department pick lists: the
// nursing station's patient-type marks (special patients pay rate "F",
// plain out-patients rate "A") and the cash-basis marks the billing office
// puts on a stay for a department without a charge flag of its own.
#include "server/schema.h"

namespace server {

QStringList step033PickLists() {
  return {
      // isSpecial: 1 or 9 special, 0 ordinary; other values leave the room's class.
      QStringLiteral("CREATE TABLE STATION..tbNursePatientType (IdNum VARCHAR(20) NOT NULL, PatientClass VARCHAR(1) NOT NULL,"
                     " isSpecial INTEGER, PRIMARY KEY (IdNum, PatientClass))"),
      QStringLiteral("CREATE TABLE STATION..tbNurseDeptCashBasis (IdNum VARCHAR(20) NOT NULL, RevenueID VARCHAR(10) NOT NULL,"
                     " CashBasis INTEGER, PRIMARY KEY (IdNum, RevenueID))"),
  };
}

}  // namespace server
