#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/app_icon.h"
#include "app/viewer_app.h"
#include "resources/templates.h"

int main(int argc, char* argv[]) {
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
  qb::ViewerApp viewer;
  viewer.InitInstance();
  return 0;
}
