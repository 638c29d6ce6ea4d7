// Documents and the main window: two data sets open at once, each put on show in turn, and the
// folder settings each way of opening writes, and when.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSettings>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window/viewer_settings.h"
#include "app/windows/parts/frozen_table_view.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"
#include "platform/settings_store.h"
#include "support/gui/unit_table_fixture.h"

namespace qb {
namespace {

using test::Cp932;
using test::UnitLine;
using test::WeaponLine;

// Every setting stored, key by key.
std::map<QString, QString> StoredSettings() {
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                           SettingsStore::RegistryKey(), QStringLiteral("Quillbrook"));
  std::map<QString, QString> stored;
  for (const QString& key : settings.allKeys()) stored[key] = settings.value(key).toString();
  return stored;
}

QString Key(const char* key) {
  return QString::fromLatin1(kSettingsSection) + u'/' + QString::fromLatin1(key);
}

// A data set of the given units with both picture folders; gives its unit file.
QString WriteDataSet(const test::DataSetFolder& folder, const std::vector<const char*>& names,
                     bool pictures = true) {
  std::string units = "header,line\r\n";
  for (const char* name : names) units += UnitLine().Set(1, Cp932(name)).Set(7, "2").Build();
  folder.Write("warm.dat", WeaponLine({"gun", "a"}));
  if (pictures) {
    folder.Write("bmp/panel_btn.bmp", "x");
    folder.Write("unit/101.bmp", "x");
  }
  return folder.Write("units.dat", units);
}

std::string Bytes(const FileImage* image) {
  return std::string(image->Buffer(), static_cast<std::size_t>(image->length));
}

// What a document holds, to tell that showing another left it alone.
struct Held {
  std::string units;
  std::string weapons;
  UnitCatalog catalog;
  bool operator==(const Held&) const = default;
};
Held HeldBy(const DataSetDocument& document) {
  return {Bytes(document.Data().UnitImage()), Bytes(document.Data().WeaponImage()),
          document.Data().Catalog()};
}

class DataSetDocumentsTest : public test::UnitTableTest {
 protected:
  QStringList UnitNames() const {
    const auto* list = window_->ItemAs<QListWidget>(kUnitList);
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names.append(list->item(i)->text());
    return names;
  }
  std::map<QString, QString> PictureSettingsOf(const test::DataSetFolder& folder) const {
    return {{Key(kSystemBitmapDirKey), folder.Folder() + QStringLiteral("bmp") + QDir::separator()},
            {Key(kUnitBitmapDirKey), folder.Folder() + QStringLiteral("unit") + QDir::separator()}};
  }

  test::DataSetFolder first_;
  test::DataSetFolder second_;
};

TEST_F(DataSetDocumentsTest, TwoOpenAtOnceEachOnShowInTurnWithOnlyTheOneOnShowWritingSettings) {
  LoadOutcome outcome = LoadOutcome::kOk;
  const auto a = DataSetDocument::Read(ToPath(WriteDataSet(first_, {"甲", "乙"})), outcome);
  const auto b = DataSetDocument::Read(ToPath(WriteDataSet(second_, {"丙", "丁", "戊"})), outcome);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const Held heldByA = HeldBy(*a);
  const Held heldByB = HeldBy(*b);
  // Reading touched nothing: no setting, no list, the window's folders as they were.
  EXPECT_TRUE(StoredSettings().empty());
  EXPECT_TRUE(UnitNames().isEmpty());
  EXPECT_EQ(window_->LastFolder(), ViewerSettings::Defaults().lastDir);

  const struct {
    std::shared_ptr<const DataSetDocument> document;
    std::int32_t unit;
    QStringList names;
    const test::DataSetFolder& folder;
  } shows[] = {
      {a, 1, {QStringLiteral("甲"), QStringLiteral("乙")}, first_},
      {b, 2, {QStringLiteral("丙"), QStringLiteral("丁"), QStringLiteral("戊")}, second_},
      {a, 0, {QStringLiteral("甲"), QStringLiteral("乙")}, first_},
  };
  for (const auto& show : shows) {
    SCOPED_TRACE(show.names.join(u',').toStdString());
    window_->ShowDocument(show.document, show.unit);
    test::ProcessEvents();
    // The table opens once a data set is on show, and follows each one after.
    if (Host().Window(WindowId::kUnitTable) == nullptr) OpenTable();
    EXPECT_EQ(window_->Document(), show.document);
    EXPECT_EQ(UnitNames(), show.names);
    EXPECT_EQ(window_->CurrentIndex(), show.unit);
    EXPECT_EQ(Text(1011), show.names[show.unit]);
    EXPECT_EQ(&Table().Document(), show.document.get());
    EXPECT_EQ(Table().Model().UnitCount(), show.names.size());
    EXPECT_EQ(Table().UnitAt(Table().MainView()->currentIndex().row()), show.unit);
    // The settings are the picture folders of the one on show; no file was chosen, so
    // "LastDir" stays unwritten.
    EXPECT_EQ(StoredSettings(), PictureSettingsOf(show.folder));
    EXPECT_TRUE(HeldBy(*a) == heldByA);
    EXPECT_TRUE(HeldBy(*b) == heldByB);
  }
}

// The settings each way of opening writes, step after step: File > Open's folder as soon as a file
// is chosen, the picture folders once both files were read; a reload as File > Open of its file
// once it has read it, and nothing when it fails.
TEST_F(DataSetDocumentsTest, EachWayOfOpeningWritesTheSettingsItAlwaysHas) {
  const QString firstFile = WriteDataSet(first_, {"甲"});
  const test::DataSetFolder bare;
  const QString bareFile = WriteDataSet(bare, {"乙"}, false);
  const std::map<QString, QString> firstPictures = PictureSettingsOf(first_);
  const auto with = [&](const test::DataSetFolder& last) {
    std::map<QString, QString> stored = firstPictures;
    stored[Key(kLastDirKey)] = last.Folder();
    return stored;
  };
  const auto openMissing = [&] {
    test::ModalAnswerer answers;
    answers.PressOk();
    window_->OpenDataSet(ToPath(second_.Folder() + QStringLiteral("missing.dat")));
  };
  const struct {
    const char* what;
    std::function<void()> act;
    std::map<QString, QString> stored;
    QString lastFileName;
  } steps[] = {
      {"open", [&] { window_->OpenDataSet(ToPath(firstFile)); }, with(first_),
       QStringLiteral("units.dat")},
      {"open a missing file", openMissing, with(second_), QStringLiteral("missing.dat")},
      {"reload", [&] { EXPECT_TRUE(window_->Reload()); }, with(first_),
       QStringLiteral("units.dat")},
      {"open a missing file again", openMissing, with(second_), QStringLiteral("missing.dat")},
      {"a reload that fails",
       [&] {
         QFile::remove(first_.Folder() + QStringLiteral("warm.dat"));
         test::ModalAnswerer answers;
         answers.PressOk();
         EXPECT_FALSE(window_->Reload());
       },
       with(second_), QStringLiteral("missing.dat")},
      {"open a folder without pictures", [&] { window_->OpenDataSet(ToPath(bareFile)); },
       with(bare), QStringLiteral("units.dat")},
  };
  for (const auto& step : steps) {
    step.act();
    test::ProcessEvents();
    EXPECT_EQ(StoredSettings(), step.stored) << step.what;
    EXPECT_EQ(window_->LastFileName(), step.lastFileName) << step.what;
  }
}

}  // namespace
}  // namespace qb
