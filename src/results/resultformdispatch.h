#pragma once
// Which result form a request opens: the hospital's client code and the
// request's form-type letter name it. Client hospitals have their own three
// forms; every other hospital the eight generic ones.

#include <QString>

namespace results {

// The form's name ("frmColonoscopy"), or "" when the hospital has no form
// for the letter (an empty letter included). Codes and letters compare
// exactly: "kova" is not a client code.
QString ResultFormFor(const QString& ClientName, const QString& FormType);

// What the selection says when there is no form to open.
inline const QString kNoAvailableResult = QStringLiteral("No available result for the exam.");

}  // namespace results
