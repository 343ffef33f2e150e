/*
 * Converts appearance choices between their stored text and the numbers the dialog paints with.
 * Reads go through one helper that supplies a default, so an absent key never needs its own
 * branch, and colours and sizes are written in the same text form that the reads parse.
 */
#include "core/forms/formcolorsettings.h"

#include "platform/ui/olecolor.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace core {

QString FormColorSettings::get(const QString& key, const QString& defaultValue) const {
  return m_store.GetSetting(kApplication, kSection, key, defaultValue);
}

qint32 FormColorSettings::color(const QString& key, qint32 defaultColor) const {
  return ui::oleColorFromText(get(key, ui::oleColorText(defaultColor)));
}

// An unstored BodyForm gives the button text colour here but the button face colour in
// previewColor, so swatch and preview can differ until a choice is stored.
qint32 FormColorSettings::swatchColor(const QString& key) const {
  int index = ui::kColorButtonText;  // BodyForm, FormFontHeader
  if (key == HeaderFrame || key == FormLabels)
    index = ui::kColorActiveCaption;
  else if (key == BodyFrame)
    index = ui::kColorButtonFace;
  return color(key, ui::oleSystemColor(index));
}

// Not stored, the background and the frames would read as black under black
// captions: a fresh profile opens on the system's face and text colours, as
// Apply reads them back.
qint32 FormColorSettings::previewColor(const QString& key) const {
  if (key == HeaderFrame) return color(key, ui::oleSystemColor(ui::kColorActiveCaption));
  if (key == BodyForm || key == BodyFrame) return color(key, ui::oleSystemColor(ui::kColorButtonFace));
  return color(key, ui::oleSystemColor(ui::kColorButtonText));
}

void FormColorSettings::setColor(const QString& key, qint32 color) {
  m_store.SaveSetting(kApplication, kSection, key, ui::oleColorText(color));
}

QString FormColorSettings::headerFont() const { return get(HeaderFont, QStringLiteral("Arial")); }

// A text that Val rejects by throwing gives 0, which the dialog's font sample replaces with 14.
double FormColorSettings::headerFontSize() const {
  try {
    return vb::Val(get(HeaderFontSize, QStringLiteral("14")));
  } catch (const std::exception&) {
    return 0;
  }
}

void FormColorSettings::setHeaderFont(const QString& name, double pointSize) {
  m_store.SaveSetting(kApplication, kSection, HeaderFont, name);
  m_store.SaveSetting(kApplication, kSection, HeaderFontSize, sizeText(pointSize));
}

// Seven significant digits hide the float's rounding: 10.1 becomes about 10.1000004 as a float and
// is written "10.1".
QString FormColorSettings::sizeText(double pointSize) {
  const float single = float(pointSize);
  if (!std::isfinite(single)) return QStringLiteral("0");
  return QString::number(double(single), 'g', 7);
}

}  // namespace core
