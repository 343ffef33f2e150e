#pragma once
// The charge slip of a posting: the posted lines go into this workstation's
// rows of the print buffer (CLINICAL_AREA..tbEndoChargeSlip, keyed by
// AppState::WorkstationKey, so two prints at once never mix), and
// "ChargeSlipNew.rpt" opens over them. The screen then shows it with
// core::ShowReport(app, false, "Charge Slip Printing", false).

#include "requests/requestposting.h"

#include <QVariantList>
#include <vector>

namespace sql {
class Save;
}

namespace requests {

// One line of a slip: the amount as posted and its quantity. Its price is
// not kept: every slip, first print or reprint, prints vb::unitPrice of the
// two, so a slip's lines sum to its total and a reprint prints what the
// first print did.
struct SlipLine {
  QString code;
  QString description;
  vb::Quantity quantity = vb::Quantity::fromInt(1);
  vb::Money amount;
  QString department;  // the line's revenue code
};

// Empties this workstation's buffer rows and writes the lines in order, in
// the caller's save (every slip of every screen fills it so).
void fillSlipBuffer(sql::Save& s, core::AppState& app, const std::vector<SlipLine>& lines);

// The print's audit: one line for the slip (naming its last code), or one per
// printed line (the receivable entry).
enum class SlipAudit { OnePerSlip, OnePerLine };

// Empties this workstation's buffer rows and writes one row per posted line,
// in posting order, in one transaction, then writes the print's audit lines.
// Throws sql::SqlError (nothing of the refill stays).
void fillChargeSlipBuffer(core::AppState& app, const PostingInput& input, const PostingResult& result,
                          SlipAudit audit = SlipAudit::OnePerSlip);

// The report's parameters in order: the slip's number (the posting's
// reference), the admission number, the issuer's name, the hospital's name
// and address, "", "ORIGINAL COPY", the buffer key; then, for the slip's
// header, the patient's hospital number and name, the posting's date and
// time, the room and the requesting doctor.
QVariantList chargeSlipParameters(core::AppState& app, const PostingInput& input, const PostingResult& result);

// fillChargeSlipBuffer, then core::LoadReport of "ChargeSlipNew.rpt" on
// "CLINICAL_AREA". Answers whether app.Report is open (a missing file has
// shown its message). Throws sql::SqlError when the buffer cannot be filled.
bool Print_ChargeSlip(core::AppState& app, const PostingInput& input, const PostingResult& result);

// The slip reports' parameter that selects this workstation's buffer rows.
inline const QString kSlipKeyParameter = QStringLiteral("SlipKey");

// core::LoadReport of a slip report that reads the buffer on "CLINICAL_AREA"
// with its positional parameters, then this workstation's buffer key by
// name, wherever the file declares it. Answers whether app.Report is open (a
// missing file has shown its message).
bool loadBufferedSlip(core::AppState& app, const QString& fileName, const QVariantList& params);

inline const QString kChargeSlipReport = QStringLiteral("ChargeSlipNew.rpt");
inline const QString kChargeSlipTitle = QStringLiteral("Charge Slip Printing");

}  // namespace requests
