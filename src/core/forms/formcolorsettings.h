#pragma once
// The workstation user's appearance settings: five colours and the heading
// font, kept under "Halvex Forms", section "FormColor", each as text. Only
// the appearance settings dialog reads or writes them.
#include "platform/ui/settingsstore.h"

#include <QString>

namespace core {

class FormColorSettings {
public:
  static inline const QString kApplication = QStringLiteral("Halvex Forms");
  static inline const QString kSection = QStringLiteral("FormColor");

  static inline const QString HeaderFrame = QStringLiteral("HeaderFrame");
  static inline const QString BodyForm = QStringLiteral("BodyForm");
  static inline const QString BodyFrame = QStringLiteral("BodyFrame");
  static inline const QString FormFontHeader = QStringLiteral("FormFontHeader");
  static inline const QString FormLabels = QStringLiteral("FormLabels");
  static inline const QString HeaderFont = QStringLiteral("HeaderFont");
  static inline const QString HeaderFontSize = QStringLiteral("HeaderFontSize");

  explicit FormColorSettings(ui::SettingsStore& store) : m_store(store) {}

  // A colour as its swatch shows it: a system colour when not stored.
  qint32 swatchColor(const QString& key) const;
  // A colour as the previewed controls take it at load; when not stored, the
  // system colour of its kind (title bar, face, text), so a fresh profile is
  // legible.
  qint32 previewColor(const QString& key) const;
  // A colour read back with the given default.
  qint32 color(const QString& key, qint32 defaultColor) const;
  void setColor(const QString& key, qint32 color);

  QString headerFont() const;
  // The stored size as read (a text's leading number); 14 when not stored.
  double headerFontSize() const;
  void setHeaderFont(const QString& name, double pointSize);
  // A size as single-precision decimal text: 14 -> "14", 10.5 -> "10.5".
  static QString sizeText(double pointSize);

private:
  QString get(const QString& key, const QString& defaultValue) const;
  ui::SettingsStore& m_store;
};

}  // namespace core
