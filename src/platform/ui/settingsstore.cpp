/*
 * Keeps text settings in INI files, one per application name, in a single folder. Reading and
 * saving both find the file through fileOf, so they agree on where a name lives, and each call
 * opens its own QSettings instead of holding one between calls.
 */
#include "platform/ui/settingsstore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace ui {

SettingsStore::SettingsStore() : SettingsStore(userFolder()) {}

SettingsStore::SettingsStore(const QString& folder) : m_folder(folder) {}

QString SettingsStore::userFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("ProgramSettings"));
}

QString SettingsStore::fileOf(const QString& appName) const {
  // The application name becomes a file name: keep it to safe characters.
  QString name;
  // Different names can share a file: "A/B" and "A_B" both give A_B.ini.
  for (const QChar ch : appName)
    name += (ch.isLetterOrNumber() || ch == QLatin1Char(' ') || ch == QLatin1Char('-')) ? ch : QLatin1Char('_');
  if (name.trimmed().isEmpty()) name = QStringLiteral("_");
  return QDir(m_folder).filePath(name + QStringLiteral(".ini"));
}

QString SettingsStore::GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) const {
  QSettings s(fileOf(appName), QSettings::IniFormat);
  s.beginGroup(section);
  const QVariant v = s.value(key);
  // A key stored with empty text is still valid, so the default stands in only for a missing one.
  return v.isValid() ? v.toString() : defaultValue;
}

void SettingsStore::SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
  QDir().mkpath(m_folder);
  QSettings s(fileOf(appName), QSettings::IniFormat);
  s.beginGroup(section);
  s.setValue(key, value);
  s.endGroup();
  s.sync();
}

}  // namespace ui
