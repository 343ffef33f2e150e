#pragma once
#include "core/appstate.h"

#include <QDialog>

class QFrame;
class QPushButton;
class QToolButton;

namespace reports {
class ReportPreview;
}

namespace core {

// The report window: the open Report page by page, Print, and under More the
// export to a spreadsheet. Closing it releases Report.
class frmReportViewer : public QDialog {
  Q_OBJECT
public:
  explicit frmReportViewer(AppState& app, QWidget* parent = nullptr);
  ~frmReportViewer() override;

  // Set before the window is shown.
  void setShowGroupTree(bool value) { m_ShowGroupTree = value; }
  void setDirectPrint(bool value) { m_DirectPrint = value; }

  reports::ReportPreview* CRViewer1() const { return m_CRViewer1; }

  void cmdPrint_Click();
  void cmdMore_Click();
  void imgExcel_Click();

  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Form_Load();
  void Form_Unload();

  AppState& m_app;
  bool m_ShowGroupTree = false;
  bool m_DirectPrint = false;
  bool m_loaded = false;
  reports::ReportPreview* m_CRViewer1 = nullptr;
  QPushButton* m_cmdPrint = nullptr;
  QPushButton* m_cmdMore = nullptr;
  QFrame* m_pctMore = nullptr;
  QToolButton* m_imgExcel = nullptr;
};

}  // namespace core
