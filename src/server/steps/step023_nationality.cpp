// The patient's nationality, as patient registration records it on the
// patient master; the result forms show it in their patient block. Walk-in
// patients are registered without one.
#include "server/schema.h"

namespace server {

QStringList step023Nationality() {
  return {
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN Nationality VARCHAR(60)"),
  };
}

}  // namespace server
