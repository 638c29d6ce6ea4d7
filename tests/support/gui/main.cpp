// The widget tests' entry point: one QApplication for the whole run, with settings and the home
// folder in a throw-away place so that no test ever sees or touches the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/settings_store.h"
#include "support/gui/gui_test_support.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The offscreen platform reports every window operation it lacks; that says nothing about the
// program.
QtMessageHandler standardHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (standardHandler != nullptr) standardHandler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
  // The offscreen platform of Qt for Windows reads the fonts of one folder (QT_QPA_FONTDIR) and
  // knows none without it. Wine hands no QT_ variable of the Unix side to a Windows program, so
  // the folder comes under a name of our own.
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR") &&
      !qEnvironmentVariableIsEmpty("QB_TEST_FONT_DIR"))
    qputenv("QT_QPA_FONTDIR", qgetenv("QB_TEST_FONT_DIR"));
#endif
  // Each test process gets its own home: with test mode on, QSettings lives below it, and the
  // tests run in parallel processes.
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
  // What the windows keep between runs goes below it too (on Windows, below LOCALAPPDATA).
  qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/state")).toUtf8());
  qputenv("LOCALAPPDATA",
          QDir::toNativeSeparators(home.path() + QStringLiteral("/state")).toUtf8());
  QStandardPaths::setTestModeEnabled(true);
#ifdef Q_OS_WIN
  // On Windows the settings are in the registry, which test mode does not move: each test
  // process gets a root of its own below HKEY_CURRENT_USER\Software, removed at the end.
  const QString root = QStringLiteral("Tessarine Tests %1").arg(GetCurrentProcessId());
  qb::SettingsStore::SetRegistryKey(root);
  struct RemoveRoot {
    std::wstring key;
    ~RemoveRoot() { RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str()); }
  } removeRoot{(QStringLiteral("Software\\") + root).toStdWString()};
#endif
  standardHandler = qInstallMessageHandler(QuietHandler);

  QApplication application(argc, argv);
  qb::test::InstallModalWatchdog();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
