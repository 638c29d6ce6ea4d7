// Files no game folder should hold, opened through File > Open over a data set already on
// screen: each gives the player either a clear message with the earlier data set untouched, or
// a sheet shown by the usual rules, and never a crash or a read outside an image.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/codec.h"
#include "platform/picture_frame.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using test::Cp932;
using test::kMaru;
using test::UnitLine;
using test::WeaponLine;

const QString kUnitOpenFailed = QStringLiteral("兵器データファイルのオープンに失敗しました");
const QString kWeaponOpenFailed = QStringLiteral("武器データファイルのオープンに失敗しました");

class HostileInputTest;

struct HostileCase {
  const char* name = "";
  // Writes the hostile data set into its folder and gives the path the player types.
  std::function<QString(const test::DataSetFolder&)> write{};
  // The message box the player gets; empty for none.
  QString message{};
  // False when the earlier data set must stay on screen, unit list, sheet and images alike.
  bool loads = false;
  // What the window shows afterwards, beyond the earlier data set being intact.
  std::function<void(HostileInputTest&, const test::DataSetFolder&)> check{};
  // Runs with the chosen path once the dialog hands it over, before anything is read.
  std::function<void(const QString&)> whenChosen{};
  // The typed name is a folder: the dialog opens it instead of returning, and is then cancelled.
  bool dialogEntersFolder = false;
  // The input relies on file permissions, which do not bind the superuser.
  bool needsPermissions = false;
};

// Test listings name the row.
void PrintTo(const HostileCase& row, std::ostream* out) { *out << row.name; }

// Connects `act` to the next file dialog's choice. The hook is made when the dialog is shown,
// so it is in place before anybody can answer the dialog.
class FileChoiceHook : public QObject {
 public:
  explicit FileChoiceHook(std::function<void(const QString&)> act) : act_(std::move(act)) {
    if (act_) qApp->installEventFilter(this);
  }
  ~FileChoiceHook() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
        connect(dialog, &QFileDialog::fileSelected, this, act_);
        qApp->removeEventFilter(this);
      }
    }
    return false;
  }

 private:
  std::function<void(const QString&)> act_;
};

// What the window shows of a data set, to tell that a failed open left it alone.
struct Shown {
  QStringList names;
  int selected = -1;
  UnitCatalog catalog;
  UnitSheet sheet;
  QStringList boxes;
  QString altitude;
  std::int32_t unitLength = 0;
  std::int32_t weaponLength = 0;
  QString unitPictureFolder;
  bool portrait = false;
};

constexpr int kShownBoxes[] = {1011, 1022, 1240, 1048, 1049, 1087, 1047};

// A unit file with a header line and one line per unit.
std::string UnitFile(const std::vector<UnitLine>& units) {
  std::string file = "header,line\r\n";
  for (const UnitLine& unit : units) file += unit.Build();
  return file;
}

UnitLine Unit(const char* name, const char* formation) {
  return std::move(UnitLine().Set(1, Cp932(name)).Set(7, formation));
}

std::string GunFile() {
  return WeaponLine({"gun", "a", "9", "8", "7", "6", "5", "4", "3", "2", "1", "10", Cp932("機関砲"),
                     "2", std::string(kMaru)});
}

// `size` bytes: a filler line that is neither a unit nor a weapon line, then `last`.
std::string FilledTo(std::size_t size, std::string_view last) {
  std::string bytes = "," + std::string(size - last.size() - 3, 'x') + "\r\n";
  return bytes + std::string(last);
}

std::string Noise(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Line ends in `bytes`: LF, CR LF, and a CR alone each end a line.
std::int32_t LineEnds(std::string_view bytes) {
  std::int32_t ends = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') ++ends;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) ++ends;
  }
  return ends;
}

// A file operation that sets up a row must work, or the row tests nothing.
void Must(const std::error_code& error, const char* what) {
  if (error) ADD_FAILURE() << what << ": " << error.message();
}

class HostileInputTest : public test::ViewerWindowTest,
                         public ::testing::WithParamInterface<HostileCase> {
 public:
  QListWidget* UnitList() const { return window_->ItemAs<QListWidget>(kUnitList); }
  QComboBox* Combo(int id) const { return window_->ItemAs<QComboBox>(id); }
  bool Checked(int id) const {
    const auto* box = window_->ItemAs<QCheckBox>(id);
    return box != nullptr && box->isChecked();
  }
  const UnitViewerDialog& Window() const { return *window_; }
  QString TextOf(int id) const { return Text(id); }
  QString GoodFolder(const char* name) const {
    return good_.Folder() + QString::fromLatin1(name) + QDir::separator();
  }

  Shown Now() const {
    Shown now;
    for (int i = 0; i < UnitList()->count(); ++i) now.names.append(UnitList()->item(i)->text());
    const QList<QListWidgetItem*> selected = UnitList()->selectedItems();
    now.selected = selected.isEmpty() ? -1 : UnitList()->row(selected.first());
    now.catalog = window_->Catalog();
    now.sheet = window_->Sheet();
    for (const int id : kShownBoxes) now.boxes.append(Text(id));
    now.altitude = Combo(1018)->currentText();
    now.unitLength = window_->UnitImage()->length;
    now.weaponLength = window_->WeaponImage()->length;
    now.unitPictureFolder = window_->UnitPictureFolder();
    now.portrait = window_->Portrait().Loaded();
    return now;
  }

  // The first unit shown, through File > Open of the good data set.
  void OpenGoodDataSet() {
    const QString unitFile = good_.Write(
        "units.dat", UnitFile({Unit("戦車A", "3")
                                   .Set(0, "11")
                                   .Set(3, Cp932("地上"))
                                   .Set(59, "gun")
                                   .Set(60, "a")
                                   .Set(62, "4")
                                   .Set(115, "101"),
                               Unit("歩兵B", "5").Set(3, Cp932("地上")).Set(115, "7")}));
    good_.Write("warm.dat", GunFile());
    good_.Write("bmp/panel_btn.bmp", "x");
    good_.WritePicture("unit/101.bmp", 40, 30, Qt::red);
    EXPECT_EQ(Open(unitFile), QString());
    ASSERT_EQ(Now().names, (QStringList{QStringLiteral("戦車A"), QStringLiteral("歩兵B")}));
    ASSERT_EQ(Text(1048), QStringLiteral("gun : a"));
    ASSERT_TRUE(window_->Portrait().Loaded());
  }

  // File > Open through the real dialog with `typed` in its name box; gives the message shown.
  QString Open(const QString& typed, bool expectMessage = false,
               const std::function<void(const QString&)>& whenChosen = {},
               bool dialogEntersFolder = false) {
    QString message;
    const FileChoiceHook hook(whenChosen);
    test::ModalAnswerer answers;
    answers.TypeFileName(typed);
    if (expectMessage) answers.PressOk(&message);
    // A folder's name makes the dialog show that folder; the player then gives up.
    test::ModalAnswerer giveUp;
    if (dialogEntersFolder) {
      const QString folder = QFileInfo(typed).canonicalFilePath();
      giveUp.Answer(
          [folder](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            return dialog != nullptr &&
                   QFileInfo(dialog->directory().absolutePath()).canonicalFilePath() == folder;
          },
          [](QWidget* modal) {
            QWidget* focus = modal->focusWidget();
            test::SendKey(focus != nullptr ? focus : modal, Qt::Key_Escape);
          });
    }
    window_->MenuAction(kFileOpenCommand)->trigger();
    return message;
  }

  void ExpectEarlierDataSet(const Shown& before) const {
    const Shown after = Now();
    EXPECT_EQ(after.names, before.names);
    EXPECT_EQ(after.selected, before.selected);
    EXPECT_TRUE(after.catalog == before.catalog) << "the catalog changed";
    EXPECT_TRUE(after.sheet == before.sheet) << "the sheet changed";
    EXPECT_EQ(after.boxes, before.boxes);
    EXPECT_EQ(after.altitude, before.altitude);
    EXPECT_EQ(after.unitLength, before.unitLength);
    EXPECT_EQ(after.weaponLength, before.weaponLength);
    EXPECT_EQ(after.unitPictureFolder, before.unitPictureFolder);
    EXPECT_EQ(after.portrait, before.portrait);
  }

  // The player chooses the next unit with the keyboard.
  void ChooseNext() {
    UnitList()->setFocus();
    test::SendKey(UnitList(), Qt::Key_Down);
  }

  // The sheet as it stands before any unit is shown.
  void ExpectStartUpSheet() const {
    EXPECT_EQ(UnitList()->count(), 0);
    EXPECT_TRUE(window_->Sheet() == UnitSheet()) << "the sheet is not the empty one";
    EXPECT_EQ(Text(1011), QString());
    EXPECT_EQ(Text(1022), QStringLiteral("0"));
    EXPECT_EQ(Combo(1018)->count(), 0);
    EXPECT_EQ(Combo(1018)->currentIndex(), -1);
    EXPECT_FALSE(FrameCentreShowsPicture());
  }

  bool FrameCentreShowsPicture() const {
    auto* frame = window_->ItemAs<PictureFrame>(kPictureFrame);
    const QImage shown = frame->grab().toImage();
    return QColor(shown.pixel(frame->ClientRect().center())) != QColor(Qt::black);
  }

 private:
  test::DataSetFolder good_;
};

// --- the rows -----------------------------------------------------------------------------

// Qt's dialog opens a folder whose name is typed into its name box (a link to one as well) and
// never hands it over: the player sees that folder's files. A folder reaches the reader only when
// the chosen file turns into one after the choice (the next row).
QString WriteFolderNamedLikeAFile(const test::DataSetFolder& folder) {
  folder.Write("units.dat/warm.dat", GunFile());
  return folder.Folder() + QStringLiteral("units.dat");
}

QString WriteOneUnit(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", GunFile());
  return folder.Write("units.dat", UnitFile({Unit("別物", "1")}));
}

void Delete(const QString& chosen) {
  std::error_code error;
  fs::remove(ToPath(chosen), error);
  Must(error, "delete");
}

void TurnIntoAFolder(const QString& chosen) {
  Delete(chosen);
  std::error_code error;
  fs::create_directory(ToPath(chosen), error);
  Must(error, "folder");
}

void TakeAwayReading(const QString& path) {
  std::error_code error;
  fs::permissions(ToPath(path), fs::perms::none, error);
  Must(error, "permissions");
}

QString WriteUnreadableUnitFile(const test::DataSetFolder& folder) {
  const QString path = WriteOneUnit(folder);
  TakeAwayReading(path);
  return path;
}

QString WriteUnreadableWeaponFile(const test::DataSetFolder& folder) {
  const QString path = WriteOneUnit(folder);
  TakeAwayReading(folder.Folder() + QStringLiteral("warm.dat"));
  return path;
}

#ifndef _WIN32
QString WritePipe(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", GunFile());
  const QString pipe = folder.Folder() + QStringLiteral("pipe.dat");
  if (::mkfifo(ToPath(pipe).c_str(), 0644) != 0) ADD_FAILURE() << "mkfifo failed";
  return pipe;
}

QString WriteEndlessDevice(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", GunFile());
  const QString link = folder.Folder() + QStringLiteral("zero.dat");
  std::error_code error;
  fs::create_symlink("/dev/zero", ToPath(link), error);
  Must(error, "device link");
  return link;
}
#endif

QString WriteWeaponFolder(const test::DataSetFolder& folder) {
  folder.Write("warm.dat/inside.dat", GunFile());
  return folder.Write("units.dat", UnitFile({Unit("別物", "1")}));
}

QString WriteEmptyWeaponFile(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", "");
  return folder.Write(
      "units.dat",
      UnitFile(
          {Unit("新型", "2").Set(59, "gun").Set(60, "a").Set(62, "4").Set(63, "x").Set(64, "y")}));
}

void CheckEmptyWeaponFile(HostileInputTest& test, const test::DataSetFolder&) {
  EXPECT_EQ(test.Window().WeaponImage()->length, 0);
  EXPECT_TRUE(test.Window().WeaponImage()->loaded);
  EXPECT_EQ(test.TextOf(1011), QStringLiteral("新型"));
  // A weapon that is not found shows its keys and nothing else.
  EXPECT_EQ(test.TextOf(1048), QStringLiteral("gun : a"));
  EXPECT_EQ(test.TextOf(1070), QStringLiteral("x : y"));
  EXPECT_EQ(test.TextOf(1049), QStringLiteral("0"));
  EXPECT_EQ(test.TextOf(1069), QStringLiteral("0"));
  EXPECT_EQ(test.TextOf(1087), QStringLiteral("0"));
  EXPECT_EQ(test.TextOf(1047), QStringLiteral("4"));
  EXPECT_FALSE(test.Checked(1136));
  for (const int id : {1071, 1128, 1129, 1130, 1131}) {
    EXPECT_EQ(test.Combo(id)->count(), 0) << id;
    EXPECT_EQ(test.Combo(id)->currentIndex(), -1) << id;
  }
}

std::string LastUnitAtTheEnd() {
  return UnitLine().Set(1, Cp932("端")).Set(7, "8").Set(119, "119").Build(120, "");
}

// A unit file of `size` bytes whose last unit ends where the file does.
std::function<QString(const test::DataSetFolder&)> UnitFileOfSize(const char* name,
                                                                  std::size_t size) {
  return [name, size](const test::DataSetFolder& folder) {
    folder.Write("warm.dat", GunFile());
    return folder.Write(name, FilledTo(size, LastUnitAtTheEnd()));
  };
}

void CheckFullUnitFile(HostileInputTest& test, const test::DataSetFolder&) {
  EXPECT_EQ(test.Window().UnitImage()->length, kUnitImageCapacity);
  EXPECT_EQ(test.Window().Catalog().units, (std::vector<UnitEntry>{{Cp932("端"), 1}}));
  EXPECT_EQ(test.TextOf(1011), QStringLiteral("端"));
  EXPECT_EQ(test.TextOf(1022), QStringLiteral("8"));
  // The last column ends where the file does.
  EXPECT_EQ(test.TextOf(1174), QStringLiteral("119"));
}

std::string LastWeaponAtTheEnd() {
  std::vector<std::string> columns = {"gun", "a",  "11", "12", "13", "14",   "15",
                                      "16",  "17", "18", "19", "20", "last", "21"};
  columns.resize(21);
  columns[20] = kMaru;  // the last flag, "移"
  std::string line = WeaponLine(columns);
  line.resize(line.size() - 2);  // no line end
  return line;
}

// A weapon file of `size` bytes whose last weapon, the one the unit carries, ends where the file
// does.
std::function<QString(const test::DataSetFolder&)> WeaponFileOfSize(std::size_t size) {
  return [size](const test::DataSetFolder& folder) {
    folder.Write("warm.dat", FilledTo(size, LastWeaponAtTheEnd()));
    return folder.Write("units.dat", UnitFile({Unit("末尾", "2").Set(59, "gun").Set(60, "a")}));
  };
}

void CheckFullWeaponFile(HostileInputTest& test, const test::DataSetFolder&) {
  EXPECT_EQ(test.Window().WeaponImage()->length, kWeaponImageCapacity);
  EXPECT_EQ(test.TextOf(1048), QStringLiteral("gun : a"));
  EXPECT_EQ(test.TextOf(1049), QStringLiteral("11"));
  EXPECT_EQ(test.TextOf(1087), QStringLiteral("21"));
  EXPECT_EQ(test.Combo(1071)->currentText(), QStringLiteral("last"));
  // The weapon's last flag is the file's last byte.
  EXPECT_TRUE(test.Checked(1142));
}

// A unit whose weapon is looked for through the whole weapon file.
std::string NoisyUnit(const char* name, const char* formation) {
  return Unit(name, formation).Set(59, "key").Set(60, "key").Build();
}

// Random bytes with two unit lines planted in them, each after a line end, and the numbers of
// their lines.
struct NoisyFile {
  std::string bytes;
  std::int32_t firstLine = 0;
  std::int32_t secondLine = 0;
};

NoisyFile MakeNoisyFile() {
  NoisyFile file;
  file.bytes = Noise(20000, 1) + "\r\n";
  file.firstLine = LineEnds(file.bytes);
  file.bytes += NoisyUnit("雑音一", "2") + Noise(20000, 2) + "\r\n";
  file.secondLine = LineEnds(file.bytes);
  file.bytes += NoisyUnit("雑音二", "6") + Noise(20000, 3);
  return file;
}

QString WriteNoise(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", Noise(30000, 4));
  return folder.Write("noise.dat", MakeNoisyFile().bytes);
}

void CheckNoise(HostileInputTest& test, const test::DataSetFolder&) {
  const NoisyFile file = MakeNoisyFile();
  EXPECT_EQ(test.Window().Catalog().units,
            (std::vector<UnitEntry>{{Cp932("雑音一"), file.firstLine},
                                    {Cp932("雑音二"), file.secondLine}}));
  EXPECT_EQ(test.TextOf(1011), QStringLiteral("雑音一"));
  EXPECT_EQ(test.TextOf(1022), QStringLiteral("2"));
  EXPECT_EQ(test.TextOf(1048), QStringLiteral("key : key"));
  test.ChooseNext();
  EXPECT_EQ(test.TextOf(1011), QStringLiteral("雑音二"));
  EXPECT_EQ(test.TextOf(1022), QStringLiteral("6"));
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The game's table as an editor saves it in UTF-8: the true marker "○" is no longer the game's
// bytes, so no line is a unit line.
QString WriteUtf8File(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", GunFile());
  std::string file(kByteOrderMark);
  for (const char* name : {"戦車", "歩兵"}) {
    file += UnitLine().Set(0, "12").Set(1, name).Set(2, "○").Set(7, "3").Build();
  }
  return folder.Write("utf8.dat", file);
}

void CheckStartUpSheet(HostileInputTest& test, const test::DataSetFolder&) {
  test.ExpectStartUpSheet();
}

// UTF-8 names under a byte-order mark, beside the game's own true marker.
QString WriteUtf8Names(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", GunFile());
  std::string file(kByteOrderMark);
  for (const char* name : {"戦車", "歩兵"}) {
    file += UnitLine().Set(0, "12").Set(1, name).Set(7, "3").Build();
  }
  return folder.Write("utf8.dat", file);
}

void CheckUtf8Names(HostileInputTest& test, const test::DataSetFolder&) {
  ASSERT_EQ(test.UnitList()->count(), 2);
  const QString shown = test.UnitList()->item(0)->text();
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_NE(shown, QStringLiteral("戦車"));
  EXPECT_EQ(test.TextOf(1011), shown);
  // Column 0 starts with the mark, so it is no number: "No." shows 0 + 1.
  EXPECT_EQ(test.TextOf(1240), QStringLiteral("1"));
  EXPECT_EQ(test.TextOf(1022), QStringLiteral("3"));
  test.ChooseNext();
  EXPECT_EQ(test.TextOf(1240), QStringLiteral("13"));
}

QString WriteOneLongLine(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", GunFile());
  return folder.Write("long.dat", std::string(kUnitImageCapacity, 'x'));
}

QString WriteEmptyLines(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", GunFile());
  std::string file;
  for (int i = 0; i < 100000; ++i) file += "\r\n";
  return folder.Write("far.dat", file + Unit("遠方", "6").Build());
}

void CheckEmptyLines(HostileInputTest& test, const test::DataSetFolder&) {
  EXPECT_EQ(test.Window().Catalog().units, (std::vector<UnitEntry>{{Cp932("遠方"), 100000}}));
  EXPECT_EQ(test.TextOf(1011), QStringLiteral("遠方"));
  EXPECT_EQ(test.TextOf(1022), QStringLiteral("6"));
}

std::string WithNul(const char* before, const char* after) {
  return Cp932(before) + std::string(1, '\0') + Cp932(after);
}

QString WriteNulBytes(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", GunFile());
  return folder.Write("nul-bytes.dat", UnitFile({UnitLine()
                                                     .Set(0, std::string("\0", 1))
                                                     .Set(1, WithNul("戦", "車"))
                                                     .Set(3, WithNul("地", "上"))
                                                     .Set(7, WithNul("1", "2"))
                                                     .Set(12, std::string(kMaru) + '\0')
                                                     .Set(13, std::string(kMaru))}));
}

void CheckNulBytes(HostileInputTest& test, const test::DataSetFolder&) {
  const QString name = QStringLiteral("戦") + QChar(0) + QStringLiteral("車");
  ASSERT_EQ(test.UnitList()->count(), 1);
  EXPECT_EQ(test.UnitList()->item(0)->text(), name);
  EXPECT_EQ(test.TextOf(1011), name);
  EXPECT_EQ(test.Window().Sheet().Text(1011), WithNul("戦", "車"));
  EXPECT_EQ(test.Combo(1018)->currentText(),
            QStringLiteral("地") + QChar(0) + QStringLiteral("上"));
  EXPECT_EQ(test.TextOf(1022), QStringLiteral("0"));
  EXPECT_EQ(test.TextOf(1240), QStringLiteral("1"));
  EXPECT_FALSE(test.Checked(1025));
  EXPECT_TRUE(test.Checked(1034));
}

QString WritePictureFolderAsFile(const test::DataSetFolder& folder) {
  folder.Write("warm.dat", GunFile());
  folder.Write("unit", "not a folder");
  folder.Write("bmp", "not a folder");
  return folder.Write("units.dat", UnitFile({Unit("絵無し", "2").Set(115, "102")}));
}

void CheckPictureFolderAsFile(HostileInputTest& test, const test::DataSetFolder&) {
  EXPECT_EQ(test.TextOf(1011), QStringLiteral("絵無し"));
  EXPECT_EQ(test.Window().UnitPictureFolder(), test.GoodFolder("unit"));
  EXPECT_EQ(test.Window().SystemPictureFolder(), test.GoodFolder("bmp"));
  EXPECT_FALSE(test.Window().Portrait().Loaded());
  EXPECT_FALSE(test.FrameCentreShowsPicture());
}

void CheckEarlierNameKept(HostileInputTest& test, const test::DataSetFolder&) {
  EXPECT_EQ(test.Window().LastFileName(), QStringLiteral("units.dat"));
}

QString TooLarge(const char* name, int capacity) {
  return QStringLiteral("ファイル「%1」は大きすぎるため読み込めません（上限 %2 バイト）。")
      .arg(QString::fromUtf8(name), QString::number(capacity));
}

// The superuser reads every file, and Windows knows no permission bits.
bool PermissionsBind() {
#ifdef _WIN32
  return false;
#else
  return ::geteuid() != 0;
#endif
}

const HostileCase kCases[] = {
    {.name = "FolderNamedLikeAUnitFile",
     .write = WriteFolderNamedLikeAFile,
     .check = CheckEarlierNameKept,
     .dialogEntersFolder = true},
    {.name = "UnitFileTurnedIntoAFolderOnceChosen",
     .write = WriteOneUnit,
     .message = kUnitOpenFailed,
     .whenChosen = TurnIntoAFolder},
    {.name = "UnitFileWithoutReadPermission",
     .write = WriteUnreadableUnitFile,
     .message = kUnitOpenFailed,
     .needsPermissions = true},
#ifndef _WIN32
    {.name = "UnitFileIsAPipe", .write = WritePipe, .message = kUnitOpenFailed},
    {.name = "UnitFileIsAnEndlessDevice", .write = WriteEndlessDevice, .message = kUnitOpenFailed},
#endif
    {.name = "WeaponFileWithoutReadPermission",
     .write = WriteUnreadableWeaponFile,
     .message = kWeaponOpenFailed,
     .needsPermissions = true},
    {.name = "WeaponFileIsAFolder", .write = WriteWeaponFolder, .message = kWeaponOpenFailed},
    {.name = "UnitFileDeletedOnceChosen",
     .write = WriteOneUnit,
     .message = kUnitOpenFailed,
     .whenChosen = Delete},
    {.name = "EmptyWeaponFile",
     .write = WriteEmptyWeaponFile,
     .loads = true,
     .check = CheckEmptyWeaponFile},
    {.name = "UnitFileOfExactlyItsCapacity",
     .write = UnitFileOfSize("full.dat", kUnitImageCapacity),
     .loads = true,
     .check = CheckFullUnitFile},
    {.name = "UnitFileOneByteOverItsCapacity",
     .write = UnitFileOfSize("big.dat", kUnitImageCapacity + 1),
     .message = TooLarge("big.dat", kUnitImageCapacity)},
    {.name = "WeaponFileOfExactlyItsCapacity",
     .write = WeaponFileOfSize(kWeaponImageCapacity),
     .loads = true,
     .check = CheckFullWeaponFile},
    {.name = "WeaponFileOneByteOverItsCapacity",
     .write = WeaponFileOfSize(kWeaponImageCapacity + 1),
     .message = TooLarge("warm.dat", kWeaponImageCapacity)},
    {.name = "BinaryNoise", .write = WriteNoise, .loads = true, .check = CheckNoise},
    {.name = "Utf8WithByteOrderMark",
     .write = WriteUtf8File,
     .loads = true,
     .check = CheckStartUpSheet},
    {.name = "Utf8NamesAfterAByteOrderMark",
     .write = WriteUtf8Names,
     .loads = true,
     .check = CheckUtf8Names},
    {.name = "OneMebibyteLineWithoutComma",
     .write = WriteOneLongLine,
     .loads = true,
     .check = CheckStartUpSheet},
    {.name = "HundredThousandEmptyLinesBeforeTheUnit",
     .write = WriteEmptyLines,
     .loads = true,
     .check = CheckEmptyLines},
    {.name = "NulBytesInFields", .write = WriteNulBytes, .loads = true, .check = CheckNulBytes},
    {.name = "PictureFoldersThatAreFiles",
     .write = WritePictureFolderAsFile,
     .loads = true,
     .check = CheckPictureFolderAsFile},
};

TEST_P(HostileInputTest, ThePlayerGetsTheRuledOutcome) {
  const HostileCase& row = GetParam();
  if (row.needsPermissions && !PermissionsBind()) {
    GTEST_SKIP() << "file permissions do not keep this user from reading";
  }
  ASSERT_NO_FATAL_FAILURE(OpenGoodDataSet());
  const Shown before = Now();

  const test::DataSetFolder hostile;
  const QString typed = row.write(hostile);
  const QString message =
      Open(typed, !row.message.isEmpty(), row.whenChosen, row.dialogEntersFolder);
  EXPECT_EQ(message, row.message);

  if (!row.loads) {
    ExpectEarlierDataSet(before);
    // The list still leads to the earlier file's units.
    ChooseNext();
    EXPECT_EQ(Text(1011), QStringLiteral("歩兵B"));
    EXPECT_EQ(Text(1022), QStringLiteral("5"));
    EXPECT_EQ(window_->CurrentIndex(), 1);
  }
  if (row.check) row.check(*this, hostile);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileInputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qb
