#pragma once
#include "platform/sql/connection.h"

#include <vector>

namespace server {

// A small, plausible hospital so that a new installation is usable at once.
// Demo users log in with the password of the setting ENDO_DEMO_PASSWORD
// (default "demo"); it is stored only as a salted hash.
void loadDemoData(sql::Connection& c);
QString demoPassword();

// Each area adds its own demo rows, inside the one transaction of loadDemoData.
void loadFoundationDemo(sql::Connection& c);
void loadRightsDemo(sql::Connection& c);
void loadValidationDemo(sql::Connection& c);
void loadLookupDemo(sql::Connection& c);
void loadMainWindowDemo(sql::Connection& c);
void loadRequestsDemo(sql::Connection& c);
void loadWardItemsDemo(sql::Connection& c);
void loadResultsDemo(sql::Connection& c);
void loadAssessmentDemo(sql::Connection& c);
void loadReceivablesDemo(sql::Connection& c);
void loadSupervisorDemo(sql::Connection& c);
void loadCancellationDemo(sql::Connection& c);
void loadNoticesDemo(sql::Connection& c);
void loadEditionsDemo(sql::Connection& c);
void loadClinicalDemo(sql::Connection& c);
void loadChartDemo(sql::Connection& c);
void loadOrderingDemo(sql::Connection& c);
void loadResultReviewDemo(sql::Connection& c);
void loadPickListsDemo(sql::Connection& c);
void loadResultInquiryDemo(sql::Connection& c);
void loadRequestGridDemo(sql::Connection& c);
// The client code ENDO_DEMO_CLIENT gives the demo hospital; "" for none.
QString demoClientCode();

// Runs one insert per list of values.
void insertRows(sql::Connection& c, const QString& insert, const std::vector<QVariantList>& values);

}  // namespace server
