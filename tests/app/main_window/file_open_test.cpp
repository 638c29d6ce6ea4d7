/*
 * Drives the viewer window's File > Open command through the real file dialog and checks what the
 * list, the sheet, the picture frame and the stored settings hold afterwards. Tests that load data
 * write a unit file and its companion warm.dat into one temporary folder, open the unit file and
 * read the widgets back. The dialog answers must be queued before the menu action is triggered,
 * because the dialog is answered while that call runs. Beside plain opens, the tests cover
 * cancelling, a missing file, an oversized file and a file without units.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QSettings>

#include "platform/picture_frame.h"
#include "platform/settings_store.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

using test::Cp932;
using test::UnitLine;
using test::WeaponLine;

QString Setting(const char* key) {
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                           SettingsStore::RegistryKey(), QStringLiteral("Quillbrook"));
  return settings
      .value(QStringLiteral("InitData/") + QString::fromLatin1(key), QStringLiteral("<none>"))
      .toString();
}

// A unit file with a header line and the given units (name, 編成, picture number), and a weapon
// file with one weapon.
std::string UnitFile(const std::vector<std::tuple<const char*, const char*, const char*>>& units) {
  std::string file = "header,line\r\n";
  for (const auto& [name, formation, picture] : units) {
    // Column 1 ends up in box 1011, column 3 in combo 1018 and column 7 in box 1022; column 115
    // picks the picture, so "101" leads to unit/101.bmp. Only the name and the "地上" text are
    // converted to code page 932, so the other two arguments should stay plain ASCII.
    file += UnitLine()
                .Set(1, Cp932(name))
                .Set(3, Cp932("地上"))
                .Set(7, formation)
                .Set(115, picture)
                .Build();
  }
  return file;
}

class FileOpenTest : public test::ViewerWindowTest {
 protected:
  // File > Open through the real dialog, typing `path`; `message` answers a message box.
  void Open(const QString& path, QString* message = nullptr, test::FileDialogSeen* seen = nullptr) {
    test::ModalAnswerer answers;
    answers.TypeFileName(path, seen);
    // Without `message` no answer is queued for a message box, so a test that expects a failure
    // has to pass one.
    if (message != nullptr) answers.PressOk(message);
    window_->MenuAction(kFileOpenCommand)->trigger();
  }
  QListWidget* UnitList() const { return window_->ItemAs<QListWidget>(kUnitList); }
  QStringList UnitNames() const {
    QStringList names;
    for (int i = 0; i < UnitList()->count(); ++i) names.append(UnitList()->item(i)->text());
    return names;
  }
  // Row of the first selected item, or -1 when nothing is selected.
  int Selected() const {
    const QList<QListWidgetItem*> selected = UnitList()->selectedItems();
    return selected.isEmpty() ? -1 : UnitList()->row(selected.first());
  }

  // Folder() ends with a separator, so names are appended to it directly.
  test::DataSetFolder first_;
};

TEST_F(FileOpenTest, OpenFillsTheListAndShowsTheFirstUnit) {
  const QString unitFile =
      first_.Write("units.dat", UnitFile({{"戦車A", "3", "101"}, {"歩兵B", "5", "7"}}));
  // The dialog only names the unit file; warm.dat is looked for beside it.
  first_.Write("warm.dat", WeaponLine({"gun", "a"}));
  first_.Write("bmp/panel_btn.bmp", "x");
  // Unit B's picture 7 is deliberately not written.
  first_.WritePicture("unit/101.bmp", 40, 30, Qt::red);

  test::FileDialogSeen seen;
  Open(unitFile, nullptr, &seen);
  EXPECT_EQ(seen.title, QStringLiteral("兵器データファイルの選択"));
  EXPECT_EQ(seen.proposedName, QStringLiteral("weapon.dat"));
  EXPECT_EQ(seen.filters,
            (QStringList{QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ (*.dat)"), QStringLiteral("全てのﾌｧｲﾙ (*.*)")}));
  EXPECT_EQ(seen.selectedFilter, QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ (*.dat)"));

  EXPECT_EQ(UnitNames(), (QStringList{QStringLiteral("戦車A"), QStringLiteral("歩兵B")}));
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Text(1011), QStringLiteral("戦車A"));
  EXPECT_EQ(Text(1022), QStringLiteral("3"));
  EXPECT_EQ(window_->ItemAs<QComboBox>(1018)->currentText(), QStringLiteral("地上"));
  EXPECT_EQ(window_->LastFileName(), QStringLiteral("units.dat"));

  // The folder settings follow the opened folder; the picture is on show in the frame.
  EXPECT_EQ(Setting("LastDir"), first_.Folder());
  EXPECT_EQ(Setting("SystemBitmapDir"),
            first_.Folder() + QStringLiteral("bmp") + QDir::separator());
  EXPECT_EQ(Setting("UnitBitmapDir"), first_.Folder() + QStringLiteral("unit") + QDir::separator());
  EXPECT_TRUE(window_->Portrait().Loaded());
  auto* frame = window_->ItemAs<PictureFrame>(kPictureFrame);
  // Grabbing the widget tests the painted pixels, not just the loaded state. The 40 by 30 picture
  // covers the centre but not the corner, so red there and black at offset (2, 2) show that it is
  // not stretched over the frame.
  const QImage shown = frame->grab().toImage();
  const QPoint centre = frame->ClientRect().center();
  EXPECT_EQ(QColor(shown.pixel(centre)), QColor(Qt::red));
  EXPECT_EQ(QColor(shown.pixel(frame->ClientRect().topLeft() + QPoint(2, 2))), QColor(Qt::black));
}

TEST_F(FileOpenTest, TheKeyboardChoosesTheNextUnit) {
  const QString unitFile =
      first_.Write("units.dat", UnitFile({{"戦車A", "3", "101"}, {"歩兵B", "5", "7"}}));
  first_.Write("warm.dat", WeaponLine({"gun", "a"}));
  first_.WritePicture("unit/101.bmp", 40, 30, Qt::red);
  Open(unitFile);
  UnitList()->setFocus();
  test::SendKey(UnitList(), Qt::Key_Down);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(window_->CurrentIndex(), 1);
  EXPECT_EQ(Text(1011), QStringLiteral("歩兵B"));
  EXPECT_EQ(Text(1022), QStringLiteral("5"));
  // Unit B has no picture: the frame turns black.
  EXPECT_FALSE(window_->Portrait().Loaded());
  auto* frame = window_->ItemAs<PictureFrame>(kPictureFrame);
  EXPECT_EQ(QColor(frame->grab().toImage().pixel(frame->ClientRect().center())), QColor(Qt::black));

  // A name typed over the sheet gives way to the next unit's.
  Edit(1011)->setText(QStringLiteral("typed"));
  test::SendKey(UnitList(), Qt::Key_Up);
  EXPECT_EQ(Text(1011), QStringLiteral("戦車A"));
}

TEST_F(FileOpenTest, CancelChangesNothingAndWritesNoSetting) {
  test::FileDialogSeen seen;
  {
    test::ModalAnswerer answers;
    answers.CancelFileDialog(&seen);
    window_->MenuAction(kFileOpenCommand)->trigger();
  }
  EXPECT_EQ(seen.proposedName, QStringLiteral("weapon.dat"));
  // The fallback value proves that cancelling left the key unwritten, provided the store starts
  // without it.
  EXPECT_EQ(Setting("LastDir"), QStringLiteral("<none>"));
  EXPECT_EQ(UnitList()->count(), 0);
  EXPECT_EQ(window_->LastFileName(), QStringLiteral("weapon.dat"));
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(FileOpenTest, ATypedMissingNameIsTriedAndProposedAgain) {
  QString message;
  Open(first_.Folder() + QStringLiteral("missing.dat"), &message);
  EXPECT_EQ(message, QStringLiteral("兵器データファイルのオープンに失敗しました"));
  // Unlike a cancel, a failed open still records the folder that was chosen.
  EXPECT_EQ(Setting("LastDir"), first_.Folder());
  EXPECT_EQ(UnitList()->count(), 0);

  test::FileDialogSeen seen;
  {
    test::ModalAnswerer answers;
    answers.CancelFileDialog(&seen);
    window_->MenuAction(kFileOpenCommand)->trigger();
  }
  EXPECT_EQ(seen.proposedName, QStringLiteral("missing.dat"));
  // The dialog reports its folder without a trailing separator, so both the separators and the
  // ending are adjusted before comparing.
  EXPECT_EQ(QDir::toNativeSeparators(seen.folder) + QDir::separator(), first_.Folder());
}

TEST_F(FileOpenTest, AMissingWeaponFileKeepsTheEarlierDataSet) {
  const QString unitFile =
      first_.Write("units.dat", UnitFile({{"戦車A", "3", "1"}, {"歩兵B", "5", "2"}}));
  first_.Write("warm.dat", WeaponLine({"gun", "a"}));
  Open(unitFile);
  ASSERT_EQ(UnitList()->count(), 2);

  // This folder gets a readable unit file but no warm.dat, so the open fails on the weapon file
  // and the units already on screen must survive.
  const test::DataSetFolder second;
  const QString otherFile = second.Write("other.dat", UnitFile({{"別物", "1", "1"}}));
  QString message;
  Open(otherFile, &message);
  EXPECT_EQ(message, QStringLiteral("武器データファイルのオープンに失敗しました"));
  EXPECT_EQ(Setting("LastDir"), second.Folder());
  EXPECT_EQ(UnitNames(), (QStringList{QStringLiteral("戦車A"), QStringLiteral("歩兵B")}));
  EXPECT_EQ(Text(1011), QStringLiteral("戦車A"));

  // The list still leads to the earlier file's units.
  UnitList()->setFocus();
  test::SendKey(UnitList(), Qt::Key_Down);
  EXPECT_EQ(Text(1011), QStringLiteral("歩兵B"));
}

TEST_F(FileOpenTest, AFileLargerThanItsImageIsRefusedByName) {
  // One byte over the limit: 1048576 + 1 = 1048577.
  const QString unitFile = first_.Write("huge.dat", std::string(1048577, 'x'));
  first_.Write("warm.dat", WeaponLine({"gun", "a"}));
  QString message;
  Open(unitFile, &message);
  EXPECT_EQ(message,
            QStringLiteral(
                "ファイル「huge.dat」は大きすぎるため読み込めません（上限 1048576 バイト）。"));
  EXPECT_EQ(UnitList()->count(), 0);
}

TEST_F(FileOpenTest, AFileWithoutUnitsShowsTheEmptySheet) {
  const QString unitFile = first_.Write("units.dat", UnitFile({{"戦車A", "3", "1"}}));
  first_.Write("warm.dat", WeaponLine({"gun", "a"}));
  Open(unitFile);
  // The sheet must hold a unit first, or the checks for cleared boxes below would prove nothing.
  ASSERT_EQ(Text(1011), QStringLiteral("戦車A"));

  const QString empty = first_.Write("empty.dat", "");
  Open(empty);
  EXPECT_EQ(UnitList()->count(), 0);
  EXPECT_EQ(Text(1011), QString());
  // The number box falls back to "0", while the name box goes blank.
  EXPECT_EQ(Text(1022), QStringLiteral("0"));
  EXPECT_EQ(window_->ItemAs<QComboBox>(1018)->currentIndex(), -1);
  EXPECT_EQ(window_->ItemAs<QComboBox>(1018)->count(), 0);
}

}  // namespace
}  // namespace qb
