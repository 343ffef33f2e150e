// Result entry: the esophagogastroduodenoscopy result of one client edition
// keeps the answer of its rapid urease test beside the other option flags.
#include "server/schema.h"

namespace server {

QStringList step018ResultUrease() {
  return {
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbEndoResult ADD COLUMN rapidurease VARCHAR(1)"),
  };
}

}  // namespace server
