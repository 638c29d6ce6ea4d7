/*
 * Chooses the Japanese message for a load outcome and fills in the file name and size limit where
 * the text has places for them.
 */
#include "app/document/load_failure_message.h"

#include "core/data/file_image.h"

namespace qb {
namespace {

constexpr const char* kUnitOpenFailed = "兵器データファイルのオープンに失敗しました";
constexpr const char* kWeaponOpenFailed = "武器データファイルのオープンに失敗しました";
constexpr const char* kTooLarge =
    "ファイル「%1」は大きすぎるため読み込めません（上限 %2 バイト）。";
constexpr const char* kReadFailed = "ファイル「%1」の読み込みに失敗しました。";

}  // namespace

QString LoadFailureMessage(LoadOutcome outcome, const QString& unitFileName) {
  // The weapon file goes by its fixed name here, whatever the caller passes for the unit file.
  const QString weaponFileName = QString::fromLatin1(kWeaponFileName);
  switch (outcome) {
    case LoadOutcome::kUnitOpenFailed:
      return QString::fromUtf8(kUnitOpenFailed);
    case LoadOutcome::kWeaponOpenFailed:
      return QString::fromUtf8(kWeaponOpenFailed);
    case LoadOutcome::kUnitTooLarge:
      // Both values go into one arg call, so a "%2" within the file name is not taken for the
      // place of the limit.
      return QString::fromUtf8(kTooLarge).arg(unitFileName, QString::number(kUnitImageCapacity));
    case LoadOutcome::kWeaponTooLarge:
      return QString::fromUtf8(kTooLarge).arg(weaponFileName,
                                              QString::number(kWeaponImageCapacity));
    case LoadOutcome::kUnitReadFailed:
      return QString::fromUtf8(kReadFailed).arg(unitFileName);
    case LoadOutcome::kWeaponReadFailed:
      return QString::fromUtf8(kReadFailed).arg(weaponFileName);
    // Without a default label, compilers can warn when a new outcome has no message.
    case LoadOutcome::kOk:
      break;
  }
  return QString();
}

}  // namespace qb
