// The procedures that write rows, take a counter or hold a row are handed
// the run of the save that calls them, never the connection: a caller cannot
// run one outside a save, and the procedure cannot read the server's clock
// for a row it stamps. Those that only read keep the connection.
#include "server/registry.h"

#include <gtest/gtest.h>

TEST(WritingProcedures, AreHandedTheRunAndReadersTheConnection) {
  const struct {
    const char* name;
    bool writes;
  } cases[] = {
      // Counters and the posting's rows.
      {"CLINICAL_AREA..sp_Endo_IncRefNum", true},
      {"CLINICAL_AREA..sp_Endo_IncRequestNum", true},
      {"CLINICAL_AREA..sp_Endo_AddRequest", true},
      {"CLINICAL_AREA..spGlobal_AddNurseLogBook", true},
      {"CLINICAL_AREA..spGlobal_AddBill", true},
      {"CLINICAL_AREA..spGlobal_UpdateCash", true},
      {"CLINICAL_AREA..sp_Endo_DumpChargeSlip", true},
      {"CLINICAL_AREA..spSaveUserLogs", true},
      {"BUILD_FILE..spBuild_LogUserUpdate", true},
      // Those that were a transaction of their own.
      {"CLINICAL_AREA..spEndo_RevokeNurseRequest", true},
      {"CLINICAL_AREA..sp_Endo_RevokeAssessment", true},
      {"CLINICAL_AREA..sp_Save_Endo_Result", true},
      {"CLINICAL_AREA..sp_Endo_SaveBroncho", true},
      {"CLINICAL_AREA..spEndo_GetSavedUserRights", true},
      {"PATIENT_DATA..sp_Set_OPDPassword", true},
      // A number of the section's, taken by holding its row.
      {"BUILD_FILE..sp_Bui_Find_Last_Item_Number", true},
      // The ward's lines, each taking the station's number and holding its stay.
      {"STATION..Nurse_AppendNurseLogBook", true},
      {"HEMODIALYSIS..spKidney_AppendKidneyLogBook", true},
      // Print buffers are rows too.
      {"STATION..sp_Nurse_GetECGResult", true},
      {"CLINICAL_AREA..sp_Endo_ChargesbySlip", true},
      // Names are found in any case, as the callers write them.
      {"Clinical_Area..sp_Save_Endo_Result", true},
      {"sp_addcashpatient", true},
      // Readers beside them.
      {"CLINICAL_AREA..sp_Global_CheckCashAsses", false},
      {"CLINICAL_AREA..sp_Endo_AssessmentStatus", false},
      {"BUILD_FILE..sp_Bui_Find_Item_Number", false},
      {"STATION..Nurse_CheckExamStatus", false},
      {"STATION..Nurse_GetHrt", false},
  };
  const sql::ProcedureRegistry& r = server::procedures();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const QString name = QString::fromLatin1(k.name);
    EXPECT_EQ(r.findWriting(name) != nullptr, k.writes);
    EXPECT_EQ(r.find(name) != nullptr, !k.writes);
  }
}
