/*
 * Drives the request grid of one department, where the nurse types exams line by line. keyDown
 * sends Enter to the handler of the current column, and the handlers keep the lines in m_lines and
 * the exams of typed profiles in m_profiles. Accept then copies the lines to the screen's orders
 * and the profiles to the screen's list; before that, the orders change only when a newly typed
 * profile replaces exams already there. setScreen must come before a code is entered, as enterCode
 * refuses without a context. The handlers also rewrite the caller's box text, so it has to be
 * shown again after each key.
 */
#include "clinical/ordering/nurserequest.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/exampick.h"
#include "clinical/ordering/ordersgrid.h"
#include "clinical/ordering/orderstayopen.h"
#include "clinical/ordering/sendrequests.h"
#include "clinical/ordering/stayprice.h"
#include "components/clscodesearch.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include <QtMath>

namespace ordering {

namespace {

constexpr int kEnterKey = 13;
const QString kGridNoticeTitle = QStringLiteral("Notification");

// Only for these three departments is a typed quantity checked and stored; elsewhere a line keeps
// the quantity of 1 that enterCode gives it.
bool takesQuantity(const QString& dept) {
  return dept == QLatin1String("LB") || dept == QLatin1String("XR") || dept == QLatin1String("US");
}

// The quantity typed: digits only, else nothing.
std::optional<int> typedCount(const QString& text) {
  // Four digits at most, so toInt cannot overflow. " 12 " gives 12, while "-1" and "1.5" give
  // nothing; "0" passes as 0 and is left for the caller to refuse.
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 4) return std::nullopt;
  for (const QChar c : t)
    if (!vb::isAsciiDigit(c)) return std::nullopt;
  return t.toInt();
}

}  // namespace

QString withoutApostrophes(QString text) { return text.remove(QLatin1Char('\'')); }

// The order is relied on: RequestGridButtons picks by index, 0 for laboratory, 1 for ultrasound
// and 2 for x-ray.
const std::vector<DeptButton>& deptButtons() {
  static const std::vector<DeptButton> buttons{
      {QStringLiteral("cmdLabMore"), QStringLiteral("Search La&boratory Exams"), QStringLiteral("LB"), QStringLiteral("Laboratory Request Entry")},
      {QStringLiteral("cmdUltraMore"), QStringLiteral("Search &Ultrasound Exams"), QStringLiteral("US"), QStringLiteral("Ultrasound Request Entry")},
      {QStringLiteral("cmdXrayMore"), QStringLiteral("Search Xra&y Exams"), QStringLiteral("XR"), QStringLiteral("Xray Request Entry")},
  };
  return buttons;
}

std::optional<core::Refusal> deptButtonRefusal(core::AppState& app, const DeptButton& button, const chart::ClinicalContext& ctx) {
  return nurseStayRefusal(readNurseStay(app.db(), ctx.stay.idNum, {button.dept}), {button.dept});
}

NurseRequestEntry::NurseRequestEntry(core::AppState& app, RequestDetailsAsker& details) : m_app(app), m_details(details) {}

// The pointers are borrowed and must outlive their use here. Without `send` there are no orders to
// check against, and Accept succeeds without writing.
void NurseRequestEntry::setScreen(const chart::ClinicalContext* ctx, SendRequests* send, ProfileList* screenProfiles) {
  m_ctx = ctx;
  m_send = send;
  m_screenProfiles = screenProfiles;
}

// Profiles belong to one filling of the grid; those accepted earlier are kept in the screen's own
// list.
void NurseRequestEntry::Form_Load(int gridWidthTwips) {
  m_lines.Form_Load(gridWidthTwips);
  m_profiles.clear();
}

void NurseRequestEntry::Form_Activate() {
  static const QStringList quantityOpen{QStringLiteral("MR"), QStringLiteral("MI"), QStringLiteral("US"),
                                        QStringLiteral("CT"), QStringLiteral("XR"), QStringLiteral("LB")};
  // Column 3 is what differs: these departments start with 2, 4 and 5 exempt, the rest with 2, 3,
  // 4 and 5. enterCode sets the columns again once the exam's largest quantity is known.
  m_lines.setExemptCol(0, 2);
  if (quantityOpen.contains(dept())) {
    m_lines.setExemptCol(1, 4);
    m_lines.setExemptCol(2, 5);
  } else {
    m_lines.setExemptCol(1, 3);
    m_lines.setExemptCol(2, 4);
    m_lines.setExemptCol(3, 5);
  }
}

bool NurseRequestEntry::Check_OrdersList(const QString& Code) const { return m_send && m_send->orders().holdsExam(dept(), Code); }

NurseRequestEntry::Outcome NurseRequestEntry::keyDown(int keyCode, QString& box) {
  // Other keys only move about the grid and leave the box as it is.
  if (keyCode != kEnterKey) return m_lines.navigate(keyCode) ? Outcome::Placed : Outcome::Ignored;
  box = withoutApostrophes(box);
  switch (m_lines.grid().Col()) {
    case rqcol::Code: return enterCode(box);
    case rqcol::Qty: return enterQuantity(box);
    case rqcol::Stat: return enterStat(box);
    case rqcol::Remarks: {
      const int row = m_lines.grid().Row();
      RequestLine l = m_lines.line(row);
      // Longer remarks are cut to the limit without a message.
      l.order.remarks = box.left(kDetailsTextMax);
      m_lines.setLine(row, std::move(l));
      break;
    }
    default: break;
  }
  m_lines.moveAfterEnter();
  return Outcome::Placed;
}

// The steps keep a fixed order: find the exam, refuse repeats, price it, check profiles, ask for
// details, then place the line. Refusals up to the repeat checks leave the line untouched; later
// ones come after it was first written, so they must clear it.
NurseRequestEntry::Outcome NurseRequestEntry::enterCode(QString& box) {
  const int row = m_lines.grid().Row();
  const QString d = dept();
  Tamsul::clsCodeSearch* search = m_app.CodeSearch.get();
  if (!search || !m_ctx) return Outcome::Refused;
  int kind = Tamsul::clsCodeSearch::kSectionItems;
  if (d == QLatin1String("XR"))
    kind = Tamsul::clsCodeSearch::kXrayExams;
  else if (d == QLatin1String("LB"))
    kind = Tamsul::clsCodeSearch::kLabExams;
  else if (d == QLatin1String("US"))
    kind = Tamsul::clsCodeSearch::kUltrasoundExams;
  else
    search->OtherSectionID = d;
  // A search that finds nothing leaves both the box and the line as they were.
  if (!search->SearchListing(box.trimmed(), kind)) return Outcome::Refused;

  // The exam found, whichever record holds it.
  QString code, name, section;
  // X-ray and ultrasound exams are read from the same exam record as laboratory ones; section
  // items have a record of their own, without a section.
  if (kind == Tamsul::clsCodeSearch::kSectionItems) {
    const Tamsul::clsOtherRevenueRecord& r = search->OtherRevenueRecord();
    code = r.ResultCode;
    name = r.OtherRevenue;
  } else {
    const Tamsul::clsExamRecord& r = search->LABExamRecord();
    code = r.ResultCode;
    name = r.Exam;
    section = r.LabSectionID;
  }
  // A code refused for being on another line, on the orders, or requested
  // already changes nothing: the line keeps its own exam (and profile).
  vb::Messages& ui = *m_app.ui;
  if (m_lines.Check_Code(code)) {
    ui.msgBox(QStringLiteral("Can't request the same examination."), vb::vbOKOnly | vb::vbExclamation, kGridNoticeTitle);
    box.clear();
    return Outcome::Refused;
  }
  if (Check_OrdersList(code)) {
    ui.msgBox(kAlreadyInOrders, vb::vbOKOnly | vb::vbExclamation, kAlreadyInOrdersTitle);
    box.clear();
    return Outcome::Refused;
  }
  const QString idNum = m_ctx->header.txtId;
  // Here the box keeps the code found instead of being emptied, as it is for a repeat on the lines
  // or the orders.
  if (core::CheckExamAlreadyRequested(m_app, idNum, code.trimmed(), d) || core::CheckExamPostedToday(m_app, idNum, code.trimmed(), d)) {
    box = code;
    return Outcome::Refused;
  }
  // A code typed over another takes that one's profile exams with it.
  if (const QString previous = m_lines.line(row).order.code; !previous.isEmpty()) m_profiles.RemoveProfileRows(previous);
  box = code;
  // The line is this exam's alone: nothing of one typed there before stays.
  RequestLine line;
  // A reference into `line`: what is set on `o` further down, the details included, lands in the
  // line that is stored.
  Order& o = line.order;
  o.dept = d;
  o.code = code;
  o.description = name;
  // Priced afresh for this exam, as every road prices it for the stay: an
  // exam without a price leaves the line without one, never with the price
  // of an exam typed there before.
  line.unitPrice = stayExamPrice(m_app.db(), d, code, *m_ctx);
  // With a quantity of 1 the amount is the unit price. A missing price stays missing, and Accept
  // refuses the line for it.
  o.amount = line.unitPrice;
  if (d == QLatin1String("LB")) o.section = section;
  o.quantity = vb::Quantity::fromInt(1);
  o.stat = QStringLiteral("N");
  m_lines.setLine(row, line);

  // A profile replaces its exams already ordered, on the lines or else on
  // the orders; they leave only once the profile itself is taken, so a
  // cancelled details dialog leaves every earlier order as it was.
  enum class Replaces { Nothing, Lines, Orders } replaces = Replaces::Nothing;
  if (d == QLatin1String("LB")) {
    // Loading puts the profile's exams into m_profiles at once, so a cancelled dialog has to take
    // them out again. A code that is no profile is instead checked against the profiles of this
    // grid, then those of the screen.
    if (LoadProfileList(m_app.db(), box.trimmed(), m_profiles)) {
      if (CheckOrdersInProfile(ui, m_profiles, codes()))
        replaces = Replaces::Lines;
      else if (m_send && CheckOrdersInProfile(ui, m_profiles, [&] {
                 // A profile's members are laboratory exams: another
                 // department's exam of the same code is not one of them.
                 QStringList out;
                 for (const Order& o : m_send->orders().rows())
                   if (o.isExam(d, o.code)) out << o.code;
                 return out;
               }()))
        replaces = Replaces::Orders;
    } else if (CheckExamInProfile(ui, code.trimmed(), m_profiles) ||
               (m_screenProfiles && CheckExamInProfile(ui, code.trimmed(), *m_screenProfiles))) {
      // The line was already written above, so the refused exam must be taken off it.
      m_lines.clearLine(row);
      return Outcome::Refused;
    }
  }

  DetailsRequest ask;
  ask.deptId = m_dept;
  ask.examId = code.trimmed();
  ask.specimenEnabled = d == QLatin1String("LB");
  const std::optional<RequestDetails> details = m_details.ask(ask);
  if (!details) {
    // Cancelled: the exam is not ordered, and neither are its profile's exams.
    m_profiles.RemoveProfileRows(code);
    box.clear();
    m_lines.clearLine(row);
    return Outcome::Refused;
  }
  o.stat = details->StatCode;
  o.remarks = details->Remarks;
  // Each break becomes one space, so a carriage return with a line feed leaves two.
  o.remarks.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  o = withDetails(std::move(o), *details);
  // Stored before any replaced exams are removed: taking out lines above would shift this one, and
  // `row` would then point elsewhere.
  m_lines.setLine(row, std::move(line));
  if (replaces == Replaces::Lines)
    removeProfileExamsFromLines();
  else if (replaces == Replaces::Orders)
    removeProfileExamsFromOrders();

  if (takesQuantity(d)) {
    // With a largest quantity of 1, column 3 is exempt too. Above 1 the exempt columns are 2, 4
    // and 5, and the 0 clears a 5 left in the last slot by an earlier line.
    const bool open = maxQuantity(m_app.db(), d, code) > 1;
    m_lines.setExemptCol(0, 2);
    m_lines.setExemptCol(1, open ? 4 : 3);
    m_lines.setExemptCol(2, open ? 5 : 4);
    m_lines.setExemptCol(3, open ? 0 : 5);
  }
  m_lines.moveAfterEnter();
  return Outcome::Placed;
}

void NurseRequestEntry::removeProfileExamsFromLines() {
  for (int r = m_lines.dataRows(); r >= 1; --r)
    if (m_profiles.memberFor(m_lines.line(r).order.code.trimmed())) m_lines.removeLine(r);
}

void NurseRequestEntry::removeProfileExamsFromOrders() {
  // Each exam goes back, unticked, into the list it was picked from.
  const std::vector<Order>& orders = m_send->orders().rows();
  // `orders` is the live list, which shrinks with each removal; going backwards keeps the
  // remaining indexes right. removeOrder counts from 1, hence i + 1. m_send is set here, as
  // Replaces::Orders is chosen only with it.
  for (int i = int(orders.size()) - 1; i >= 0; --i)
    if (const Order& o = orders[size_t(i)]; o.isExam(dept(), o.code) && m_profiles.memberFor(o.code.trimmed())) m_send->removeOrder(i + 1);
}

// The department is the grid's, whatever the line itself holds.
Order NurseRequestEntry::order(int row) const {
  Order o = m_lines.line(row).order;
  o.dept = dept();
  return o;
}

NurseRequestEntry::Outcome NurseRequestEntry::enterQuantity(QString& box) {
  const int row = m_lines.grid().Row();
  const QString d = m_dept.trimmed();
  if (takesQuantity(d)) {
    RequestLine line = m_lines.line(row);
    // The limit is read for the exam on this line. With a limit of 3, "0", "4" and "abc" are all
    // refused, and the box gets back the quantity the line still has.
    const int most = maxQuantity(m_app.db(), d, line.order.code);
    const std::optional<int> q = typedCount(box);
    if (!q || *q <= 0 || *q > most) {
      QString text;
      if (most == 1)
        text = d == QLatin1String("LB") ? QStringLiteral("You may only enter one(1) as quantity for this procedure.")
                                        : QStringLiteral("You can only enter one(1) as quantity for this procedure.");
      else
        text = QStringLiteral("Quantity should be > 0 and <= %1.").arg(most);
      m_app.ui->msgBox(text, vb::vbOKOnly | vb::vbInformation, kGridNoticeTitle);
      box = RequestLines::quantityText(line);
      return Outcome::Refused;
    }
    line.order.quantity = vb::Quantity::fromInt(*q);
    // Worked out from the unit price, not from the last amount: at 150 each, typing 2 and then 3
    // gives 450, not 900. Without a price the amount stays empty.
    line.order.amount = line.unitPrice ? std::optional<vb::Money>(line.unitPrice->times(*q)) : std::nullopt;
    m_lines.setLine(row, std::move(line));
  }
  m_lines.moveAfterEnter();
  return Outcome::Placed;
}

NurseRequestEntry::Outcome NurseRequestEntry::enterStat(QString& box) {
  const QString answer = box.trimmed().toUpper();
  // Small letters and spaces around the answer are accepted, so " y " is stored as "Y". Another
  // answer leaves the line's mark as it was.
  if (answer == QLatin1String("Y") || answer == QLatin1String("N")) {
    const int row = m_lines.grid().Row();
    RequestLine line = m_lines.line(row);
    line.order.stat = answer;
    m_lines.setLine(row, std::move(line));
  } else {
    box.clear();
    m_app.ui->msgBox(QStringLiteral("Please enter Y for STAT or N for ROUTINE."), vb::vbOKOnly | vb::vbInformation, kGridNoticeTitle);
  }
  m_lines.moveAfterEnter();
  return Outcome::Placed;
}

void NurseRequestEntry::DeleteRow(int Row) {
  if (Row < 1 || Row > m_lines.dataRows()) return;
  // Done while the line still has its code, which is what finds the profile's exams.
  m_profiles.RemoveProfileRows(m_lines.line(Row).order.code);
  // Line 1 stays, with nothing of its exam.
  m_lines.DeleteRow(Row);
}

bool NurseRequestEntry::deleteCurrentLine() {
  // The lines know nothing of profiles, so this callback drops the deleted line's exams; left
  // behind, they would keep those exams from being ordered singly.
  return m_lines.deleteCurrentLine(*m_app.ui, [this](int row) { m_profiles.RemoveProfileRows(m_lines.line(row).order.code); });
}

bool NurseRequestEntry::Accept() {
  QStringList unpriced;
  // All lines are checked before one is written, so a refusal leaves the orders as they were and
  // names every unpriced exam at once. Lines without a code are passed over.
  for (int r = 1; r <= m_lines.dataRows(); ++r)
    if (const Order& o = m_lines.line(r).order; !o.code.trimmed().isEmpty() && !o.amount)
      unpriced << o.code.trimmed() + QStringLiteral("  ") + o.description.trimmed();
  if (!unpriced.isEmpty()) {
    m_app.ui->msgBox(QStringLiteral("These exams have no price for this patient's rate and cannot be ordered:\r\n\r\n") +
                         unpriced.join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n\r\nDelete them, or ask Billing about the patient's rate."),
                     vb::vbOKOnly | vb::vbExclamation, kGridNoticeTitle);
    return false;
  }
  if (!m_send) return true;
  for (int r = 1; r <= m_lines.dataRows(); ++r)
    if (!m_lines.line(r).order.code.trimmed().isEmpty()) m_send->orders().write(order(r));
  // From here on, an exam of these profiles typed in a later grid is checked against them.
  if (m_screenProfiles) m_screenProfiles->append(m_profiles);
  return true;
}

}  // namespace ordering
