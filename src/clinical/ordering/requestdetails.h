#pragma once
// The details of one request, asked before an exam joins the orders grid:
// routine or STAT, remarks and the reason, the specimen of a laboratory exam,
// the morning pick-up, the portable machine, the previous sample, and (at
// the one hospital that keeps them) the stay's transplant and dialysis
// state. RemarksModel is the dialog without its window; every caller gets
// one answer, or nothing when the nurse cancelled.

#include "clinical/chart/clinicalopening.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace core {
struct AppState;
}
namespace sql {
class Connection;
}

namespace ordering {

inline constexpr int kDetailsTextMax = 100;
inline const QString kZulb = QStringLiteral("ZULB");

// What the caller asks about.
struct DetailsRequest {
  QString deptId;  // "LB", "XR", ...
  QString examId;  // the exam's code, trimmed
  // The specimen box and its button; the callers of the other departments
  // disable them.
  bool specimenEnabled = true;
};

// The one answer of an accepted dialog.
struct RequestDetails {
  QString StatCode;  // "Y" or "N"
  QString Remarks, ProcedureReason;
  QString SpecimenCode;  // "0": none
  QString TransplantID, DialysisID;
  bool AMPickUp = false, PortableMachine = false, PreviousSample = false;
};

// Shows the dialog for a request: nothing when it was cancelled.
class RequestDetailsAsker {
public:
  virtual ~RequestDetailsAsker() = default;
  virtual std::optional<RequestDetails> ask(const DetailsRequest& request) = 0;
};

// ---- The database work of the dialog -------------------------------------------

// The laboratory exam's STAT rule: "Y" always STAT, "N" always routine, any
// other value STAT after 17:00:00 or on a Saturday, by the server's clock.
// True: STAT preset; nothing when the exam master has no row for the exam.
bool statPreset(const QString& statFlag, const QDateTime& serverNow);
std::optional<bool> CheckLabExamStat(sql::Connection& c, const QString& labExamId, const QDateTime& serverNow);

struct Specimen {
  QString code, description;
};
std::vector<Specimen> LoadLabSpecimens(sql::Connection& c, const QString& labExamId);

// The stay's marks, read from its row; nothing when it has none.
struct PackageInfo {
  QString TransplantID = QStringLiteral("0"), DialysisID = QStringLiteral("0");
  QString Package;
  bool VIP = false;
};
std::optional<PackageInfo> LoadPatientPackageInfo(sql::Connection& c, const QString& idNum);
QString transplantText(const QString& transplantId);  // "Non_Transplant", "Transplant", "" for another code
QString dialysisText(const QString& dialysisId);      // "None", "Pre-Dialysis", "Post-Dialysis", ""
// The clinical screen's caption with the stay's package and VIP tag.
QString packageCaption(const QString& deptName, const PackageInfo& info);

// What pasted or typed text keeps: no apostrophe, at most 100 characters.
QString detailsText(const QString& text);

// ---- The dialog ---------------------------------------------------------------

class RemarksModel {
public:
  explicit RemarksModel(core::AppState& app) : m_app(app) {}

  // A new showing for the request on the stay: nothing of the last one
  // stays (the STAT choice, the texts, the specimen, the boxes), and the
  // transplant and dialysis state are this stay's.
  void open(const DetailsRequest& request, const chart::Stay& stay);

  // The options: choosing routine empties the remarks, STAT writes "STAT"
  // there as a word of its own, a blank after it for what is typed on.
  void selectStat(bool stat);
  void setAMPickUp(bool ticked);
  void setToInclude(bool ticked);
  void setPortable(bool ticked) { m_portable = ticked; }
  void setRemarks(const QString& text) { m_remarks = detailsText(text); }
  void setReason(const QString& text) { m_reason = detailsText(text); }
  void setTransplantText(const QString& text) { m_transplantText = text; }
  void setDialysisText(const QString& text) { m_dialysisText = text; }
  // The specimen list: opened when the exam has several. The specimen the
  // list highlights is the one taken; a pick (a click, Space or Enter on
  // the list) takes it and closes the list.
  void openSpecimenList();
  void closeSpecimenList() { m_specimenListShown = false; }
  void takeSpecimen(int index);
  void pickSpecimen(int index);

  enum class Accepted { Done, NeedsSpecimen };
  // Enter: refuses a laboratory exam without its specimen (the list opens
  // again); otherwise saves a changed transplant or dialysis state of a
  // stay that showed them, and the answer is ready.
  Accepted accept();
  const RequestDetails& answer() const { return m_answer; }
  // The stay's marks after the last accepted Enter (the screen's caption).
  const std::optional<PackageInfo>& package() const { return m_package; }

  // What the view shows.
  const DetailsRequest& request() const { return m_request; }
  bool stat() const { return m_stat; }
  bool statEnabled() const { return m_statEnabled; }
  const QString& remarks() const { return m_remarks; }
  const QString& reason() const { return m_reason; }
  const QString& specimenCaption() const { return m_specimenCaption; }
  const std::vector<Specimen>& specimens() const { return m_specimens; }
  int specimenIndex() const { return m_specimenIndex; }  // of the one taken, -1 while none is
  bool specimenListShown() const { return m_specimenListShown; }
  bool amPickUp() const { return m_amPickUp; }
  bool toInclude() const { return m_toInclude; }
  bool portable() const { return m_portable; }
  bool showsAMPickUp() const { return laboratory() && !m_toInclude; }
  bool showsPortable() const;
  bool showsStayMarks() const;  // transplant, dialysis, previous sample
  bool showsToInclude() const { return showsStayMarks() && !m_amPickUp; }
  const QString& transplantShown() const { return m_transplantText; }
  const QString& dialysisShown() const { return m_dialysisText; }

  static const QStringList& transplantEntries();
  static const QStringList& dialysisEntries();

  static inline const QString kSelectSpecimen = QStringLiteral("Please select specimen.");

private:
  bool laboratory() const { return m_request.deptId == QLatin1String("LB"); }
  void applyStatRule();

  core::AppState& m_app;
  chart::Stay m_stay;
  DetailsRequest m_request;
  bool m_stat = false, m_statEnabled = true;
  QString m_remarks, m_reason;
  QString m_specimenCode = QStringLiteral("0"), m_specimenCaption;
  std::vector<Specimen> m_specimens;
  int m_specimenIndex = -1;
  bool m_specimenListShown = false;
  bool m_amPickUp = false, m_toInclude = false, m_portable = false;
  QString m_loadedTransplant = QStringLiteral("0"), m_loadedDialysis = QStringLiteral("0");
  QString m_transplantText, m_dialysisText;
  RequestDetails m_answer;
  std::optional<PackageInfo> m_package;
};

}  // namespace ordering
