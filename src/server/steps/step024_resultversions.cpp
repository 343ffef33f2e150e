// Result entry: two workstations may have the same result open. Every save
// of a result row counts up RowVersion, and ChangedBy names the user whose
// save wrote it last (SaveDate says when), so a form that loaded an older
// version is told whose save it would overwrite instead of undoing it.
#include "server/schema.h"

namespace server {

QStringList step024ResultVersions() {
  return {
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbEndoResult ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbEndoResult ADD COLUMN ChangedBy VARCHAR(20)"),
  };
}

}  // namespace server
