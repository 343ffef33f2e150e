#pragma once
// The roads that charge a stay, as the tests of the stay's hold drive them:
// each saves one request of items of its own for a stay, on a workstation
// of its own, and answers the box its refusal showed, or nothing when it
// stored its lines. The tests of a closing at another desk and of several
// workstations against an office run every road of this table; a road that
// charges a stay is added here.

#include "orderingfixture.h"
#include "support/shownrefusal.h"

#include "clinical/ordering/ordersave.h"
#include "core/userapproval.h"
#include "receivables/wardsave.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace stayroads {

// The fixture's stays: admission 2600001 (room 301) and visit 2600101B.
struct Stay {
  QString idNum, hospNum;
  bool admission;
};
inline const Stay kAdmission{QStringLiteral("2600001"), QStringLiteral("H1"), true};
inline const Stay kVisit{QStringLiteral("2600101B"), QStringLiteral("H2"), false};

// The marks an office puts on a stay and lifts again, one row each: the
// bill on the stay's own row, cash basis on its charge row (the flag, with
// the laboratory's stopped), and the billing office's mark on neurology.
enum class Mark { Billed, CashBasis, Neurology };

inline void setMark(sql::Connection& c, const Stay& stay, Mark mark, bool closed) {
  switch (mark) {
    case Mark::Billed:
      c.execute(QStringLiteral("UPDATE PATIENT_DATA..%1 SET BillingDate = ? WHERE IdNum = ?")
                    .arg(stay.admission ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient")),
                {closed ? QVariant(QDateTime(QDate(2026, 3, 9), QTime(16, 0))) : QVariant(QMetaType(QMetaType::QDateTime)), stay.idNum});
      return;
    case Mark::CashBasis:
      c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET Askcashbasis = ?, Okeylab = ? WHERE IdNum = ?"),
                {closed ? 1 : 0, closed ? 0 : 1, stay.idNum});
      return;
    case Mark::Neurology:
      if (closed)
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis) VALUES (?, 'NE', 1)"), {stay.idNum});
      else
        c.execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptCashBasis WHERE IdNum = ? AND RevenueID = 'NE'"), {stay.idNum});
      return;
  }
}

struct Road {
  const char* name;
  // One save for the stay, of items numbered by `n` (never pending yet):
  // the refusal's box, or nothing when it stored its lines. A failure throws.
  std::function<std::optional<core::Refusal>(orderingtest::Station&, const Stay&, int n)> save;
  // The marks under which its opening refuses either stay.
  std::vector<Mark> closedBy;
};

// What every road needs of the database besides the ordering fixture: the
// billing office's list knows neurology.
inline void prepare(sql::Connection& c) {
  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES ('NE', 'NEUROLOGY')"));
}

struct Approves : core::CancelApproval {
  QString approve() override { return QStringLiteral("NURSE"); }
};

// The pharmacy's ward item request: one line asked by generic name (no
// stock to test).
inline std::optional<core::Refusal> wardSave(orderingtest::Station& ws, const Stay& stay, int n) {
  receivables::WardItemGrid lines(receivables::pharmacyEdition());
  lines.Form_Load(11000);
  lines.grid().setRows(2);
  const QString cells[] = {QStringLiteral("W%1").arg(n), QStringLiteral("AMOXICILLIN"), QStringLiteral("TID"), QStringLiteral("1"),
                           QStringLiteral("18.5"),         QString(),                    QStringLiteral("1"),   QStringLiteral("18.5")};
  for (int col = 0; col < 8; ++col) lines.setCell(1, col + 1, cells[col]);
  try {
    receivables::WardSave(ws.app, lines).save({stay.hospNum, stay.idNum, QStringLiteral("D01"), !stay.admission});
    return std::nullopt;
  } catch (const receivables::WardSaveRefused& r) {
    return core::Refusal(r);
  }
}

// The clinical screen's send of a laboratory exam and a neurology exam,
// approved.
inline std::optional<core::Refusal> clinicalSend(orderingtest::Station& ws, const Stay& stay, int n) {
  ordering::OrdersGrid grid;
  grid.layout(13000);
  for (const char* dept : {"LB", "NE"}) {
    ordering::Order o;
    o.dept = QLatin1String(dept);
    o.code = QLatin1String(dept) + QString::number(n);
    o.description = QStringLiteral("EXAM ") + o.code;
    o.amount = vb::Money::fromInt(100);
    o.stat = QStringLiteral("N");
    grid.write(o);
  }
  Approves approval;
  ws.messages.clear();
  const ordering::SaveOutcome outcome =
      ordering::OrderSave(ws.app, approval).cmdSave_Click(grid, stay.admission ? orderingtest::admissionContext() : orderingtest::visitContext());
  if (outcome == ordering::SaveOutcome::Saved) return std::nullopt;
  if (outcome == ordering::SaveOutcome::Refused) return testsupport::shownRefusal(ws.messages);
  throw std::runtime_error("the send failed: " + ws.messages.prompts().join(QLatin1Char('|')).toStdString());
}

inline const std::vector<Road>& roads() {
  static const std::vector<Road> all{{"ward save", &wardSave, {Mark::Billed, Mark::CashBasis}},
                                     {"clinical send", &clinicalSend, {Mark::Billed, Mark::CashBasis, Mark::Neurology}}};
  return all;
}

}  // namespace stayroads
