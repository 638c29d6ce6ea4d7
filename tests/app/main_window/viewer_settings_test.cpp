/*
 * Checks where the viewer's folders come from: defaults below the game's installation folder when
 * nothing is stored, or the values written to the InitData section of the settings store. On
 * Windows the stored values are also read straight from the registry, past the store's own
 * functions. A last test follows a stored folder into the window, which must be built after the
 * value is written. The tests share one store, so each of them clears it before doing anything
 * else.
 */
#include "app/main_window/viewer_settings.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/settings_store.h"
#include "support/gui/viewer_window_fixture.h"

#ifdef Q_OS_WIN
#include <windows.h>
// Windows' headers name the old INI functions as macros; the store's own functions keep theirs.
#undef GetProfileString
#undef WriteProfileString
#endif

namespace qb {
namespace {

TEST(ViewerSettings, WithNoneStoredTheFoldersAreTheGamesInstallation) {
  test::ClearSettings();
  const ViewerSettings read = ViewerSettings::Read(SettingsStore());
#ifdef Q_OS_WIN
  // The game's standard installation folder, drive letter and trailing backslash included.
  const QString game =
      QStringLiteral("C:\\Program Files\\SystemSoft Game\\リアルタイム版大戦略パーフェクト1.0\\");
  EXPECT_EQ(read.lastDir, game);
  EXPECT_EQ(read.systemBitmapDir, game + QStringLiteral("bmp\\"));
  EXPECT_EQ(read.unitBitmapDir, game + QStringLiteral("unit\\"));
#else
  const QString game =
      QDir::homePath() +
      QStringLiteral(
          "/.wine/drive_c/Program Files/SystemSoft Game/リアルタイム版大戦略パーフェクト1.0/");
  EXPECT_EQ(read.lastDir, game);
  EXPECT_EQ(read.systemBitmapDir, game + QStringLiteral("bmp/"));
  EXPECT_EQ(read.unitBitmapDir, game + QStringLiteral("unit/"));
#endif
}

#ifdef Q_OS_WIN
// The registry value of a setting, as another program (or regedit) reads it.
QString RegistryValue(const QString& key) {
  // The settings section becomes the last part of the key path, below the store's own key and the
  // program's name.
  const std::wstring path = (QStringLiteral("Software\\") + SettingsStore::RegistryKey() +
                             QStringLiteral("\\Quillbrook\\InitData"))
                                .toStdWString();
  const std::wstring name = key.toStdWString();
  wchar_t value[1024] = {};
  // RegGetValueW counts the buffer in bytes, not characters: 1024 wide characters make 2048 bytes.
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, value,
                   &size) != ERROR_SUCCESS) {
    return QStringLiteral("<none>");
  }
  return QString::fromWCharArray(value);
}

TEST(ViewerSettings, OnWindowsTheFoldersAreStringValuesOfTheRegistryKey) {
  test::ClearSettings();
  SettingsStore store;
  const QString folder = QStringLiteral("D:\\ゲーム\\大戦略\\");
  ASSERT_TRUE(
      store.WriteProfileString(QStringLiteral("InitData"), QStringLiteral("LastDir"), folder));
  EXPECT_EQ(RegistryValue(QStringLiteral("LastDir")), folder);
  // Writing one folder must not create values for the others.
  EXPECT_EQ(RegistryValue(QStringLiteral("UnitBitmapDir")), QStringLiteral("<none>"));
  test::ClearSettings();
  EXPECT_EQ(RegistryValue(QStringLiteral("LastDir")), QStringLiteral("<none>"));
}
#endif

TEST(ViewerSettings, StoredValuesAreReadBack) {
  test::ClearSettings();
  SettingsStore store;
  ASSERT_TRUE(store.WriteProfileString(QStringLiteral("InitData"),
                                       QStringLiteral("SystemBitmapDir"),
                                       QStringLiteral("/games/大戦略/bmp/")));
  ASSERT_TRUE(store.WriteProfileString(QStringLiteral("InitData"), QStringLiteral("UnitBitmapDir"),
                                       QStringLiteral("/games/大戦略/unit/")));
  ASSERT_TRUE(store.WriteProfileString(QStringLiteral("InitData"), QStringLiteral("LastDir"),
                                       QStringLiteral("/games/大戦略/")));
  const ViewerSettings read = ViewerSettings::Read(store);
  EXPECT_EQ(read.systemBitmapDir, QStringLiteral("/games/大戦略/bmp/"));
  EXPECT_EQ(read.unitBitmapDir, QStringLiteral("/games/大戦略/unit/"));
  EXPECT_EQ(read.lastDir, QStringLiteral("/games/大戦略/"));
  // A key that was not written gives back the default passed by the caller.
  EXPECT_EQ(store.GetProfileString(QStringLiteral("InitData"), QStringLiteral("Missing"),
                                   QStringLiteral("default")),
            QStringLiteral("default"));
  test::ClearSettings();
}

class StoredFoldersWindowTest : public test::ViewerWindowTest {
 protected:
  // Replaces the fixture's own set-up so that the setting is in the store before the window is
  // constructed.
  void SetUp() override {
    test::ClearSettings();
    SettingsStore store;
    store.WriteProfileString(QStringLiteral("InitData"), QStringLiteral("UnitBitmapDir"),
                             QStringLiteral("/pictures/"));
    window_ = std::make_unique<UnitViewerDialog>();
    window_->ShowModeless();
  }
};

TEST_F(StoredFoldersWindowTest, TheWindowStartsWithTheStoredFolders) {
  EXPECT_EQ(window_->UnitPictureFolder(), QStringLiteral("/pictures/"));
  // Defaults apply folder by folder: with just UnitBitmapDir stored, the other two still take
  // theirs.
  EXPECT_EQ(window_->SystemPictureFolder(), ViewerSettings::Defaults().systemBitmapDir);
  EXPECT_EQ(window_->LastFolder(), DefaultGameFolder());
}

}  // namespace
}  // namespace qb
