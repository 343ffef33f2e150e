#pragma once
#include "core/appstate.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace core {

// The date range of a period report. The caller keeps the one instance, shows
// it modally, then reads Cancel and, when it is False, the dates and the
// revenue code; they stay readable after the prompt closes.
class frmReportDate : public QDialog {
  Q_OBJECT
public:
  explicit frmReportDate(AppState& app, QWidget* parent = nullptr);

  QString StartDate() const { return m_StartDate; }
  QString enddate() const { return m_enddate; }
  QString ReportRevenueID() const { return m_ReportRevenueID; }
  bool Cancel() const { return m_Cancel; }

  void cmdEnter_Click();
  void cmdClose_Click();
  // Esc and the close box count as Close, so a caller never runs a report on
  // the dates of an earlier use.
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Form_Load();

  AppState& m_app;
  QString m_StartDate;
  QString m_enddate;
  QString m_ReportRevenueID;
  bool m_Cancel = false;
  QDateEdit* m_dtStart = nullptr;
  QDateEdit* m_dtEnd = nullptr;
};

}  // namespace core
