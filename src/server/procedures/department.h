#pragma once
// The department the procedures of CLINICAL_AREA belong to: the ward requests
// they list, the notices they clear and the lines they post are its own.

#include <QString>

namespace server {

inline const QString kDepartment = QStringLiteral("EY");

}  // namespace server
