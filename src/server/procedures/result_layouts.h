#pragma once
// What each result save procedure does with its positional values: one table
// per argument list, position to column, so a form family only adds its table.

#include "platform/sql/connection.h"

#include <vector>

namespace server {

enum class SlotKind {
  Key,         // the request number (position 1)
  Text,        // stored as sent
  DateTime,    // a date-time, bound or as the runtime reads it; empty stores NULL
  YesNo,       // "Y", anything else "N"
  User,        // the saving user's code
  Doctor,      // a doctor's code; the name column gets the doctor's name from the code
  DoctorCode,  // a doctor's code whose name is sent beside it, as its own value
  Verifier,    // the verifying user's code; a non-empty one sets VerifyDate
  Nurse,       // a staff nurse's code; the name column gets the staff member's name from the code
  Ignored,     // sent but not kept
};

struct ResultSlot {
  SlotKind kind;
  QString column;
  QString nameColumn;  // Doctor and Nurse only
};

// Index i describes value i + 1 (index 0 the key): one entry per value sent.
using ResultLayout = std::vector<ResultSlot>;

// sp_Save_Endo_Result, 28 values: the colonoscopy and endoscopy forms.
const ResultLayout& colonoscopyLayout();
// sp_Save_Endo_Result, 25 values: the ERCP form.
const ResultLayout& ercpLayout();
// The client editions send each doctor as code and name (the name stored as sent),
// the nurses as codes, the exam's start in Examdate (and its end in
// Examdate_Ended), the history in History, the recommendations in Remarks and
// the findings in Interpretation; their twelve sections go to Result1 to
// result12 in the order sent.
//
// sp_Save_Endo_Result, 33 values: the Joral forms (logged-in user 2nd,
// verifier 33rd).
const ResultLayout& joralLayout();
// sp_Save_Endo_Result, 34 values: the VBNX forms (verifier 2nd, exam end 34th).
const ResultLayout& vbnxLayout();
// sp_Save_Endo_Result, 41 values: the KOVA flexible sigmoidoscopy and
// esophagogastroduodenoscopy (saving user 2nd, rapid urease 41st).
const ResultLayout& kovaLayout();
// sp_Save_Endo_Result, 42 values: the KOVA colonoscopy (five more sections,
// the extent reached "up to" 42nd).
const ResultLayout& kovaColonoscopyLayout();
// sp_Save_Endo_Result_UpperGastro, 20 values: the upper gastro form.
const ResultLayout& upperGastroLayout();
// sp_Save_Endo_Result_Sigmoidoscopy, 29 values: the sigmoidoscopy form.
const ResultLayout& sigmoidoscopyLayout();
// sp_Endo_SaveColonResult, 27 values: the gastro form.
const ResultLayout& gastroLayout();
// spEndo_SaveResult, 12 values: the upper GI form.
const ResultLayout& upperGiLayout();
// sp_Endo_SaveBroncho, 23 values: the bronchoscopy form.
const ResultLayout& bronchoLayout();

// Inserts or replaces the request's result row with the layout's columns,
// marks the request as having a result ("W"), in the caller's save, whose
// transaction holds the request's row from its first statement, and whose
// one time the row carries as its save date; counts up the row's
// RowVersion. Refuses an empty or unknown request number, a revoked request
// ("R") and one whose result was cancelled ("X"), also when that lands on
// another workstation while the save waits; a doctor's code that no doctor
// has; and, for a layout with a verifier, any save over a row that is
// verified already: a verified result stays as it was signed.
sql::Rows saveResultRow(sql::Save& s, const QString& procedure, const ResultLayout& layout, const sql::Params& args);

}  // namespace server
