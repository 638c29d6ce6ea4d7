/*
 * Checks that the folder settings fall back to the game's folder below the user's Wine drive when
 * nothing is stored, and that stored values replace those defaults. The values travel through the
 * InitData section of the settings store, first read directly and then through a window built
 * after the write. Because the store outlives a single test, each one begins by clearing it.
 */
#include "app/viewer_settings.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/settings_store.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

TEST(ViewerSettings, WithNoneStoredTheFoldersAreTheGamesInstallation) {
  test::ClearSettings();
  // Read on an emptied store has nothing but its defaults to return.
  const ViewerSettings read = ViewerSettings::Read(SettingsStore());
  const QString game =
      QDir::homePath() +
      QStringLiteral(
          "/.wine/drive_c/Program Files/SystemSoft Game/リアルタイム版大戦略パーフェクト1.0/");
  EXPECT_EQ(read.lastDir, game);
  EXPECT_EQ(read.systemBitmapDir, game + QStringLiteral("bmp/"));
  EXPECT_EQ(read.unitBitmapDir, game + QStringLiteral("unit/"));
}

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
  // The default given by the caller comes back for a key that was not written.
  EXPECT_EQ(store.GetProfileString(QStringLiteral("InitData"), QStringLiteral("Missing"),
                                   QStringLiteral("default")),
            QStringLiteral("default"));
  // Leaves no test folders behind for whatever reads the store next.
  test::ClearSettings();
}

class StoredFoldersWindowTest : public test::ViewerWindowTest {
 protected:
  // The order matters: clear, store the folder, then build the window, which is expected to start
  // with it.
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
  // The two folders that were not stored keep their defaults beside the stored one.
  EXPECT_EQ(window_->SystemPictureFolder(), ViewerSettings::Defaults().systemBitmapDir);
  EXPECT_EQ(window_->LastFolder(), DefaultGameFolder());
}

}  // namespace
}  // namespace qb
