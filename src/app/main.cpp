#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "app/app_icon.h"
#include "app/command_line.h"
#include "app/table_export.h"
#include "app/viewer_app.h"
#include "resources/templates.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  std::fflush(stream);
}

// Quillbrook.exe is a windowed program: run from a console, what it prints reaches that console
// only once it is attached to it. Output sent to a file or a pipe already has its handle and is
// left alone.
void AttachParentConsole() {
#ifdef Q_OS_WIN
  const auto known = [](DWORD which) {
    return GetFileType(GetStdHandle(which)) != FILE_TYPE_UNKNOWN;
  };
  const bool outKnown = known(STD_OUTPUT_HANDLE);
  const bool errKnown = known(STD_ERROR_HANDLE);
  if ((outKnown && errKnown) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!outKnown) std::freopen("CONOUT$", "w", stdout);
  if (!errKnown) std::freopen("CONOUT$", "w", stderr);
  SetConsoleOutputCP(CP_UTF8);  // the texts are printed as UTF-8
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  // The command line is read before any application object exists: printing the usage or the
  // version, and refusing a bad option, need no display.
  const qb::CommandLine commandLine =
      qb::ParseCommandLine(qb::ProgramArguments(argc, argv), QDir::currentPath());
  if (commandLine.action != qb::CommandAction::kRunWindow) AttachParentConsole();
  switch (commandLine.action) {
    case qb::CommandAction::kShowHelp:
    case qb::CommandAction::kShowVersion:
      Print(stdout, commandLine.text);
      return 0;
    case qb::CommandAction::kUsageError:
      Print(stderr, commandLine.text + u'\n');
      return qb::kUsageErrorStatus;
    case qb::CommandAction::kExport: {
      // Headless: no display, no platform plugin, no settings.
      QCoreApplication application(argc, argv);
      return qb::RunExport(commandLine);
    }
    case qb::CommandAction::kRunWindow:
      break;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillbrook"));
  QApplication::setApplicationVersion(QString::fromLatin1(qb::kVersionText));
  QApplication::setWindowIcon(qb::ApplicationIcon());
  // The viewer speaks Japanese throughout, whatever the system's language: Qt's own dialogs (the
  // file-open dialog, the message boxes) too, where Qt's Japanese translation is installed.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }
  qb::ViewerApp viewer(commandLine.file);
  viewer.InitInstance();
  return 0;
}
