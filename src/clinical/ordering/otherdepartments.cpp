/*
 * Decides what a click on a line of the others list leads to, and words the messages that stop it.
 * A fixed table holds, by department code, the charge flag, the pick list or grid caption, and the
 * middle piece of the cash-basis message. The click handler tests the stay in a set order
 * (cleared, closed, then the department's charges) and only then chooses the window. Nothing is
 * opened here: the caller gets an OthersStep, whose Nothing kind covers refusals, unticked lines
 * and unknown codes alike.
 */
#include "clinical/ordering/otherdepartments.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/orderstayopen.h"
#include "clinical/ordering/picklist.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/vb/messages.h"

namespace ordering {

namespace {

const QChar kOthersCR(u'\r');

// A department with its own pick list and a refusal in the Billing Officer's name: CT gives "for (
// CT-SCAN Charges ) by the Billing Officer. ". Audiometry has its own list too but is written out
// in full below, because it refers to Credit & Collection.
OtherDept ownListDept(const char* code, const char* name, const char* flag, const char* list, const char* charges) {
  return {{QLatin1String(code)},
          QLatin1String(name),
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
       QStringLiteral("OkeyAU"),
       QStringLiteral("lstListAudio"),
       QString(),
       QStringLiteral("for ( Audiometry Charges ) by the Credit & Collection Officer. "),
       true},
      ownListDept("NU", "Nuclear Medicine", "OkeyNU", "lstListNuclear", "Nuclear Medicine"),
      ownListDept("HS", "Heart Station", "OkeyHS", "lstListHS", "Heart Station"),
      {{QStringLiteral("MI"), QStringLiteral("MR")},
       QStringLiteral("MAGNETIC RESONANCE IMAGING"),
       QStringLiteral("okeymri"),
       QString(),
       QStringLiteral("MRI Request Entry"),
       QStringLiteral("for ( MRI Charges ) by the Credit & Collection Officer. "),
       true},
      {{QStringLiteral("WC")},
       QStringLiteral("CENTRE FOR WOMEN"),
       QStringLiteral("OKEYWC"),
       QString(),
       QStringLiteral("Centre for Women Request Entry"),
       QStringLiteral("for ( Center For Women Charges ) by the Credit & Collection Officer. "),
       true},
      {{QStringLiteral("NE")}, QStringLiteral("Neurology"), QString(), QString(), QString(), QString(), true},
  };
  return depts;
}

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid after the call; null means a code the table does not hold.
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

QString deptCashBasisMessage(const QString& refusal, bool collection) {
  return QStringLiteral("The patient's account has been placed under cash basis ") + kOthersCR + refusal + kOthersCR +
         (collection ? kCollectionAdvice : kBillingAdvice);
}

// An others line ends in its department code, so cutting that many characters leaves the name
// followed by the 30 blanks buildOtherLine puts between them.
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
  // A refused line is left unticked: a tick on the list stands for a
  // department being ordered from.
  const auto refuse = [&](const core::Refusal& r) {
    m_app.ui->msgBox(r.text, r.style, r.title);
    others.setTicked(index, false);
    return OthersStep();
  };
  if (core::GetClearDate(m_app, stay.idNum, code))
    return refuse({clearedDeptMessage(nameOf(line)), vb::vbInformation, kNotification});
  // One reading serves both refusals and the officeKnows test below, so all of them judge the same
  // state of the stay.
  const NurseStay now = readNurseStay(m_app.db(), stay.idNum, {code});
  // No department is passed, so its charges are not tested yet: an untick also comes through here
  // and ends at the next line.
  if (const auto closed = nurseStayRefusal(now, {})) return refuse(*closed);
  if (!others.ticked(index)) return {};
  if (const auto refused = nurseStayRefusal(now, {code})) return refuse(*refused);
  const OtherDept* dept = otherDept(code);
  // Neurology is in the table without a flag, so it takes this branch too, and its grid is
  // captioned from the line.
  if (!dept || dept->flag.isEmpty()) {
    // A code the billing office does not know opens nothing.
    if (!now.officeKnows(code)) return {};
    return {OthersStep::Kind::RequestGrid, QString(), captionOf(line), code};
  }
  if (!dept->pickList.isEmpty()) return {OthersStep::Kind::PickList, dept->pickList, QString(), code};
  return {OthersStep::Kind::RequestGrid, QString(), dept->caption, code};
}

}  // namespace ordering
