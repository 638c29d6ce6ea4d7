#include "platform/japanese_qt_texts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>

namespace qb {
namespace {

// Qt's texts in Japanese under any locale: the file dialog's type of a folder, which Qt's own
// translation leaves as "Folder", and the locale its dates and sizes follow.
TEST(JapaneseQtTexts, TheFileDialogsTextsAndTheLocaleAreJapanese) {
  const QLocale before;
  const QList<QTranslator*> installedBefore = qApp->findChildren<QTranslator*>();
  UseJapaneseQtTexts(*qApp);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("unit")));
  // "フォルダー" here, "ファイル フォルダー" where the system names it so.
  const QString type = QFileIconProvider().type(QFileInfo(folder.filePath(QStringLiteral("unit"))));
  EXPECT_TRUE(type.endsWith(QStringLiteral("フォルダー"))) << type.toStdString();
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg("DAT"),
            QStringLiteral("DAT ファイル"));
  // What the translation has stays as it is.
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Something else"),
            QStringLiteral("Something else"));
  // The other tests run as they did.
  for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
    if (!installedBefore.contains(translator)) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace qb
