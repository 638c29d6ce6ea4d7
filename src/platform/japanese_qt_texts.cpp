#include "platform/japanese_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace qb {
namespace {

// The texts of Qt 6.4 that its Japanese translation leaves in English, by their context.
struct MissingText {
  const char* context;
  const char* english;
  const char* japanese;
};
constexpr MissingText kMissingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "フォルダー"},
    {"QAbstractFileIconProvider", "File Folder", "ファイル フォルダー"},
    {"QAbstractFileIconProvider", "File", "ファイル"},
    {"QAbstractFileIconProvider", "%1 File", "%1 ファイル"},
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
    {"QAbstractFileIconProvider", "Unknown", "不明"},
    {"QFileDialog", "Computer", "コンピュータ"},
};

// Asked before Qt's translation: gives the missing texts, and nothing for the rest.
class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    if (context == nullptr || sourceText == nullptr) return QString();
    for (const MissingText& text : kMissingTexts) {
      if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.english) == 0) {
        return QString::fromUtf8(text.japanese);
      }
    }
    return QString();
  }
};

}  // namespace

void UseJapaneseQtTexts(QCoreApplication& application) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  auto* qtTexts = new QTranslator(&application);
  if (qtTexts->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qtTexts);
  }
  // The translator installed last is asked first.
  QCoreApplication::installTranslator(new MissingQtTexts(&application));
}

}  // namespace qb
