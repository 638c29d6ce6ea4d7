#include "platform/settings_store.h"

#include <QSettings>

namespace qb {
namespace {

constexpr const char* kApplicationKey = "Quillbrook";

// Stays the program's root until start-up sets it, so that a window made without start-up (the
// tests) reads and writes the same place.
QString& Root() {
  static QString root = QStringLiteral("Tessarine");
  return root;
}

QSettings OpenStore() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, Root(),
                   QString::fromLatin1(kApplicationKey));
}

QString KeyPath(const QString& section, const QString& key) { return section + u'/' + key; }

}  // namespace

void SettingsStore::SetRegistryKey(const QString& root) { Root() = root; }

QString SettingsStore::RegistryKey() { return Root(); }

QString SettingsStore::GetProfileString(const QString& section, const QString& key,
                                        const QString& defaultValue) const {
  const QSettings store = OpenStore();
  const QVariant value = store.value(KeyPath(section, key));
  return value.isValid() ? value.toString() : defaultValue;
}

bool SettingsStore::WriteProfileString(const QString& section, const QString& key,
                                       const QString& value) {
  QSettings store = OpenStore();
  store.setValue(KeyPath(section, key), value);
  store.sync();
  return store.status() == QSettings::NoError;
}

}  // namespace qb
