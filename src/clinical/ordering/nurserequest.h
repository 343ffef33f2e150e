#pragma once
// The keyboard request grid of one department (frmNurseActivityRequest)
// without its window: the laboratory, x-ray and ultrasound buttons of the
// clinical screen, and lines of the others list without a list of their own,
// open it. The nurse types a code or the first letters of a name; Enter in
// each column takes that column's value; Accept hands the lines to the
// clinical screen's orders grid, which alone writes them (with its Save).

#include "clinical/ordering/examprofiles.h"
#include "clinical/ordering/ordersgrid.h"
#include "clinical/ordering/requestdetails.h"
#include "clinical/ordering/requestlines.h"
#include "core/refusal.h"
#include "platform/ui/cellsettle.h"

#include <functional>

namespace core {
struct AppState;
}
namespace chart {
struct ClinicalContext;
}

namespace ordering {

class SendRequests;

// A department button of the clinical screen.
struct DeptButton {
  QString name;      // "cmdLabMore"
  QString caption;   // "Search La&boratory Exams"
  QString dept;      // "LB": judged as its pick list's department (orderstayopen.h)
  QString title;     // the request grid's caption
};
const std::vector<DeptButton>& deptButtons();

// Why the button opens nothing: the closed-account or the department's
// cash-basis message (orderstayopen.h); nothing when the grid may open. Read
// afresh from the screen's own stay at every click.
std::optional<core::Refusal> deptButtonRefusal(core::AppState& app, const DeptButton& button, const chart::ClinicalContext& ctx);

class NurseRequestEntry {
public:
  using Outcome = ui::CellOutcome;

  NurseRequestEntry(core::AppState& app, RequestDetailsAsker& details);

  // The screen the grid works for: its stay, orders grid and pick lists, and
  // the profiles already handed to it.
  void setScreen(const chart::ClinicalContext* ctx, SendRequests* send, ProfileList* screenProfiles);

  void setDepartment(const QString& dept) { m_dept = dept; }
  const QString& Department() const { return m_dept; }

  RequestLines& lines() { return m_lines; }
  const RequestLines& lines() const { return m_lines; }
  ProfileList& profiles() { return m_profiles; }

  // A fresh grid and profile list.
  void Form_Load(int gridWidthTwips);
  // The quantity column opens for the departments that take quantities.
  void Form_Activate();

  Outcome keyDown(int keyCode, QString& box);
  // F3: the current line goes (line 1 is emptied), with its profile's exams.
  void DeleteRow(int Row);
  // The Delete button: after the question, the line and its profile's exams.
  bool deleteCurrentLine();
  // Accept: every line with a code joins the orders grid, the profiles the
  // screen's list. Refused (false, after a message naming them) while a line
  // has no price.
  bool Accept();

  bool Check_OrdersList(const QString& Code) const;
  // The lines' codes (empty ones too), in grid order.
  QStringList codes() const { return m_lines.codes(); }

private:
  // The order a line becomes.
  Order order(int row) const;
  Outcome enterCode(QString& box);
  Outcome enterQuantity(QString& box);
  Outcome enterStat(QString& box);
  void removeProfileExamsFromLines();
  void removeProfileExamsFromOrders();
  QString dept() const { return m_dept.trimmed(); }

  core::AppState& m_app;
  RequestDetailsAsker& m_details;
  RequestLines m_lines;
  ProfileList m_profiles;
  QString m_dept;
  const chart::ClinicalContext* m_ctx = nullptr;
  SendRequests* m_send = nullptr;
  ProfileList* m_screenProfiles = nullptr;
};

// The text a box or a pasted value keeps: apostrophes dropped.
QString withoutApostrophes(QString text);

}  // namespace ordering
