// The widget tests' entry point: one QApplication for the whole run, with settings and the home
// folder in a throw-away place so that no test ever sees or touches the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/gui/gui_test_support.h"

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
  // Each test process gets its own home: with test mode on, QSettings lives below it, and the
  // tests run in parallel processes.
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  standardHandler = qInstallMessageHandler(QuietHandler);

  QApplication application(argc, argv);
  qb::test::InstallModalWatchdog();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
