#pragma once
// The department's request transactions (spEndo_RequestTransaction): each a
// paid receipt or a charge slip of a patient, whose request form prints on
// "RequestForm.rpt" and is then marked printed.

#include "platform/sql/record.h"

#include <QString>
#include <QVariantList>

namespace core {
struct AppState;
}

namespace billing {

inline const QString kRequestFormReport = QStringLiteral("RequestForm.rpt");

QString noPatientFoundText();  // "No Patient Found."
QString selectPatientText();   // "Can't Print Request Form. Please Select Patient."

// A receipt number (its first two letters "OR") rather than a slip.
bool isReceipt(const QString& refNum);

class RequestTransactions {
public:
  explicit RequestTransactions(core::AppState& app) : m_app(app) {}

  sql::Rows load();
  // The report's four parameters: section, hospital number, number, issuer.
  QVariantList formParameters(const QString& hospNum, const QString& refNum) const;
  bool openForm(const QString& hospNum, const QString& refNum);
  // Marks the receipt's assessment lines, or the slip's request lines, of the
  // patient as printed; lines marked already stay as they are.
  void markPrinted(const QString& hospNum, const QString& refNum);

private:
  core::AppState& m_app;
};

}  // namespace billing
