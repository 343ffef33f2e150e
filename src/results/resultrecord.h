#pragma once
// The result of one request on a newer-design form: read through
// sp_Endo_Result, saved through the description's save procedure with its
// positional values, together with the picked photos, in one transaction.

#include "results/resultdescription.h"

#include "platform/sql/record.h"

#include <QDateTime>
#include <QMap>
#include <functional>
#include <optional>
#include <stdexcept>

namespace core {
struct AppState;
}
namespace sql {
class Connection;
class Save;
struct SameSave;
}

namespace results {

// What the form's boxes hold.
struct ResultEntries {
  QMap<QString, QString> texts;  // section box -> text
  struct Doctor {
    QString code;
    QString name;
    bool operator==(const Doctor&) const = default;
  };
  QMap<int, Doctor> doctors;       // doctor slot -> code and name
  QMap<int, Doctor> nurses;        // nurse slot -> code and name
  QMap<QString, QString> answers;  // option group -> the chosen option's code, "" when none is chosen
  QDateTime examDate;              // date and time of the exam (its start)
  QDateTime examEnd;               // the end, where the form keeps one
  bool verified = false;           // a verifier has signed the saved result
  QMap<int, QString> photoPaths;   // photo slot -> file picked in this opening

  bool operator==(const ResultEntries&) const = default;
};

// A save refused before anything was written; the text says why.
class ResultRefused : public std::runtime_error {
public:
  explicit ResultRefused(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
  const QString& text() const { return m_text; }

private:
  QString m_text;
};

// The form's words for a request no result may be entered for: one not on
// file, one revoked, one whose result was cancelled.
QString unknownRequestText(const QString& RequestNum);
QString revokedRequestText(const QString& RequestNum);
QString cancelledResultText(const QString& RequestNum);

// A result with no section typed and no doctor named.
QString emptyResultText();
// A save that would overwrite a result saved on another workstation after
// this form loaded it: who saved it and when.
QString changedMeanwhileText(const QString& RequestNum, const QString& savedBy, const QDateTime& savedAt);

// Why no result may be entered for the request now, in the words above;
// empty when one may.
QString ResultRefusal(core::AppState& app, const QString& RequestNum);
// Runs a save of the request's result in one transaction, save writing the
// row through its procedure: refused (ResultRefused) before it when the
// request is not live, and in the same words when the save failed because
// another workstation revoked the request or cancelled its result meanwhile.
// Any other failure is passed on as it came.
//
// loadedVersion is the version of the result row the form loaded (0 when
// none was saved then): the save is refused, in the words of
// changedMeanwhileText, when another save landed since, and answers the
// version it wrote, which the form holds from then on. Without one the save
// writes over whatever is there, and answers none.
//
// same is what the save writes (the procedure and its values, the photos):
// the same save of the same version again, after one whose answer was lost
// and that was stored, is told the version that one wrote, and writes
// nothing.
std::optional<int> saveLiveResult(core::AppState& app, const QString& RequestNum, std::optional<int> loadedVersion,
                                  const sql::SameSave& same, const std::function<void(sql::Save&)>& save);

class ResultRecord {
public:
  ResultRecord(core::AppState& app, const ResultFormDescription& description) : m_app(app), m_d(description) {}

  // The saved result; nothing while none is saved. A later save of this
  // record is refused when the row changes meanwhile.
  std::optional<ResultEntries> load(const QString& RequestNum);
  // Why the entries cannot be saved for the request now: the request's
  // refusal above, an empty result, or a doctor's code that no doctor has
  // (naming the doctor's box); empty when they can.
  QString refusal(const QString& RequestNum, const ResultEntries& entries) const;
  // The save's values in position order (index 0 is value 1); approver is
  // the user who passed the approval, where the form sends one.
  sql::Params saveValues(const QString& RequestNum, const ResultEntries& entries, const QString& approver = QString()) const;
  // Saves the row, the picked photos and whatever alsoWrite writes (an audit
  // line) in one transaction. Throws ResultRefused for entries refused as
  // above, for a request not on file, revoked or with its result cancelled
  // (also when that happens on another workstation during the save), and
  // for a row saved by another workstation since this record loaded it;
  // PhotoRefused for a picked file that cannot be stored, or the database's
  // error; nothing is stored then.
  void save(const QString& RequestNum, const ResultEntries& entries, const QString& approver = QString(),
            const std::function<void(sql::Save&)>& alsoWrite = {});

  const ResultFormDescription& description() const { return m_d; }

private:
  core::AppState& m_app;
  const ResultFormDescription& m_d;
  std::optional<int> m_loadedVersion;  // of the row as loaded, or as this record saved it since
};

}  // namespace results
