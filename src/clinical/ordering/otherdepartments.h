#pragma once
// Ticking a department on the clinical screen's others list orders nothing
// by itself: it tests, on the screen's own stay, that the department has not
// cleared the patient, that the account is open and that the department's
// charges are not under cash basis, then names the window in which that
// department's exams are picked: its own pick list (six departments) or the
// request grid. A refused line stays in the list, unticked.

#include <QString>
#include <QStringList>
#include <vector>

namespace core {
struct AppState;
}
namespace chart {
struct ClinicalContext;
}

namespace ordering {

class ExamList;
struct PickLine;

inline const QString kNotification = QStringLiteral("Notification");
inline const QString kBillingAdvice =
    QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions.");
inline const QString kCollectionAdvice = QStringLiteral("Please refer to Credit & Collection Department for further instructions.");

// What a department's line is tested by and what it opens (orderstayopen.h
// holds the test itself).
struct OtherDept {
  QStringList codes;  // the line's last two characters
  QString name;       // as the cleared-department message names it
  // Its charge flag on the stay's charge row; empty: the billing office's
  // mark, as for a code the table does not hold.
  QString flag;
  QString pickList;  // its own window's list; empty: the request grid
  QString caption;   // the request grid's; empty: the line's
  QString refusal;   // the cash-basis message's middle piece
  bool collection;   // refers to Credit & Collection rather than Billing
};
const std::vector<OtherDept>& otherDepts();
const OtherDept* otherDept(const QString& code);

QString clearedDeptMessage(const QString& name);
QString deptCashBasisMessage(const QString& refusal, bool collection);

// Where a ticked line leads once every test passed.
struct OthersStep {
  enum class Kind { Nothing, PickList, RequestGrid } kind = Kind::Nothing;
  QString listName;  // PickList
  QString caption;   // RequestGrid
  QString dept;      // the line's code
};

class OthersList {
public:
  explicit OthersList(core::AppState& app) : m_app(app) {}

  // The line at index was clicked; the list already shows its new tick. A
  // refusal is shown here and unticks the line; unticking a line only runs
  // the cleared and closed tests.
  OthersStep lstListOthers_Click(ExamList& others, int index, const chart::ClinicalContext& ctx);

  // The department's name for the cleared message.
  static QString nameOf(const PickLine& line);
  // The request grid's caption of a department without one of its own: the
  // line as shown, without its code.
  static QString captionOf(const PickLine& line);

private:
  core::AppState& m_app;
};

}  // namespace ordering
