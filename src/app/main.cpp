#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include "app/cli/command_line.h"
#include "app/cli/data_check_command.h"
#include "app/cli/diff_command.h"
#include "app/cli/table_export.h"
#include "app/main_window/app_icon.h"
#include "app/viewer_app.h"
#include "core/resources/templates.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/japanese_qt_texts.h"

int main(int argc, char* argv[]) {
  // The command line is read before any application object exists: printing the usage or the
  // version, and refusing a bad option, need no display.
  const qb::CommandLine commandLine =
      qb::ParseCommandLine(qb::ProgramArguments(argc, argv), QDir::currentPath());
  if (commandLine.action != qb::CommandAction::kRunWindow) qb::AttachParentConsole();
  switch (commandLine.action) {
    case qb::CommandAction::kShowHelp:
    case qb::CommandAction::kShowVersion:
      qb::Print(qb::ConsoleStream::kOutput, commandLine.text);
      return 0;
    case qb::CommandAction::kUsageError:
      qb::Print(qb::ConsoleStream::kError, commandLine.text + u'\n');
      return qb::kUsageErrorStatus;
    case qb::CommandAction::kExport: {
      // Headless: no display, no platform plugin, no settings.
      QCoreApplication application(argc, argv);
      return qb::RunExport(commandLine);
    }
    case qb::CommandAction::kCheck: {
      QCoreApplication application(argc, argv);
      return qb::RunCheck(commandLine);
    }
    case qb::CommandAction::kDiff: {
      QCoreApplication application(argc, argv);
      return qb::RunDiff(commandLine);
    }
    case qb::CommandAction::kRunWindow:
      break;
  }
  // Without a display Qt would abort with an English message: say in the program's words what
  // works without one.
  if (qb::NoDisplayForTheWindow(argc, argv)) {
    qb::AttachParentConsole();
    qb::Print(qb::ConsoleStream::kError,
              QStringLiteral("quillbrook: 画面（DISPLAY）がないためウィンドウを開けません。"
                             "画面なしで使えるのは --export、--check、--diff です（--help "
                             "を参照）\n"));
    return qb::kNoDisplayStatus;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillbrook"));
  QApplication::setApplicationVersion(QString::fromLatin1(qb::kVersionText));
  QApplication::setWindowIcon(qb::ApplicationIcon());
  // The viewer speaks Japanese throughout, whatever the system's language: Qt's own dialogs (the
  // file-open dialog, the message boxes) too.
  qb::UseJapaneseQtTexts(application);
  qb::ViewerApp viewer(commandLine.file);
  viewer.InitInstance();
  return 0;
}
