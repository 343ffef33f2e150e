#pragma once
#include "platform/sql/connection.h"

#include <vector>

namespace server {

// A small, plausible hospital so that a new installation is usable at once.
// Demo users log in with the password of the setting ENDO_DEMO_PASSWORD
// (default "demo"); it is stored only as a salted hash.
void loadDemoData(sql::Connection& c);
QString demoPassword();

// Each area adds its own demo rows, inside the one transaction of
// loadDemoData, stamped with its one time.
void loadFoundationDemo(sql::Connection& c, const QDateTime& now);
void loadRightsDemo(sql::Connection& c, const QDateTime& now);
void loadValidationDemo(sql::Connection& c, const QDateTime& now);
void loadLookupDemo(sql::Connection& c, const QDateTime& now);
void loadMainWindowDemo(sql::Connection& c, const QDateTime& now);
void loadRequestsDemo(sql::Connection& c, const QDateTime& now);
void loadWardItemsDemo(sql::Connection& c, const QDateTime& now);
void loadResultsDemo(sql::Connection& c, const QDateTime& now);
void loadAssessmentDemo(sql::Connection& c, const QDateTime& now);
void loadReceivablesDemo(sql::Connection& c, const QDateTime& now);
void loadSupervisorDemo(sql::Connection& c, const QDateTime& now);
void loadCancellationDemo(sql::Connection& c, const QDateTime& now);
void loadNoticesDemo(sql::Connection& c, const QDateTime& now);
void loadEditionsDemo(sql::Connection& c, const QDateTime& now);
void loadClinicalDemo(sql::Connection& c, const QDateTime& now);
void loadChartDemo(sql::Connection& c, const QDateTime& now);
void loadOrderingDemo(sql::Connection& c, const QDateTime& now);
void loadResultReviewDemo(sql::Connection& c, const QDateTime& now);
void loadPickListsDemo(sql::Connection& c, const QDateTime& now);
void loadResultInquiryDemo(sql::Connection& c, const QDateTime& now);
void loadRequestGridDemo(sql::Connection& c, const QDateTime& now);
// The client code ENDO_DEMO_CLIENT gives the demo hospital; "" for none.
QString demoClientCode();

// Runs one insert per list of values.
void insertRows(sql::Connection& c, const QString& insert, const std::vector<QVariantList>& values);

}  // namespace server
