// The department request grid's look-ups at the hospital of fakehospital.h
// with 3,000 exams (1,000 each in the laboratory, ultrasound and x-ray
// masters) and 100 laboratory profiles of five exams: the code picker's
// searches of kinds 18, 27 and 29 by a whole code and by the first letters
// of a name (the code taken at once fails, then the list reads the codes and
// the names that begin so), and a profile's exams. Each beside the same
// statements by hand (on the same session on SQLite), prepared once; a sample is twenty
// searches. Then the plan of each statement. Target: under 20 ms a search,
// each read along an index.
//
// Then, without a database, a ward nurse's request of 500 lines loaded into
// the request screens' line grid while its view shows it: the lines are
// written cell by cell, and the view keeps its price and amount columns wide
// enough for every value. Target: under 100 ms a load.
//
// Run: build/bench/bench_requestgrid. ENDO_BENCH_PG=postgresql://user@host:port/db
// adds a PostgreSQL run; ENDO_BENCH_ROUNDS sets the rounds (default 40).
#include "batchinsert.h"
#include "benchenvironment.h"
#include "benchrun.h"
#include "benchserver.h"
#include "fakehospital.h"
#include "handsession.h"
#include "platform/sql/transaction.h"
#include "statementplan.h"

#include "clinical/ordering/examprofiles.h"
#include "components/clscodesearch.h"
#include "requests/forms/requestgridview.h"
#include "requests/requestgrid.h"
#include "server/database.h"
#include "server/procedures/name_search.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPerMaster = 1000;
// Equal to the number of words in kWords, so one sample of name searches uses every word once.
constexpr int kPerSample = 20;
constexpr int kProfiles = 100;

// No two words share their first three letters, so a three-letter search meets the exams of one
// word only. Spread over 1,000 exams, each word heads 50 names in each master.
const char* const kWords[] = {"ABDOMEN", "BLOOD",     "CHEST", "DOPPLER", "ELBOW",  "FEMUR", "GLUCOSE", "HAND",    "IRON", "KNEE",
                              "LIVER",   "MAGNESIUM", "NECK",  "OVARY",   "PELVIS", "RENAL", "SKULL",   "THYROID", "URIC", "WRIST"};

// One exam master: the kind number that SearchListing takes, and the table and columns from which
// the statements by hand are put together.
struct Master {
  int kind;
  const char* table;
  const char* key;
  const char* name;
  const char* prefix;  // of its codes
};
const Master kMasters[] = {{Tamsul::clsCodeSearch::kLabExams, "tbCoLabExam", "LabExamID", "LabExam", "RL"},
                           {Tamsul::clsCodeSearch::kUltrasoundExams, "tbCoUltraExam", "UltraExamID", "UltraExam", "RU"},
                           {Tamsul::clsCodeSearch::kXrayExams, "tbCoXrayExam", "XrayExamID", "XrayExam", "RX"}};

// The number is padded to four digits, so 37 in the laboratory master gives "RL0037" and the codes
// sort in number order.
QString code(const Master& m, int i) { return QStringLiteral("%1%2").arg(QLatin1String(m.prefix)).arg(i, 4, 10, QLatin1Char('0')); }

// Adds the exams and profiles once. They are written in one transaction, so finding the first
// laboratory code means an earlier run committed all of them, and a server database can be used
// again.
void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT LabExamID FROM BUILD_FILE..tbCoLabExam WHERE LabExamID = 'RL0000'"))) return;
  sql::Transaction tx(c);
  for (const Master& m : kMasters)
    bench::insertBatched(c,
                         QStringLiteral("INSERT INTO BUILD_FILE..%1 (%2, %3, RateA, RateC, Status) VALUES ")
                             .arg(QLatin1String(m.table), QLatin1String(m.key), QLatin1String(m.name)),
                         5, kPerMaster, [&](int i) {
                           // Exam 23, for example, is "DOPPLER EXAM 23" with rates 123 and 173 and
                           // status "A". Every tenth exam, from number 0 on, has status "I".
                           return QVariantList{code(m, i), QStringLiteral("%1 EXAM %2").arg(QLatin1String(kWords[i % 20])).arg(i), 100 + i,
                                               150 + i, i % 10 ? QStringLiteral("A") : QStringLiteral("I")};
                         });
  bench::insertBatched(c, QStringLiteral("INSERT INTO STATION..tbNurseLabProfile (ProfileID, LabExamID) VALUES "), 2, kProfiles * 5,
                       [](int i) {
                         // Five rows in turn belong to one profile: row 7 puts exam RL0507 into
                         // profile RL0001. The profile codes RL0000 to RL0099 are laboratory exams
                         // themselves, which is where a profile's name comes from, and the members
                         // RL0500 to RL0999 do not overlap them.
                         return QVariantList{code(kMasters[0], i / 5), code(kMasters[0], 500 + i)};
                       });
  tx.commit();
  // Refreshes the planner's statistics after the bulk insert; without it the plans printed at the
  // end could rest on figures from before the rows were there.
  c.execute(QStringLiteral("ANALYZE"));
}

// The picker's list read and closed without a choice.
struct ClosingPicker : components::PickList {
  // Holds the count of the latest pick only, so it has to be read right after the search that
  // opened the list.
  std::size_t rows = 0;
  // Runs the search with the text the list was opened with, counts the rows and returns nullopt,
  // as if the user had closed the list.
  std::optional<QStringList> pick(const components::PickRequest& request) override {
    rows = request.search ? request.search(request.text).size() : 0;
    return std::nullopt;
  }
};

// Statements by hand: prepared once (handsession.h), on the client's session
// on SQLite, on one of their own on the server; every value read.
class Hand {
public:
  Hand(bench::HandSession& s, const sql::Connection& c, const QString& text) : m_q(s, c.dialect(), text) {}
  // Runs the prepared statement once and returns its number of rows. Each value is copied out, so
  // the cost of reading the columns is part of the time measured.
  std::size_t run(const QVariantList& values) {
    m_q.exec(values);
    std::size_t rows = 0;
    const int cols = m_q.columns();
    while (m_q.next()) {
      for (int i = 0; i < cols; ++i) m_values.push_back(m_q.value(i));
      ++rows;
    }
    // Ends the read so that the same prepared statement can be run again, then drops the values so
    // they do not pile up from run to run.
    m_q.finish();
    m_values.clear();
    return rows;
  }

private:
  bench::HandQuery m_q;
  QVariantList m_values;
};

// The folder is declared before the connection and so outlives it: the database is closed before
// its files are removed.
void benchmarkOn(bool pg) {
  std::unique_ptr<QTemporaryDir> dir;
  if (!pg) dir = std::make_unique<QTemporaryDir>();
  const auto conn = server::openHospital(pg ? bench::ownServer() : sql::ConnectionInfo::parse(dir->path()), {.demoDataWhenNew = false});
  sql::Connection& c = *conn;
  fill(c);
  const std::string backend = pg ? "PostgreSQL" : "SQLite";
  ClosingPicker picker;
  Tamsul::clsCodeSearch search;
  search.setConnection(&c);
  // The search is given plain pointers to the connection and the picker, both of which are
  // declared before it and so outlive it.
  search.setPicker(&picker);

  struct Plan {
    std::string name;
    QString text;
    QVariantList values;
  };
  std::vector<Plan> plans;
  // Declared before hands, so the prepared statements are destroyed while their session still
  // exists.
  const std::unique_ptr<bench::HandSession> session = bench::handSessionBeside(c);
  std::vector<std::unique_ptr<Hand>> hands;
  std::vector<bench::Case> cases;
  // Prepares a statement for timing and notes it for the plan listing. The plan gets the text
  // already rewritten for the dialect, whereas Hand is given the dialect along with the raw text.
  // The returned pointer stays valid as hands grows, since only the owning pointers move.
  const auto hand = [&](const std::string& name, const QString& text, const QVariantList& sample) {
    hands.push_back(std::make_unique<Hand>(*session, c, text));
    plans.push_back({name, c.dialect().rewrite(text), sample});
    return hands.back().get();
  };
  for (const Master& m : kMasters) {
    const QString table = QStringLiteral("BUILD_FILE..") + QLatin1String(m.table);
    const QString key = QLatin1String(m.key), name = QLatin1String(m.name);
    // Skips the four letters "tbCo", so "tbCoLabExam" is labelled "LabExam".
    const std::string label = std::string(m.table + 4);
    const QString byKey =
        QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + server::upperName(c, key) + QStringLiteral(" = ?");
    // A search by first letters written as a half-open range, from the letters themselves up to
    // prefixEnd of them, which an index on the upper-cased column can serve in order. Filter and
    // ORDER BY use the same expression, so no separate sort is needed then.
    const auto range = [&](const QString& column) -> QString {
      return QStringLiteral("SELECT %1, %2, RateA, RateB FROM %3 WHERE ").arg(key, name, table) + server::upperName(c, column) +
             QStringLiteral(" >= ? AND ") + server::upperName(c, column) + QStringLiteral(" < ? ORDER BY ") + server::upperName(c, column) +
             QStringLiteral(" LIMIT 500");
    };
    QStringList codes, words;
    for (int i = 0; i < kPerSample; ++i) {
      // Steps of 37 spread the twenty codes over the master, from number 0 to 703, without
      // repeating one.
      codes << code(m, i * 37 % kPerMaster);
      words << QLatin1String(kWords[i % 20]).left(3);
    }
    // The values given here serve only the plan listing; the timed runs bind their own.
    Hand* fix = hand(label + " by code", byKey, {codes.front()});
    Hand* codeRange = hand(label + " code prefix", range(key), {words.front(), server::prefixEnd(words.front())});
    Hand* nameRange = hand(label + " name prefix", range(name), {words.front(), server::prefixEnd(words.front())});
    const int kind = m.kind;
    // codes and words are captured by value because the cases run after this loop has ended. The
    // search and the picker live in the enclosing function and can be captured by reference.
    cases.push_back({label + "/by code",
                     [&search, kind, codes] {
                       std::size_t rows = 0;
                       for (const QString& k : codes) rows += search.SearchListing(k, kind) ? 1 : 0;
                       return rows;
                     },
                     [fix, codes] {
                       std::size_t rows = 0;
                       for (const QString& k : codes) rows += fix->run({k});
                       return rows;
                     },
                     20.0});
    cases.push_back({label + "/name prefix",
                     [&search, &picker, kind, words] {
                       std::size_t rows = 0;
                       for (const QString& w : words) {
                         search.SearchListing(w, kind);
                         rows += picker.rows;
                       }
                       return rows;
                     },
                     [fix, codeRange, nameRange, words] {
                       std::size_t rows = 0;
                       for (const QString& w : words) {
                         // The letters are first tried as a whole code, as the picker does. The
                         // result is not counted, but the statement's time belongs to the
                         // comparison.
                         fix->run({w});
                         rows += codeRange->run({w, server::prefixEnd(w)});
                         rows += nameRange->run({w, server::prefixEnd(w)});
                       }
                       return rows;
                     },
                     20.0});
  }
  QStringList profiles;
  // 7 and 100 have no common factor, so the twenty profiles are all different: 0, 7, up to 98,
  // then on from 5 to 33.
  for (int i = 0; i < kPerSample; ++i) profiles << code(kMasters[0], i * 7 % kProfiles);
  // The exam table is joined twice: E names the member exam, F names the profile, whose code is
  // looked up as an exam too. As left joins they keep a member row even when either name is not
  // found.
  Hand* members =
      hand("profile list",
           QStringLiteral("SELECT P.LabExamID AS ExamID, E.LabExam AS ExamName, P.ProfileID AS ProfileID, F.LabExam AS ProfileName"
                          " FROM STATION..tbNurseLabProfile P") +
               c.dialect().orderedLeftJoin(QStringLiteral("BUILD_FILE..tbCoLabExam"), QStringLiteral("E"),
                                           QStringLiteral("E.LabExamID = P.LabExamID")) +
               c.dialect().orderedLeftJoin(QStringLiteral("BUILD_FILE..tbCoLabExam"), QStringLiteral("F"),
                                           QStringLiteral("F.LabExamID = P.ProfileID")) +
               QStringLiteral(" WHERE P.ProfileID = ? ORDER BY P.LabExamID"),
           {profiles.front()});
  cases.push_back({"profile list",
                   [&c, profiles] {
                     std::size_t rows = 0;
                     for (const QString& p : profiles) {
                       ordering::ProfileList list;
                       ordering::LoadProfileList(c, p, list);
                       rows += list.rows().size();
                     }
                     return rows;
                   },
                   [members, profiles] {
                     std::size_t rows = 0;
                     for (const QString& p : profiles) rows += members->run({p});
                     return rows;
                   },
                   20.0});
  bench::runSideBySide(backend + ": 20 searches of the request grid at 3,000 exams (target: under 20 ms each)", cases,
                       bench::roundsFromEnvironment(40));
  std::printf("\n%s: plans of the statements\n", backend.c_str());
  // Printed after the timing, one line for each statement that hand() noted, with its sample
  // values bound.
  for (const Plan& p : plans) std::printf("%-28s %s\n", p.name.c_str(), qPrintable(bench::plan(c, p.text, p.values)));
  std::fflush(stdout);
}

// Builds the lines beforehand, so the timed part is only the load into a grid that a visible view
// is showing.
void linesIntoView() {
  constexpr int kLines = 500;
  std::vector<QStringList> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    // Prices run from 100.50 to 18563.50, so the values differ in width and the view has to find
    // room for longer ones as lines arrive.
    const QString price = QString::number(100 + i * 37 % 90000) + QStringLiteral(".50");
    const QString quantity = QString::number(1 + i % 3);
    const QString amount = QString::number((100 + i * 37 % 90000) * (1 + i % 3)) + QStringLiteral(".00");
    lines.push_back({QStringLiteral("EY"), QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("EXAM NUMBER %1").arg(i),
                     QString(), price, quantity, amount, QString::number(260000 + i)});
  }
  // The names give the meaning of the values by position, so they must keep the order in which
  // each line was filled above.
  const QStringList names{QStringLiteral("RevenueID"), QStringLiteral("ItemID"), QStringLiteral("Description"), QStringLiteral("Type"),
                          QStringLiteral("Price"),     QStringLiteral("Qty"),    QStringLiteral("Amount"),      QStringLiteral("RequestNum")};
  requests::RequestGrid grid;
  grid.Initialize_PackageGrid(requests::Screen::InPatient);
  // The view is built on the grid and must go first; declaring it after the grid sees to that.
  requests::forms::RequestGridView view(grid);
  view.resize(1000, 500);
  view.show();
  const std::vector<bench::Case> cases{{"500 ward lines into the view",
                                        [&] {
                                          grid.loadNurseCommunication(lines, names);
                                          // Two rows of the grid are not counted as ward lines:
                                          // 502 rows give 500.
                                          return std::size_t(grid.Rows() - 2);
                                        },
                                        {},
                                        100.0}};
  // Ten rounds by default rather than forty, unless ENDO_BENCH_ROUNDS says otherwise.
  bench::runSideBySide("A ward request of 500 lines loaded into the request lines' view (target: under 100 ms)", cases,
                       bench::roundsFromEnvironment(10));
}

}  // namespace

int main(int argc, char** argv) {
  // The client's own time setting (see src/app/main.cpp).
  bench::zoneFromSystem();
  // The line grid's view needs no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A widget needs a QApplication, not just a QCoreApplication. Its constructor reads
  // QT_QPA_PLATFORM, so the variable has to be set before this line.
  QApplication app(argc, argv);
  benchmarkOn(false);
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) benchmarkOn(true);
  linesIntoView();
  return 0;
}
