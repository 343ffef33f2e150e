#pragma once
// The hospital's databases are built and upgraded by numbered steps, each run
// once in its own transaction; the version reached is kept in
// CLINICAL_AREA..tbSchemaVersion. A step is never edited once it has shipped:
// later changes are new steps.

#include "platform/sql/connection.h"

#include <vector>

namespace server {

struct SchemaStep {
  int version;
  QStringList (*statements)();
};

const std::vector<SchemaStep>& schemaSteps();
int latestSchemaVersion();
// 0 for an empty database.
int schemaVersion(sql::Connection& c);
bool tableExists(sql::Connection& c, const QString& database, const QString& table);
// Runs the missing steps, up to the step numbered upTo when one is given (a
// database as an earlier release left it). Answers the version found before
// (0: a new database).
int upgradeSchema(sql::Connection& c, int upTo = 0);

// The statements of each step, one file each under steps/.
QStringList step001Foundation();
QStringList step002Rights();
QStringList step003Validation();
QStringList step004Lookup();
QStringList step005MainWindow();
QStringList step006Requests();
QStringList step007Conventions();
QStringList step008SearchSpeed();
QStringList step013Results();
QStringList step017CancelledResults();
QStringList step018ResultUrease();
QStringList step020Cancellation();
QStringList step012WardRequests();
QStringList step015Assessment();
QStringList step016Supervisor();
QStringList step021BillingFollowUp();
QStringList step022VisitNames();
QStringList step023Nationality();
QStringList step024ResultVersions();
QStringList step025ClinicalScreen();
QStringList step026DepartmentPoll();
QStringList step027ListSearches();
QStringList step028ClinicalChart();
QStringList step029Ordering();
QStringList step030ResultReview();
QStringList step031ListsCovered();
QStringList step032RequestGrid();
QStringList step033PickLists();
QStringList step034ResultInquiry();
QStringList step035RequestNames();
QStringList step036LogBookNames();
QStringList step037NameCopiesByKey();
QStringList step038NewestNamesInIndex();
QStringList step039StayHoldCovers();
QStringList step040StayHoldByKey();
QStringList step041PendingItems();
QStringList step042AssessmentLineCheck();
QStringList step043SaveMarks();

// What each session of the embedded database creates for itself: temporary
// triggers that keep copies in one database file current with another's
// rows, once the schema has the columns they write (the step's version).
// Nothing on the server, whose triggers are its tables' own.
QStringList requestSessionTriggers();  // 35
QStringList logBookSessionTriggers();  // 36
// The triggers a session of `c`'s database creates, as the program writes
// them (none on the server), and their creation on `c`.
QStringList sessionTriggers(sql::Connection& c);
void createSessionTriggers(sql::Connection& c);

}  // namespace server
