#pragma once
// Ward nurses' pending requests to the department: the list, its colours,
// which request screen a chosen request opens, printing or recognizing the
// ward's request form, and revoking a request.

#include "core/appstate.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace sql {
class Save;
}

namespace requests {

// Columns of a pending request (the procedure's result, by position).
namespace commcol {
constexpr int IdNum = 0;
constexpr int PatientName = 1;
constexpr int HospNum = 2;
constexpr int RoomID = 3;
constexpr int Items = 4;
constexpr int RequestDate = 5;
constexpr int Remarks = 6;
constexpr int RequestBy = 7;
constexpr int PatientType = 8;
constexpr int DoctorID = 9;
constexpr int RequestNum = 10;
constexpr int DoctorName = 11;
constexpr int Printed = 12;
constexpr int Highlight = 13;
constexpr int Count = 14;
}  // namespace commcol

// What the in-patient request screen is given, in this order, for a ward request.
struct InPatientNurseOpening {
  QString PatIdNum;
  bool CashBasis = false;
  QString PatientType = QStringLiteral("I");
  bool NurseCommnunication = true;
  QString RequestingNurse;
  QString NursingRemarks;
};

// What the out-patient request screen is given, in this order, for a ward request.
struct OutPatientNurseOpening {
  QString IdNumber;
  bool CashBasis = false;
  QString RequestingNurse;
  QString NursingRemarks;
  bool NurseCommnunication = true;
};

inline const QString kOtherDoctorsRequest = QStringLiteral("ATTENTION: OTHER DOCTOR'S REQUEST/ORDER. Please Use Recognize Button.");
inline const QString kNotAllowedOption = QStringLiteral("You Are Not Allowed To Use This Option");
inline const QString kRevokeQuestion = QStringLiteral("Are you sure to revoke?");
inline const QString kRevoked = QStringLiteral("Nurse Request Successfully Revoked");
inline const QString kNurseRequestFormTitle = QStringLiteral("Nurse Request Form");
inline const QString kNurseRequestForm = QStringLiteral("PulmoNurseRequestForm.rpt");
inline const QString kNurseRequestFormRecognize = QStringLiteral("PulmoNurseRequestForm_Recognize.rpt");

// Row colours of the list.
inline const QColor kPrintedBack{0xFF, 0xC0, 0xFF};    // &HFFC0FF
inline const QColor kHighlightBack{0xC0, 0xFF, 0xC0};  // &HC0FFC0
inline const QColor kHighlightText{0xFF, 0x00, 0x00};  // 255

struct RowLook {
  std::optional<QColor> background;
  std::optional<QColor> text;
  bool bold = false;
};

struct CommunicationList {
  QStringList columnNames;
  std::vector<QStringList> rows;  // every row has commcol::Count cells at least
};

class NurseCommunications {
public:
  explicit NurseCommunications(core::AppState& app);
  // Where the report files are; empty: the Reports folder beside the program.
  void setReportsFolder(const QString& folder) { m_reportsFolder = folder; }

  // CLINICAL_AREA..sp_EndoCommunication.
  CommunicationList Load_CommunicationList() const;
  // Printed rows are pink; a "Y" row is light green with red bold text, also
  // when it was printed.
  static RowLook rowLook(const QStringList& row);
  // Recognize is offered to one client hospital only.
  bool recognizeVisible() const;

  struct ChooseOutcome {
    enum Kind { Nothing, Refused, InPatient, OutPatient } kind = Nothing;
    QString message;  // Refused: the attention text (exclamation, the application's title)
    InPatientNurseOpening inPatient;
    OutPatientNurseOpening outPatient;
  };
  // Decides what choosing a row opens; opens nothing itself.
  ChooseOutcome Choose(const QStringList& row) const;

  // Loads the ward request form into app.Report with its nine parameters;
  // answers whether the report is open. The request turns printed only by
  // MarkPrinted, once the form was printed: a preview closed unprinted leaves
  // it as it was.
  bool Print(const QStringList& row);
  // Marks the request printed and writes the user log line, in one transaction.
  void MarkPrinted(const QStringList& row);
  // Marks the request recognized, writes the user log line and loads the
  // recognize form. Answers the refusal text (nothing done) for a row of the
  // department's own doctor.
  std::optional<QString> Recognize(const QStringList& row, bool* reportOpen = nullptr);
  // The report's nine parameters in order.
  QVariantList reportParameters(const QStringList& row) const;

  // Revokes the request and writes the user log line, in one transaction.
  void Revoke(const QStringList& row);

  // BUILD_FILE..spBuild_LogUserUpdate for the current user and department,
  // in the save it belongs to, at that save's time.
  void logUser(sql::Save& s, const QString& text);

private:
  void mark(const QStringList& row, const QString& markProcedure);
  bool loadForm(const QStringList& row, const QString& reportFile);

  core::AppState& m_app;
  QString m_reportsFolder;
};

}  // namespace requests
