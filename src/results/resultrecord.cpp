#include "results/resultrecord.h"

#include "core/appstate.h"
#include "platform/sql/connection.h"
#include "platform/sql/samesave.h"
#include "platform/vb/runtime.h"
#include "results/clsimages.h"
#include "results/doctorpick.h"

#include <algorithm>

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

QString emptyResultText() {
  return QStringLiteral(
      "The result is empty: no section is typed and no doctor is named. Type the result, or name its doctor,"
      " before saving. Nothing was saved.");
}

QString changedMeanwhileText(const QString& RequestNum, const QString& savedBy, const QDateTime& savedAt) {
  const QString when =
      savedAt.isValid() ? QStringLiteral(" on ") + vb::FormatDate(savedAt, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")) : QString();
  return QStringLiteral(
             "The result of request \"%1\" was saved by %2%3, after this form loaded it. Nothing was saved, so that"
             " save is not undone; what you typed is still on the form. Open the result again to see it.")
      .arg(RequestNum, savedBy.isEmpty() ? QStringLiteral("another user") : savedBy, when);
}

namespace {

// Who saved the result row last and when, as changedMeanwhileText says it.
QString changedMeanwhile(sql::Connection& c, const QString& RequestNum) {
  const auto row =
      c.first(QStringLiteral("SELECT ChangedBy, SaveDate FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = ?"), {RequestNum});
  QString who = row ? vb::Trim(row->text(QStringLiteral("ChangedBy"))) : QString();
  if (!who.isEmpty())
    if (const auto user =
            c.first(QStringLiteral("SELECT EmployeeName FROM PASSWORD..tbUsers WHERE EmployeeCode = ? ORDER BY UserID LIMIT 1"), {who});
        user && !vb::Trim(user->text(QStringLiteral("EmployeeName"))).isEmpty())
      who = vb::Trim(user->text(QStringLiteral("EmployeeName"))) + QStringLiteral(" (") + who + QLatin1Char(')');
  return changedMeanwhileText(RequestNum, who, row ? row->dateTime(QStringLiteral("SaveDate")) : QDateTime());
}

}  // namespace

QString ResultRefusal(core::AppState& app, const QString& RequestNum) {
  const QString request = vb::Trim(RequestNum);
  const auto r =
      request.isEmpty()
          ? std::nullopt
          : app.db().first(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?"), {request});
  if (!r) return unknownRequestText(request);
  const QString status = vb::Trim(r->text(QStringLiteral("RequestStatus")));
  if (status == QLatin1String("R")) return revokedRequestText(request);
  if (status == QLatin1String("X")) return cancelledResultText(request);
  return QString();
}

std::optional<int> saveLiveResult(core::AppState& app, const QString& RequestNum, std::optional<int> loadedVersion,
                                  const sql::SameSave& same, const std::function<void(sql::Save&)>& save) {
  if (const QString why = ResultRefusal(app, RequestNum); !why.isEmpty()) throw ResultRefused(why);
  sql::Connection& c = app.db();
  const QString user = app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString();
  // The version it was saved over is part of the same save: told stored,
  // the form holds the version that save wrote.
  sql::SameSaveOf whole;
  whole << QVariant(same.what) << RequestNum << loadedVersion << user;
  // Thrown to roll the save back when another workstation saved meanwhile.
  struct SavedMeanwhile {};
  try {
    return sql::runSave(c, whole.done(), [&](sql::Save& s) -> std::optional<int> {
      save(s);
      // The save held the request, then counted the row's version up from
      // the one it found. Only when that was the version this form loaded is
      // the row written over the one the user saw; a workstation that saved
      // meanwhile made it another, at once under PostgreSQL's read committed
      // too, since the request's row kept the two saves apart.
      if (!loadedVersion) {
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET ChangedBy = ? WHERE RequestNum = ?"), {user, RequestNum});
        return std::nullopt;
      }
      if (c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET ChangedBy = ? WHERE RequestNum = ? AND RowVersion = ?"),
                    {user, RequestNum, *loadedVersion + 1}) != 1)
        throw SavedMeanwhile{};
      return *loadedVersion + 1;
    });
  } catch (const SavedMeanwhile&) {
  } catch (const sql::SqlError& e) {
    // A save whose answer was lost is told as itself: the request read now
    // says nothing of it.
    if (sql::toldAsItself(e.message())) throw;
    // The save's transaction is rolled back by now; what stopped it may be a
    // revocation or cancellation that landed while the form was open.
    if (const QString why = ResultRefusal(app, RequestNum); !why.isEmpty()) throw ResultRefused(why);
    throw;
  }
  // Rolled back: the row as the other save left it says who and when.
  throw ResultRefused(changedMeanwhile(c, RequestNum));
}

std::optional<ResultEntries> ResultRecord::load(const QString& RequestNum) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_Result"), {RequestNum});
  m_loadedVersion = rows.empty() ? 0 : int(rows.front().integer(QStringLiteral("RowVersion")));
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

QString ResultRecord::refusal(const QString& RequestNum, const ResultEntries& e) const {
  if (const QString why = ResultRefusal(m_app, RequestNum); !why.isEmpty()) return why;
  // Blanks, tabs and line breaks alone are no text.
  const bool typed =
      std::any_of(m_d.sections.begin(), m_d.sections.end(), [&](const SectionDef& s) { return !e.texts.value(s.box).trimmed().isEmpty(); });
  const bool named = std::any_of(m_d.doctors.begin(), m_d.doctors.end(),
                                 [&](const DoctorSlotDef& d) { return !e.doctors.value(d.index).code.trimmed().isEmpty(); });
  if (!typed && !named) return emptyResultText();
  for (const DoctorSlotDef& d : m_d.doctors) {
    const QString code = e.doctors.value(d.index).code.trimmed();
    if (!code.isEmpty() && !DoctorOfCode(m_app, code)) return unknownDoctorText(d.caption, code) + QStringLiteral(" Nothing was saved.");
  }
  return QString();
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
                        const std::function<void(sql::Save&)>& alsoWrite) {
  const QString request = vb::Trim(RequestNum);
  if (const QString why = refusal(request, e); !why.isEmpty()) throw ResultRefused(why);
  // Every picked file is read before anything is written, so a file that is
  // gone or no picture stores nothing.
  std::map<int, QByteArray> photos;
  for (const PhotoSlotDef& p : m_d.photos) {
    const QString path = vb::Trim(e.photoPaths.value(p.slot));
    if (!path.isEmpty()) photos[p.slot] = clsImages::ReadPictureFile(path);
  }
  sql::SameSaveOf same;
  same << m_d.saveProcedure << saveValues(request, e, approver);
  for (const auto& [slot, picture] : photos) same << slot << QVariant(picture);
  m_loadedVersion = saveLiveResult(m_app, request, m_loadedVersion, same.done(), [&](sql::Save& s) {
    sql::Connection& c = s.connection();
    s.call(m_d.saveProcedure, saveValues(request, e, approver));
    // The row was just written and its request is held: photos that find no
    // row to take them mean the save did not land.
    if (!clsImages(c).store(request, photos))
      throw sql::SqlError(QStringLiteral("The result of request %1 is not on file; its photos were not stored.").arg(request));
    if (alsoWrite) alsoWrite(s);
  });
}

}  // namespace results
