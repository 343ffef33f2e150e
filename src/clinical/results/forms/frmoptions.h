#pragma once
// The department dialog of the result inquiry: one button per department;
// a button records the department, opens the inquiry screen over the dialog
// and, when the inquiry is closed, closes the dialog too.

#include <QDialog>
#include <array>
#include <functional>

class QPushButton;

namespace core {
struct AppState;
}

namespace resultinquiry::forms {

class frmOptions : public QDialog {
  Q_OBJECT
public:
  // Shows the inquiry screen modally for the department code, with its caption.
  using OpenInquiry = std::function<void(QWidget* parent, const QString& DeptMode, const QString& caption)>;
  frmOptions(core::AppState& app, OpenInquiry openInquiry, QWidget* parent = nullptr);

  void cmdOptions_Click(int Index);
  void cmdClose_Click();

private:
  core::AppState& m_app;
  OpenInquiry m_openInquiry;
  std::array<QPushButton*, 4> cmdOptions{};
};

}  // namespace resultinquiry::forms
