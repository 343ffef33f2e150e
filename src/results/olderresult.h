#pragma once
// The result of one request on an older-design form (gastro, upper GI,
// bronchoscopy): each form its own save and read procedures, described as a
// table of positional values and a table of columns read back into boxes.

#include "platform/sql/record.h"

#include <QMap>
#include <QVector>
#include <optional>
#include <vector>

namespace core {
struct AppState;
}

namespace results {

// The older forms' numbered boxes, by the names their values are saved and read under.
inline QString olderResultBox(int i) { return QStringLiteral("txtResult_%1").arg(i); }

struct OlderSaveValue {
  enum Kind { Key, Box, User, Today, Empty, Anesthesia, Group } kind = Box;
  QString name;  // the box or check group
};

struct OlderReadValue {
  QString box;
  QString column;     // by name; empty: by position
  int position = -1;  // the column's place in the row, counted from 0
  bool onlyIfNotBlank = false;
};

struct CheckGroupDef {
  QString name;  // the check-box array (chkBronchus)
  int size = 0;
  QString column;
};

// A box whose text goes into a column of bounded length of the result row,
// with the caption the user knows it by.
struct BoundedBox {
  QString box;
  QString column;
  QString caption;
};

struct OlderResultForm {
  QString form;
  QString saveProcedure;
  QString readProcedure;
  std::vector<OlderSaveValue> save;  // value 1 first
  std::vector<OlderReadValue> read;
  std::vector<CheckGroupDef> groups;
  QString anesthesiaColumn;  // "" when the form has none
  // Refused by name before anything is written when longer than the column:
  // the server would fail with its own words, SQLite would keep it all.
  std::vector<BoundedBox> bounded;
  QString reportFile;
  QString examBox;  // sent, but filled by the form with the exam's name, not typed
};

struct OlderEntries {
  QMap<QString, QString> boxes;
  QMap<QString, QVector<bool>> groups;
  int anesthesia = -1;  // -1 neither, 0 local, 1 general

  bool operator==(const OlderEntries&) const = default;
};

const OlderResultForm& gastroForm();
const OlderResultForm& upperGiForm();
const OlderResultForm& bronchoForm();

// "0|1|0": one value per box, box 0 first.
QString PackCheckGroup(const QVector<bool>& boxes);
// The boxes of a group from its stored text: values beyond the group are
// ignored, missing ones stay unticked; an empty text ticks none.
QVector<bool> UnpackCheckGroup(const QString& text, int size);

class OlderResult {
public:
  OlderResult(core::AppState& app, const OlderResultForm& form) : m_app(app), m_form(form) {}

  // The saved result read into the boxes it fills; nothing while none is
  // saved. A later save of this result is refused when the row changes
  // meanwhile.
  std::optional<OlderEntries> load(const QString& RequestNum);
  sql::Params saveValues(const QString& RequestNum, const OlderEntries& entries) const;
  // Throws ResultRefused (resultrecord.h) for an empty result (no box it
  // sends typed, no box ticked), for a request not on file, revoked or with
  // its result cancelled, also when that happens during the save, and for a
  // row saved by another workstation since this result was loaded;
  // sql::SqlError naming the box of a text too long for its column.
  void save(const QString& RequestNum, const OlderEntries& entries);

private:
  core::AppState& m_app;
  const OlderResultForm& m_form;
  std::optional<int> m_loadedVersion;  // of the row as loaded, or as this result saved it since
};

}  // namespace results
