#pragma once
// The per-user program-settings store: text values addressed by application
// name, section and key, with the caller's default for a key not stored. Each
// application name is one settings file in the store's folder.
#include <QString>

namespace ui {

class SettingsStore {
public:
  // The workstation user's own store.
  SettingsStore();
  // A store kept in the given folder (tests, a portable installation).
  explicit SettingsStore(const QString& folder);

  QString folder() const { return m_folder; }

  QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue = QString()) const;
  // Written at once, so a value stored survives whatever happens next.
  void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);

  static QString userFolder();

private:
  QString fileOf(const QString& appName) const;

  QString m_folder;
};

}  // namespace ui
