#pragma once
// What the open transaction has asked the server and what it was answered:
// the statements with their values, the rows changed, the rows read. When the
// server cancels a statement that waited too long for another workstation's
// lock, the whole transaction is lost; the connection does it again from this
// log, and goes on only when every statement answers as it did, since the
// caller has acted on those answers (a number taken, a status seen).

#include "platform/sql/connection.h"
#include "platform/sql/waitnotice.h"

#include <QVariantList>
#include <vector>

class QSqlQuery;

namespace sql {

// Shared by the connection's files: the form a value is bound in, and the
// server's limit on a statement's wait for a lock.
QVariant bindable(const QVariant& v);
QString lockLimitStatement();

struct Connection::TransactionLog {
  struct Step {
    QString text;  // as the program wrote it
    Params params;
    bool prepared = true;  // run prepared with its values bound, else as text
    int changed = -1;      // the rows a statement without an answer changed
    std::vector<QVariantList> rows;  // the rows read, as the driver gave them
    bool toEnd = false;              // read to its last row

    // Whether the statement, run again in q, answers as it did: the same
    // rows changed, or the same rows read, as many as were read (and no
    // more when they were all read).
    bool answeredAgainBy(QSqlQuery& q) const;
  };

  // A transaction the log cannot hold whole (a load of many thousand rows)
  // is not done again: its statement fails as any other would.
  static constexpr std::size_t kMostValues = 200000;

  bool open = false;      // BEGIN ran and its end has not
  bool whole = false;     // every statement since BEGIN is kept
  std::vector<Step> steps;
  std::size_t values = 0;

  // keep: whether this backend ever needs the log.
  void begin(bool keep) {
    open = true;
    whole = keep;
    steps.clear();
    values = 0;
  }
  void end() {
    open = false;
    whole = false;
    steps.clear();
    values = 0;
  }
  bool keeping() const { return open && whole; }
  void ran(const QString& text, const Params& params, bool prepared, int changed) {
    if (!fits(std::size_t(params.size()) + 1)) return;
    steps.push_back(Step{text, params, prepared, changed, {}, false});
  }
  void read(QVariantList row) {
    if (!fits(std::size_t(row.size()))) return;
    steps.back().rows.push_back(std::move(row));
  }

private:
  bool fits(std::size_t more) {
    values += more;
    if (values <= kMostValues) return true;
    whole = false;
    steps.clear();
    return false;
  }
};

// Ends a statement's wait, and its work when no transaction goes on after it.
class Connection::StatementEnd {
public:
  explicit StatementEnd(Connection& c) : m_c(c) {}
  ~StatementEnd() { m_c.statementEnded(); }
  StatementEnd(const StatementEnd&) = delete;
  StatementEnd& operator=(const StatementEnd&) = delete;

private:
  Connection& m_c;
};

}  // namespace sql
