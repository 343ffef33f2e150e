/*
 * Holds the state behind the dialog that completes an exam request: stat, remarks, specimen, and
 * the stay's transplant and dialysis marks. RemarksModel::open must come first, since it clears
 * the previous request and loads this stay's marks, specimens and stat preset. The setters then
 * keep the choices consistent with one another, and accept either asks for a specimen or builds
 * the answer, saving changed marks on the way. The free functions before the class do the reading
 * and wording, and statPreset takes the server's time as an argument instead of asking for it.
 */
#include "clinical/ordering/requestdetails.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/connection.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

namespace ordering {

bool statPreset(const QString& statFlag, const QDateTime& serverNow) {
  const QString flag = statFlag.trimmed().toUpper();
  if (flag == QLatin1String("Y")) return true;
  if (flag == QLatin1String("N")) return false;
  // With neither Y nor N on the exam, the clock decides. The comparison is strict: on a Friday
  // 17:00:00 exactly is not stat, 17:00:01 is; on a Saturday every hour is.
  return serverNow.time() > QTime(17, 0, 0) || serverNow.date().dayOfWeek() == Qt::Saturday;
}

std::optional<bool> CheckLabExamStat(sql::Connection& c, const QString& labExamId, const QDateTime& serverNow) {
  const auto r = c.first(QStringLiteral("SELECT COALESCE(Stat, '') AS Stat FROM BUILD_FILE..tbCoLabExam WHERE LabExamID = ?"),
                         {labExamId.trimmed().toUpper()});
  // An exam not on file gives no answer, which applyStatRule takes as leaving the stat choice
  // alone; a NULL Stat instead reads as empty and goes to the clock.
  if (!r) return std::nullopt;
  return statPreset(r->text(QStringLiteral("Stat")), serverNow);
}

std::vector<Specimen> LoadLabSpecimens(sql::Connection& c, const QString& labExamId) {
  std::vector<Specimen> out;
  for (const sql::Record& r : c.call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {labExamId.trimmed()}))
    out.push_back({r.text(QStringLiteral("Code")), r.text(QStringLiteral("Description"))});
  return out;
}

// The outer join keeps a stay that has no package, with Package empty. Nothing comes back only
// when tbPatient2 has no row for the stay.
std::optional<PackageInfo> LoadPatientPackageInfo(sql::Connection& c, const QString& idNum) {
  const auto r =
      c.first(QStringLiteral("SELECT COALESCE(A.TransplantID, '0') AS TransplantID, COALESCE(A.DialysisID, '0') AS DialysisID,"
                             " COALESCE(B.Package, '') AS Package, A.PackageID, COALESCE(A.VIP, 0) AS VIP"
                             " FROM PATIENT_DATA..tbPatient2 A LEFT OUTER JOIN BUILD_FILE..tbCoAdmPackage B ON A.PackageID = B.PackageID"
                             " WHERE A.IdNum = ?"),
              {idNum.trimmed()});
  if (!r) return std::nullopt;
  PackageInfo p;
  p.TransplantID = r->text(QStringLiteral("TransplantID")).trimmed();
  p.DialysisID = r->text(QStringLiteral("DialysisID")).trimmed();
  p.Package = r->text(QStringLiteral("Package")).trimmed();
  p.VIP = vb::CBool(r->value(QStringLiteral("VIP")));
  return p;
}

// Spelled with an underscore, unlike the drop-down entry "Non-Transplant" that accept compares
// against, so this text cannot stand in for that entry.
QString transplantText(const QString& id) {
  const QString t = id.trimmed();
  if (t == QLatin1String("0")) return QStringLiteral("Non_Transplant");
  if (t == QLatin1String("1")) return QStringLiteral("Transplant");
  return QString();
}

QString dialysisText(const QString& id) {
  const QString t = id.trimmed();
  if (t == QLatin1String("0")) return QStringLiteral("None");
  if (t == QLatin1String("1")) return QStringLiteral("Pre-Dialysis");
  if (t == QLatin1String("2")) return QStringLiteral("Post-Dialysis");
  return QString();
}

QString packageCaption(const QString& deptName, const PackageInfo& info) {
  QString caption = QStringLiteral("Nursing Services ( ") + deptName + QStringLiteral(" )");
  if (!info.Package.isEmpty()) caption += QString(40, QLatin1Char(' ')) + QStringLiteral(" Executive Package Type : ") + info.Package;
  if (info.VIP) caption = caption.trimmed() + QString(10, QLatin1Char(' ')) + QStringLiteral("( Patient is Tagged As VIP PATIENT )");
  return caption;
}

QString detailsText(const QString& text) {
  QString t = text;
  // Apostrophes go before the cut, so they do not use up any of the allowed length.
  t.remove(QLatin1Char('\''));
  return t.left(kDetailsTextMax);
}

// ---- RemarksModel -------------------------------------------------------------

const QStringList& RemarksModel::transplantEntries() {
  // An entry's position is its id: open picks the text by the loaded id and accept turns the text
  // back into it, so the order must not change. The same holds for the dialysis entries.
  static const QStringList e{QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")};
  return e;
}

const QStringList& RemarksModel::dialysisEntries() {
  static const QStringList e{QStringLiteral("None"), QStringLiteral("Pre-Dialysis"), QStringLiteral("Post-Dialysis")};
  return e;
}

bool RemarksModel::showsPortable() const { return m_request.deptId == QLatin1String("US") || m_request.deptId == QLatin1String("XR"); }

bool RemarksModel::showsStayMarks() const { return laboratory() && m_app.ClientName.trimmed().toUpper() == kZulb; }

void RemarksModel::open(const DetailsRequest& request, const chart::Stay& stay) {
  m_request = request;
  m_request.deptId = request.deptId.trimmed().toUpper();
  m_request.examId = request.examId.trimmed();
  m_stay = stay;
  m_stat = false;
  m_statEnabled = true;
  m_remarks.clear();
  m_reason.clear();
  m_specimenCode = QStringLiteral("0");
  m_specimenCaption.clear();
  m_specimens.clear();
  m_specimenIndex = -1;
  m_specimenListShown = false;
  m_amPickUp = m_toInclude = m_portable = false;
  m_answer = RequestDetails();
  sql::Connection& c = m_app.db();
  // The drop-downs start from this stay's state, never another patient's.
  const auto marks = LoadPatientPackageInfo(c, stay.idNum);
  m_loadedTransplant = marks ? marks->TransplantID : QStringLiteral("0");
  m_loadedDialysis = marks ? marks->DialysisID : QStringLiteral("0");
  // An id outside the entries, such as 3, leaves the text empty; accept then matches no entry and
  // keeps the loaded id.
  const int t = m_loadedTransplant.toInt(), d = m_loadedDialysis.toInt();
  m_transplantText = t >= 0 && t < transplantEntries().size() ? transplantEntries()[t] : QString();
  m_dialysisText = d >= 0 && d < dialysisEntries().size() ? dialysisEntries()[d] : QString();
  if (!laboratory()) return;
  if (m_request.specimenEnabled) {
    m_specimens = LoadLabSpecimens(c, m_request.examId);
    // With no specimen to choose, the code stays "0" and the caption becomes "None", so accept's
    // test for empty values lets the request pass. With several, both are empty and accept holds
    // the request until one is picked.
    if (m_specimens.empty()) {
      m_specimenCaption = QStringLiteral("None");
    } else if (m_specimens.size() == 1) {
      takeSpecimen(0);
    } else {
      m_specimenCode.clear();
      m_specimenListShown = true;
    }
  }
  applyStatRule();
}

void RemarksModel::applyStatRule() {
  const auto preset = CheckLabExamStat(m_app.db(), m_request.examId, core::GetServerDate(m_app));
  if (preset) selectStat(*preset);
}

namespace {

// A word the dialog writes into the remarks stands apart from what the nurse
// types on after it: the box ends with a blank after it, where the cursor
// waits ("STAT NPO", never "STATNPO" or "NPOSTAT").
QString presetRemarks(const QString& word) { return word + QLatin1Char(' '); }

// What the nurse left at the end of the box is no part of the remarks: the
// blank after a preset word she typed nothing after goes.
QString withoutTrailingBlanks(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

}  // namespace

// Replaces the whole remarks text, typed words included, so a caller that wants its own remark
// must write it afterwards. While stat is disabled only turning it on is ignored; turning it off
// still clears the remarks.
void RemarksModel::selectStat(bool stat) {
  if (stat && !m_statEnabled) return;
  m_stat = stat;
  m_remarks = stat ? presetRemarks(QStringLiteral("STAT")) : QString();
}

void RemarksModel::setAMPickUp(bool ticked) {
  // AM pick-up and the to-include mark exclude each other: each setter does nothing while the
  // other mark is on.
  if (!laboratory() || m_toInclude) return;
  m_amPickUp = ticked;
  if (ticked) {
    selectStat(false);
    m_statEnabled = false;
    m_remarks = presetRemarks(QStringLiteral("In AM PICK UP"));
  } else {
    // Stat must be enabled again before the rule runs, or a preset of true would be ignored. The
    // explicit selectStat(false) removes the pick-up remark even when the exam has no preset to
    // apply.
    m_statEnabled = true;
    selectStat(false);
    applyStatRule();
  }
}

void RemarksModel::setToInclude(bool ticked) {
  if (!showsStayMarks() || m_amPickUp) return;
  m_toInclude = ticked;
}

// A single specimen was already taken by open, so the list shows only when there is a real choice.
void RemarksModel::openSpecimenList() { m_specimenListShown = m_request.specimenEnabled && m_specimens.size() > 1; }

void RemarksModel::takeSpecimen(int index) {
  if (index < 0 || index >= int(m_specimens.size())) return;
  m_specimenIndex = index;
  m_specimenCode = m_specimens[size_t(index)].code;
  m_specimenCaption = m_specimens[size_t(index)].description;
}

void RemarksModel::pickSpecimen(int index) {
  if (index < 0 || index >= int(m_specimens.size())) return;
  takeSpecimen(index);
  m_specimenListShown = false;
}

RemarksModel::Accepted RemarksModel::accept() {
  // This return comes before anything is saved or m_answer is touched, so the dialog can simply be
  // accepted again after a pick.
  if (laboratory() && m_request.specimenEnabled && (m_specimenCode.isEmpty() || m_specimenCaption.isEmpty())) {
    openSpecimenList();
    return Accepted::NeedsSpecimen;
  }
  RequestDetails a;
  a.StatCode = m_stat ? QStringLiteral("Y") : QStringLiteral("N");
  a.Remarks = withoutTrailingBlanks(m_remarks);
  a.ProcedureReason = m_reason;
  a.SpecimenCode = laboratory() && m_request.specimenEnabled ? m_specimenCode : QStringLiteral("0");
  // Starting from the loaded ids means that a text matching no entry counts as unchanged and
  // causes no save.
  a.TransplantID = m_loadedTransplant;
  a.DialysisID = m_loadedDialysis;
  if (showsStayMarks()) {
    const QString t = m_transplantText.trimmed().toUpper(), d = m_dialysisText.trimmed().toUpper();
    if (t == QLatin1String("NON-TRANSPLANT")) a.TransplantID = QStringLiteral("0");
    if (t == QLatin1String("TRANSPLANT")) a.TransplantID = QStringLiteral("1");
    if (d == QLatin1String("NONE")) a.DialysisID = QStringLiteral("0");
    if (d == QLatin1String("PRE-DIALYSIS")) a.DialysisID = QStringLiteral("1");
    if (d == QLatin1String("POST-DIALYSIS")) a.DialysisID = QStringLiteral("2");
    // Only what the nurse changed on this stay's own state is written, as a
    // save of its own.
    if (a.TransplantID != m_loadedTransplant || a.DialysisID != m_loadedDialysis) {
      sql::Connection& c = m_app.db();
      sql::runSave(c, [&](sql::Save& s) {
        s.call(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
               {m_stay.idNum.trimmed(), a.TransplantID, a.DialysisID, QStringLiteral("I")});
      });
    }
  }
  a.AMPickUp = m_amPickUp;
  a.PortableMachine = showsPortable() && m_portable;
  a.PreviousSample = m_toInclude;
  // Read again after the save, so the answer carries the marks as the table now holds them; if no
  // row comes back, the ids worked out above stand.
  m_package = LoadPatientPackageInfo(m_app.db(), m_stay.idNum);
  if (m_package) {
    a.TransplantID = m_package->TransplantID;
    a.DialysisID = m_package->DialysisID;
  }
  m_answer = a;
  return Accepted::Done;
}

}  // namespace ordering
