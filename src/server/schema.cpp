/*
 * Brings a database up to the newest schema by running the numbered steps it lacks, and reports
 * which version it holds. The steps' list drives everything: the version recorded in the database
 * decides which entries still run, and each one that runs records its own number. Once the steps
 * are in, the temporary triggers are created on the connection, chosen by the version just
 * reached. The table lookup serves both the version check and the choice of triggers.
 */
#include "platform/sql/save.h"
#include "server/schema.h"

#include <algorithm>

namespace server {

// Kept in ascending order: upgradeSchema runs the entries as they stand and latestSchemaVersion
// takes the last one. Gaps in the numbers (9 to 11, 14, 19) do no harm, since versions are only
// compared, not counted.
const std::vector<SchemaStep>& schemaSteps() {
  static const std::vector<SchemaStep> steps{
      {1, &step001Foundation},        {2, &step002Rights},        {3, &step003Validation},      {4, &step004Lookup},
      {5, &step005MainWindow},        {6, &step006Requests},      {7, &step007Conventions},     {8, &step008SearchSpeed},
      {12, &step012WardRequests},     {13, &step013Results},      {15, &step015Assessment},     {16, &step016Supervisor},
      {17, &step017CancelledResults}, {18, &step018ResultUrease}, {20, &step020Cancellation},   {21, &step021BillingFollowUp},
      {22, &step022VisitNames},       {23, &step023Nationality},  {24, &step024ResultVersions}, {25, &step025ClinicalScreen},
      {26, &step026DepartmentPoll},   {27, &step027ListSearches}, {28, &step028ClinicalChart},  {29, &step029Ordering},
      {30, &step030ResultReview},     {31, &step031ListsCovered}, {32, &step032RequestGrid},    {33, &step033PickLists},
      {34, &step034ResultInquiry},    {35, &step035RequestNames}, {36, &step036LogBookNames},   {37, &step037NameCopiesByKey},
      {38, &step038NewestNamesInIndex}, {39, &step039StayHoldCovers},
      {40, &step040StayHoldByKey},      {41, &step041PendingItems},     {42, &step042AssessmentLineCheck},
      {43, &step043SaveMarks},
  };
  return steps;
}

int latestSchemaVersion() { return schemaSteps().back().version; }

QStringList sessionTriggers(sql::Connection& c) {
  if (c.backend() != sql::Backend::SQLite) return {};
  struct Triggers {
    int version;
    QStringList (*statements)();
    QStringList tables;  // "DATABASE.table" each trigger group reads or writes
  };
  static const std::vector<Triggers> groups{
      {35, &requestSessionTriggers, {"CLINICAL_AREA.tbEndoMaster", "PATIENT_DATA.tbMaster", "PATIENT_DATA.tbCashPatient"}},
      {36, &logBookSessionTriggers, {"STATION.tbNurseLogBook", "PATIENT_DATA.tbMaster"}},
  };
  // A group is left out until its step has been recorded: at version 35 only the request triggers
  // are given, from 36 on both groups.
  const int version = schemaVersion(c);
  QStringList out;
  for (const Triggers& g : groups) {
    // A database missing one of the tables has nothing for them to keep
    // current; what reads the table says so when it is used.
    const bool complete = std::all_of(g.tables.begin(), g.tables.end(), [&](const QString& t) {
      // Splits at the first dot: "STATION.tbNurseLogBook" asks for table tbNurseLogBook in
      // database STATION.
      return tableExists(c, t.section(QLatin1Char('.'), 0, 0), t.section(QLatin1Char('.'), 1));
    });
    if (version >= g.version && complete) out << g.statements();
  }
  return out;
}

void createSessionTriggers(sql::Connection& c) {
  for (const QString& s : sessionTriggers(c)) c.executeDdl(s);
}

bool tableExists(sql::Connection& c, const QString& database, const QString& table) {
  const QString schema = c.dialect().schemaOf(database);
  if (c.backend() == sql::Backend::SQLite) {
    // Each attached file keeps its own catalogue; the schema is one of our
    // database names, never input.
    return c
        .first(
            QStringLiteral("SELECT name FROM ") + schema + QStringLiteral(".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
            {table})
        .has_value();
  }
  // On PostgreSQL a view or a foreign table counts as present too, beside ordinary and partitioned
  // tables; the SQLite branch accepts tables only.
  return c
      .first(QStringLiteral("SELECT c.relname AS table_name FROM pg_catalog.pg_class c"
                            " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                            " WHERE n.nspname = ? AND lower(c.relname) = lower(?) AND c.relkind IN ('r', 'p', 'v', 'f')"),
             {schema, table})
      .has_value();
}

int schemaVersion(sql::Connection& c) {
  if (!tableExists(c, QStringLiteral("CLINICAL_AREA"), QStringLiteral("tbSchemaVersion"))) return 0;
  // Each step adds its own row, so the highest number is the version reached.
  const auto r = c.first(QStringLiteral("SELECT MAX(Version) AS Version FROM CLINICAL_AREA..tbSchemaVersion"));
  return r ? int(r->integer(QStringLiteral("Version"))) : 0;
}

int upgradeSchema(sql::Connection& c, int upTo) {
  const int before = schemaVersion(c);
  // Only an upgrade creates anything: a workstation starting on a current
  // database needs no right to create schemas.
  const bool current = std::none_of(schemaSteps().begin(), schemaSteps().end(),
                                    [&](const SchemaStep& step) { return step.version > before && (upTo <= 0 || step.version <= upTo); });
  // This return also skips the session triggers, so a session on a current database gets them only
  // through its own createSessionTriggers call.
  if (current) return before;
  if (c.backend() == sql::Backend::PostgreSQL) {
    for (const QString& db : sql::Dialect::databases())
      c.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + c.dialect().schemaOf(db));
  }
  for (const SchemaStep& step : schemaSteps()) {
    // With version 36 found and upTo 38, steps 37 and 38 run. A step numbered at or below the
    // version found is passed over, so a new one needs a number above the last.
    if (step.version <= before || (upTo > 0 && step.version > upTo)) continue;
    sql::runSave(c, [&](sql::Save& s) {
      // Schema text runs as it stands, on the run's connection, in its
      // transaction: the run has no statement that expands it.
      if (step.version == 1)
        s.connection().executeDdl(QStringLiteral("CREATE TABLE CLINICAL_AREA..tbSchemaVersion (Version INTEGER NOT NULL)"));
      for (const QString& statement : step.statements()) s.connection().executeDdl(statement);
      // Recorded in the same transaction as the step's statements, so a failed step leaves no
      // version row and the next upgrade starts again from it.
      s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbSchemaVersion (Version) VALUES (?)"), {step.version});
    });
  }
  // Has to follow the loop, because the choice of triggers reads the recorded version afresh.
  createSessionTriggers(c);
  return before;
}

}  // namespace server
