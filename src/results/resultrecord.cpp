#include "results/resultrecord.h"

#include "core/appstate.h"
#include "platform/sql/connection.h"
#include "platform/vb/runtime.h"
#include "results/clsimages.h"

namespace results {

QString unknownRequestText(const QString& RequestNum) {
  return QStringLiteral("The request \"%1\" is not on file. No result can be entered for it.").arg(RequestNum);
}

QString revokedRequestText(const QString& RequestNum) {
  return QStringLiteral("The request \"%1\" has been revoked. No result can be entered for it.").arg(RequestNum);
}

QString cancelledResultText(const QString& RequestNum) {
  return QStringLiteral("The result of request \"%1\" has been cancelled. No result can be entered for it again.").arg(RequestNum);
}

QString ResultRefusal(core::AppState& app, const QString& RequestNum) {
  const QString request = vb::Trim(RequestNum);
  const auto r = request.isEmpty() ? std::nullopt
                                   : app.db().first(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?"),
                                                    {request});
  if (!r) return unknownRequestText(request);
  const QString status = vb::Trim(r->text(QStringLiteral("RequestStatus")));
  if (status == QLatin1String("R")) return revokedRequestText(request);
  if (status == QLatin1String("X")) return cancelledResultText(request);
  return QString();
}

void saveLiveResult(core::AppState& app, const QString& RequestNum, const std::function<void()>& save) {
  if (const QString why = ResultRefusal(app, RequestNum); !why.isEmpty()) throw ResultRefused(why);
  try {
    save();
  } catch (const sql::SqlError&) {
    // The save's transaction is rolled back by now; what stopped it may be a
    // revocation or cancellation that landed while the form was open.
    if (const QString why = ResultRefusal(app, RequestNum); !why.isEmpty()) throw ResultRefused(why);
    throw;
  }
}

std::optional<ResultEntries> ResultRecord::load(const QString& RequestNum) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_Result"), {RequestNum});
  if (rows.empty()) return std::nullopt;
  const sql::Record& r = rows.front();
  ResultEntries e;
  if (!m_d.dateColumn.isEmpty()) e.examDate = r.dateTime(m_d.dateColumn);
  // A result whose end was never stored ended when it started.
  if (!m_d.endDateColumn.isEmpty()) {
    const QDateTime end = r.dateTime(m_d.endDateColumn);
    e.examEnd = end.isValid() ? end : e.examDate;
  }
  if (m_d.edition == Edition::Joral || m_d.edition == Edition::Vbnx) e.verified = r.dateTime(QStringLiteral("VerifyDate")).isValid();
  for (const DoctorSlotDef& d : m_d.doctors) e.doctors.insert(d.index, {r.text(d.codeColumn), r.text(d.nameColumn)});
  for (const NurseSlotDef& n : m_d.nurses) e.nurses.insert(n.index, {r.text(n.codeColumn), r.text(n.nameColumn)});
  for (const ChoiceDef& a : m_d.answers) e.answers.insert(a.group, a.codeOf(r.text(a.column)));
  for (const SectionDef& s : m_d.sections) e.texts.insert(s.box, r.text(s.column));
  return e;
}

sql::Params ResultRecord::saveValues(const QString& RequestNum, const ResultEntries& e, const QString& approver) const {
  sql::Params v(m_d.valueCount, QString());
  auto put = [&](int position, const QVariant& value) {
    if (position >= 1 && position <= m_d.valueCount) v[position - 1] = value;
  };
  put(m_d.keyPosition, vb::Trim(RequestNum));
  // Bound as a date-time: the workstation's date format never reaches the server.
  if (m_d.datePosition > 0) put(m_d.datePosition, e.examDate.isValid() ? QVariant(e.examDate) : QVariant(QString()));
  // The end carries the start's date: the exam is entered as one day.
  if (m_d.endDatePosition > 0) {
    const QDateTime end = e.examDate.isValid() && e.examEnd.isValid() ? QDateTime(e.examDate.date(), e.examEnd.time()) : QDateTime();
    put(m_d.endDatePosition, end.isValid() ? QVariant(end) : QVariant(QString()));
  }
  for (const SectionDef& s : m_d.sections) {
    QString text = e.texts.value(s.box);
    if (s.trimmed) text = vb::Trim(text);
    if (s.backticked) text.replace(QLatin1Char('\''), QLatin1Char('`'));
    put(s.savePosition, text);
  }
  for (const DoctorSlotDef& d : m_d.doctors) {
    const ResultEntries::Doctor doc = e.doctors.value(d.index);
    put(d.savePosition, d.trimmed ? vb::Trim(doc.code) : doc.code);
    if (d.namePosition > 0) put(d.namePosition, doc.name);
  }
  for (const NurseSlotDef& n : m_d.nurses) put(n.savePosition, e.nurses.value(n.index).code);
  if (m_d.userPosition > 0) put(m_d.userPosition, m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString());
  if (m_d.approverPosition > 0) put(m_d.approverPosition, approver);
  for (const auto& [position, text] : m_d.constants) put(position, text);
  for (const ChoiceDef& a : m_d.answers) put(a.savePosition, a.codeOf(e.answers.value(a.group)));
  return v;
}

void ResultRecord::save(const QString& RequestNum, const ResultEntries& e, const QString& approver,
                        const std::function<void(sql::Connection&)>& alsoWrite) {
  const QString request = vb::Trim(RequestNum);
  // Every picked file is read before anything is written, so a file that is
  // gone or no picture stores nothing.
  std::map<int, QByteArray> photos;
  for (const PhotoSlotDef& p : m_d.photos) {
    const QString path = vb::Trim(e.photoPaths.value(p.slot));
    if (!path.isEmpty()) photos[p.slot] = clsImages::ReadPictureFile(path);
  }
  saveLiveResult(m_app, request, [&] {
    sql::Connection& c = m_app.db();
    sql::Transaction tx(c);
    c.call(m_d.saveProcedure, saveValues(request, e, approver));
    // The row was just written and its request is held: photos that find no
    // row to take them mean the save did not land.
    if (!clsImages(c).store(request, photos))
      throw sql::SqlError(QStringLiteral("The result of request %1 is not on file; its photos were not stored.").arg(request));
    if (alsoWrite) alsoWrite(c);
    tx.commit();
  });
}

}  // namespace results
