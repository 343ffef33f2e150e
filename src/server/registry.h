#pragma once
#include "platform/sql/procedures.h"

namespace server {

// Every stored procedure of the hospital's databases that this program calls.
// One that writes (a row, a counter, a held row) is registered as writing:
// called only inside a save (Save::call), handed its run, whose one time the
// rows it stamps carry; one that only reads is handed the connection.
const sql::ProcedureRegistry& procedures();

// Argument i of a call as text (missing or NULL -> ""), trimmed of blanks at
// the ends as the server's char comparisons ignore them.
QString argText(const sql::Params& args, int i);
QVariant arg(const sql::Params& args, int i);

// One file per group of procedures; each adds its own.
void registerFoundationProcedures(sql::ProcedureRegistry& r);
void registerRightsProcedures(sql::ProcedureRegistry& r);
void registerValidationProcedures(sql::ProcedureRegistry& r);
void registerLookupProcedures(sql::ProcedureRegistry& r);
void registerMainWindowProcedures(sql::ProcedureRegistry& r);
void registerPostingProcedures(sql::ProcedureRegistry& r);
void registerRequestProcedures(sql::ProcedureRegistry& r);
void registerMarkupProcedures(sql::ProcedureRegistry& r);
void registerWardItemProcedures(sql::ProcedureRegistry& r);
void registerResultProcedures(sql::ProcedureRegistry& r);
void registerAssessmentProcedures(sql::ProcedureRegistry& r);
void registerBuildFileProcedures(sql::ProcedureRegistry& r);
void registerCashLinkProcedures(sql::ProcedureRegistry& r);
void registerCancellationProcedures(sql::ProcedureRegistry& r);
void registerDischargeProcedures(sql::ProcedureRegistry& r);
void registerFollowUpProcedures(sql::ProcedureRegistry& r);
void registerClinicalProcedures(sql::ProcedureRegistry& r);
void registerChartProcedures(sql::ProcedureRegistry& r);
void registerOrderingProcedures(sql::ProcedureRegistry& r);
void registerResultReviewProcedures(sql::ProcedureRegistry& r);
void registerRequestGridProcedures(sql::ProcedureRegistry& r);
void registerPickListProcedures(sql::ProcedureRegistry& r);
void registerResultInquiryProcedures(sql::ProcedureRegistry& r);

}  // namespace server
