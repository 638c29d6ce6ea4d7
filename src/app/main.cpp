#include <QApplication>

#include "app/app_icon.h"
#include "app/viewer_app.h"
#include "resources/templates.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillbrook"));
  QApplication::setApplicationVersion(QString::fromLatin1(qb::kVersionText));
  QApplication::setWindowIcon(qb::ApplicationIcon());
  qb::ViewerApp viewer;
  viewer.InitInstance();
  return 0;
}
