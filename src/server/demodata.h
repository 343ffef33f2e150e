#pragma once
#include "platform/sql/connection.h"

#include <vector>

namespace server {

// A small, plausible hospital so that a new installation is usable at once.
// Demo users log in with the password of the setting ENDO_DEMO_PASSWORD
// (default "demo"); it is stored only as a salted hash.
void loadDemoData(sql::Connection& c);
QString demoPassword();

// Each area adds its own demo rows in the one save of loadDemoData,
// stamped with its one time (s.now()).
void loadFoundationDemo(sql::Save& s);
void loadRightsDemo(sql::Save& s);
void loadValidationDemo(sql::Save& s);
void loadLookupDemo(sql::Save& s);
void loadMainWindowDemo(sql::Save& s);
void loadRequestsDemo(sql::Save& s);
void loadWardItemsDemo(sql::Save& s);
void loadResultsDemo(sql::Save& s);
void loadAssessmentDemo(sql::Save& s);
void loadReceivablesDemo(sql::Save& s);
void loadSupervisorDemo(sql::Save& s);
void loadCancellationDemo(sql::Save& s);
void loadNoticesDemo(sql::Save& s);
void loadEditionsDemo(sql::Save& s);
void loadClinicalDemo(sql::Save& s);
void loadChartDemo(sql::Save& s);
void loadOrderingDemo(sql::Save& s);
void loadResultReviewDemo(sql::Save& s);
void loadPickListsDemo(sql::Save& s);
void loadResultInquiryDemo(sql::Save& s);
void loadRequestGridDemo(sql::Save& s);
// The client code ENDO_DEMO_CLIENT gives the demo hospital; "" for none.
QString demoClientCode();

// Runs one insert per list of values.
void insertRows(sql::Save& s, const QString& insert, const std::vector<QVariantList>& values);

}  // namespace server
