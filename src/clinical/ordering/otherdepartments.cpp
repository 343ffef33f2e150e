#include "clinical/ordering/otherdepartments.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/picklist.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/connection.h"
#include "platform/vb/messages.h"

namespace ordering {

namespace {

using vb::kMessage;
const QChar kOthersCR(u'\r');

OtherDept ownListDept(const char* code, const char* name, const char* flag, const char* list, const char* charges) {
  return {{QLatin1String(code)},
          QLatin1String(name),
          OtherDept::Test::StayFlag,
          QLatin1String(flag),
          QLatin1String(list),
          QString(),
          QStringLiteral("for ( %1 Charges ) by the Billing Officer. ").arg(QLatin1String(charges)),
          false};
}

}  // namespace

const std::vector<OtherDept>& otherDepts() {
  static const std::vector<OtherDept> depts{
      ownListDept("PT", "Physical Therapy", "OkeyPT", "lstListPT", "Physical Therapy"),
      ownListDept("CT", "CT-Scan ", "OkeyCT", "lstListCT", "CT-SCAN"),
      ownListDept("PA", "Pulmonary", "OkeyRTS", "lstListRTS", "PULMONARY"),
      {{QStringLiteral("AU")},
       QStringLiteral("Audiometry"),
       OtherDept::Test::StayFlag,
       QStringLiteral("OkeyAU"),
       QStringLiteral("lstListAudio"),
       QString(),
       QStringLiteral("for ( Audiometry Charges ) by the Credit & Collection Officer. "),
       true},
      ownListDept("NU", "Nuclear Medicine", "OkeyNU", "lstListNuclear", "Nuclear Medicine"),
      ownListDept("HS", "Heart Station", "OkeyHS", "lstListHS", "Heart Station"),
      {{QStringLiteral("MI"), QStringLiteral("MR")},
       QStringLiteral("MAGNETIC RESONANCE IMAGING"),
       OtherDept::Test::StayFlagRow,
       QStringLiteral("okeymri"),
       QString(),
       QStringLiteral("MRI Request Entry"),
       QStringLiteral("for ( MRI Charges ) by the Credit & Collection Officer. "),
       true},
      {{QStringLiteral("WC")},
       QStringLiteral("CENTRE FOR WOMEN"),
       OtherDept::Test::StayFlagRow,
       QStringLiteral("OKEYWC"),
       QString(),
       QStringLiteral("Centre for Women Request Entry"),
       QStringLiteral("for ( Center For Women Charges ) by the Credit & Collection Officer. "),
       true},
      {{QStringLiteral("NE")}, QStringLiteral("Neurology"), OtherDept::Test::OtherDept, QString(), QString(), QString(), QString(), true},
  };
  return depts;
}

const OtherDept* otherDept(const QString& code) {
  for (const OtherDept& d : otherDepts())
    if (d.codes.contains(code)) return &d;
  return nullptr;
}

QString clearedDeptMessage(const QString& name) {
  return QStringLiteral("Patient is already cleared by (") + name + QStringLiteral(" Department). ") + kOthersCR +
         QStringLiteral("If you have requests to make, please notify the Billing staff") + kOthersCR +
         QStringLiteral(" immediately for further instructions.");
}

QString noChargeRecordMessage(const QString& name) {
  return QStringLiteral("No request to ") + name.trimmed() + QStringLiteral(" can be sent: the billing office has no charge record of this stay yet.") +
         kOthersCR + kBillingAdvice;
}

QString deptCashBasisMessage(const QString& refusal, bool collection) {
  return QStringLiteral("The patient's account has been placed under cash basis ") + kOthersCR + refusal + kOthersCR +
         (collection ? kCollectionAdvice : kBillingAdvice);
}

OfficeMark officeCashBasis(sql::Connection& c, const QString& idNum, const QString& dept) {
  const sql::Rows rows = c.call(QStringLiteral("STATION..sp_Nurse_Check_OtherDept_If_CashBasis"), {idNum.trimmed(), dept.trimmed()});
  if (rows.empty()) return {};
  if (!rows.front().flag(QStringLiteral("CashBasis"))) return {true, std::nullopt};
  return {true, deptCashBasisMessage(QStringLiteral("for ( ") + rows.front().text(QStringLiteral("Department")).trimmed() +
                                         QStringLiteral(" ) by the Credit & Collection Officer. "),
                                     true)};
}

QString OthersList::captionOf(const PickLine& line) {
  const QString t = line.text();
  return t.left(t.size() - line.dept.size());
}

QString OthersList::nameOf(const PickLine& line) {
  if (const OtherDept* d = otherDept(line.dept)) return d->name;
  return line.description;
}

OthersStep OthersList::lstListOthers_Click(ExamList& others, int index, const chart::ClinicalContext& ctx) {
  if (index < 0 || index >= others.count()) return {};
  // A copy: a message box shown below lets the screen run.
  const PickLine line = others.line(index);
  const QString code = line.dept;
  const chart::Stay& stay = ctx.stay;
  sql::Connection& c = m_app.db();
  // A refused line is left unticked: a tick on the list stands for a
  // department being ordered from.
  const auto refuse = [&](const QString& message, int style, const QString& title) {
    m_app.ui->msgBox(message, style, title);
    others.setTicked(index, false);
    return OthersStep();
  };
  if (core::GetClearDate(m_app, stay.idNum, code)) return refuse(clearedDeptMessage(nameOf(line)), vb::vbInformation, kNotification);
  if (chart::Check_AccountClosed(c, stay)) return refuse(chart::kClosedAccountMessage, vb::vbExclamation, kMessage);
  if (!others.ticked(index)) return {};

  const auto cashBasis = [&](const QString& refusal, bool collection) {
    return refuse(deptCashBasisMessage(refusal, collection), vb::vbExclamation, kNotification);
  };
  const OtherDept* dept = otherDept(code);
  if (!dept || dept->test == OtherDept::Test::OtherDept) {
    // A code the billing office does not know opens nothing.
    const OfficeMark mark = officeCashBasis(c, stay.idNum, code);
    if (!mark.known) return {};
    if (mark.refusal) return refuse(*mark.refusal, vb::vbExclamation, kNotification);
    return {OthersStep::Kind::RequestGrid, QString(), captionOf(line), code};
  }
  if (dept->test == OtherDept::Test::StayFlag) {
    if (!chart::ChargeAllowed(c, stay, dept->flag)) return cashBasis(dept->refusal, dept->collection);
    return {OthersStep::Kind::PickList, dept->pickList, QString(), code};
  }
  const std::optional<bool> allowed = chart::chargeFlag(c, stay, dept->flag);
  // Without the stay's billing record nothing can be ordered here: the nurse
  // is told, rather than left with a tick that orders nothing.
  if (!allowed) return refuse(noChargeRecordMessage(dept->name), vb::vbExclamation, kNotification);
  if (!*allowed) return cashBasis(dept->refusal, dept->collection);
  return {OthersStep::Kind::RequestGrid, QString(), dept->caption, code};
}

}  // namespace ordering
