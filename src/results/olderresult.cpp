/*
 * Loads and saves one request's result by walking the tables of an OlderResultForm, so the same
 * code serves each form described that way. load turns the row of the read procedure into boxes,
 * tick groups and the anesthesia choice, and remembers its RowVersion. save checks the entries,
 * has saveValues lay them out in the procedure's positional order, and passes them with the
 * remembered version to saveLiveResult.
 */
#include "results/olderresult.h"

#include "core/appstate.h"
#include "platform/sql/samesave.h"
#include "platform/sql/connection.h"
#include "platform/sql/columnlimits.h"
#include "platform/vb/runtime.h"
#include "results/resultrecord.h"

#include <QDate>

namespace results {

QString PackCheckGroup(const QVector<bool>& boxes) {
  QStringList values;
  for (const bool b : boxes) values << (b ? QStringLiteral("1") : QStringLiteral("0"));
  return values.join(QLatin1Char('|'));
}

QVector<bool> UnpackCheckGroup(const QString& text, int size) {
  QVector<bool> boxes(size, false);
  if (text.trimmed().isEmpty()) return boxes;
  const QStringList values = text.split(QLatin1Char('|'));
  // The shorter of the two lengths ends the loop: "1|0|1" for a group of 5 ticks boxes 0 and 2 and
  // leaves the rest false.
  for (int i = 0; i < size && i < values.size(); ++i) boxes[i] = vb::Val(values.at(i)) != 0;
  return boxes;
}

std::optional<OlderEntries> OlderResult::load(const QString& RequestNum) {
  const sql::Rows rows = m_app.db().call(m_form.readProcedure, {RequestNum});
  // Set before the early return, so that "looked and found no row" is kept as 0, distinct from the
  // unset value before any load.
  m_loadedVersion = rows.empty() ? 0 : int(rows.front().integer(QStringLiteral("RowVersion")));
  if (rows.empty()) return std::nullopt;
  const sql::Record& r = rows.front();
  OlderEntries e;
  for (const OlderReadValue& v : m_form.read) {
    const QString text =
        v.column.isEmpty() ? (r.value(v.position).isNull() ? QString() : r.value(v.position).toString()) : r.text(v.column);
    // Skipping leaves the box out of the entries altogether, rather than mapping it to an empty
    // text.
    if (v.onlyIfNotBlank && vb::Trim(text).isEmpty()) continue;
    e.boxes.insert(v.box, text);
  }
  for (const CheckGroupDef& g : m_form.groups) e.groups.insert(g.name, UnpackCheckGroup(r.text(g.column), g.size));
  if (!m_form.anesthesiaColumn.isEmpty()) {
    const QString flag = vb::Trim(r.text(m_form.anesthesiaColumn));
    e.anesthesia = (flag == QLatin1String("0") || flag.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) ? 0 : 1;
  }
  return e;
}

sql::Params OlderResult::saveValues(const QString& RequestNum, const OlderEntries& e) const {
  sql::Params v;
  for (const OlderSaveValue& s : m_form.save) {
    switch (s.kind) {
      case OlderSaveValue::Key: v << vb::Trim(RequestNum); break;
      // A box missing from the entries still sends an empty text, since dropping it would shift
      // the values after it.
      case OlderSaveValue::Box: v << e.boxes.value(s.name); break;
      case OlderSaveValue::User: v << (m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString()); break;
      // Bound as a date: the workstation's date format never reaches the server.
      case OlderSaveValue::Today: v << QDate::currentDate(); break;
      case OlderSaveValue::Empty: v << QString(); break;
      case OlderSaveValue::Anesthesia: v << (e.anesthesia == 0 ? QStringLiteral("0") : QStringLiteral("1")); break;
      case OlderSaveValue::Group: {
        int size = 0;
        for (const CheckGroupDef& g : m_form.groups)
          if (g.name == s.name) size = g.size;
        QVector<bool> boxes = e.groups.value(s.name);
        // Pads or cuts the ticks to the group's size, so a group of 3 with only its first tick
        // stored still goes out as "1|0|0".
        boxes.resize(size, false);
        v << PackCheckGroup(boxes);
        break;
      }
    }
  }
  return v;
}

void OlderResult::save(const QString& RequestNum, const OlderEntries& e) {
  std::vector<sql::CaptionedValue> bounded;
  for (const BoundedBox& b : m_form.bounded) bounded.push_back({b.column, e.boxes.value(b.box), b.caption});
  sql::refuseTooLong(m_app.db(), QStringLiteral("CLINICAL_AREA..tbEndoResult"), bounded);
  const QString request = vb::Trim(RequestNum);
  if (const QString why = ResultRefusal(m_app, request); !why.isEmpty()) throw ResultRefused(why);
  bool typed = false;
  // The exam box is left out because the form fills it by itself; text of spaces alone does not
  // count either.
  for (const OlderSaveValue& v : m_form.save)
    if (v.kind == OlderSaveValue::Box && v.name != m_form.examBox) typed = typed || !e.boxes.value(v.name).trimmed().isEmpty();
  for (const QVector<bool>& ticks : e.groups) typed = typed || ticks.contains(true);
  if (!typed) throw ResultRefused(emptyResultText());
  const sql::Params values = saveValues(request, e);
  sql::SameSaveOf same;
  same << m_form.saveProcedure << values;
  // The returned version replaces the remembered one, so a second save through this object starts
  // from the row just written.
  m_loadedVersion =
      saveLiveResult(m_app, request, m_loadedVersion, same.done(), [&](sql::Save& s) { s.call(m_form.saveProcedure, values); });
}

}  // namespace results
