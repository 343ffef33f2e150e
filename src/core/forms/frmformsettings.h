#pragma once
// The appearance settings dialog: five colour swatches and the heading font,
// previewed on the dialog itself. Each choice is stored the moment it is made;
// Apply and Cancel only close the dialog.
#include "core/forms/formcolorsettings.h"

#include <QDialog>
#include <QFont>
#include <array>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace core {

class frmFormSettings : public QDialog {
  Q_OBJECT
public:
  // Without a store, the workstation user's own.
  explicit frmFormSettings(QWidget* parent = nullptr, ui::SettingsStore* store = nullptr);
  ~frmFormSettings() override;

  void Form_Load();
  void picFrameHeading_Click();
  void picFormBack_Click();
  void picFrameBody_Click();
  void picFontHeadingColor_Click();
  void picFontColor_Click();
  void lblFont_Click();
  void cmdApply_Click();
  void cmdCancel_Click();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum Swatch { FrameHeading, FormBack, FrameBody, FontHeadingColor, FontColor, SwatchCount };

  qint32 showColor(qint32 start);
  // The swatch shows and stores the colour chosen from the start colour.
  qint32 pickSwatch(Swatch s, qint32 start);
  void setSwatch(Swatch s, qint32 color);
  void setHeaderBand(qint32 color);
  void setBackground(qint32 color);
  void setFrames(qint32 color);
  void setHeadingText(qint32 color);
  void setLabelsText(qint32 color);
  void setFontSample(const QString& name, double size);

  std::unique_ptr<ui::SettingsStore> m_ownStore;
  FormColorSettings m_settings;

  QFrame* m_fraHeader;
  QLabel* m_lblHeader;
  std::array<QWidget*, 3> m_frabody{};
  std::array<QLabel*, SwatchCount> m_lblLabels{};
  std::array<QFrame*, SwatchCount> m_pic{};
  QLabel* m_lblFont;
  QPushButton* m_cmdApply;
  QPushButton* m_cmdCancel;

  std::array<qint32, SwatchCount> m_swatch{};
  qint32 m_headingText = 0;
  qint32 m_labelsText = 0;
};

}  // namespace core
