/*
 * Drives file drops onto the viewer window by sending it Qt drag events, then checks what it shows
 * and remembers. Small helpers write a data set to a folder, wrap paths or text as drag data, and
 * deliver an enter followed by a drop, reporting whether each was accepted. The tests cover what
 * opens (one file, a folder, the first of several) and what is refused. Results are read back from
 * the widgets and the window's last folder and file name, so a drop counts as opened only when its
 * units are on show.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <memory>

#include "app/main_window/unit_viewer_dialog.h"
#include "core/resources/templates.h"
#include "platform/codec.h"
#include "platform/system_commands.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

using test::Cp932;
using test::UnitLine;
using test::WeaponLine;

constexpr int kNameBox = 1011;

// The weapon file goes beside the unit file, and the path given back is the unit file's, the one a
// test drops or opens.
QString DataSet(const test::DataSetFolder& folder, const char* unitName) {
  folder.Write("warm.dat", WeaponLine({"gun", "a"}));
  return folder.Write("units.dat", UnitLine().Set(1, Cp932(unitName)).Build());
}

// An empty `paths` gives drag data with an empty URL list, which the refusal test uses.
std::unique_ptr<QMimeData> Files(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
  data->setUrls(urls);
  return data;
}

std::unique_ptr<QMimeData> PlainText(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

struct DropSeen {
  bool enterAccepted = false;
  bool dropAccepted = false;
};

// A drag that enters `target` and is let go there, as the window system delivers it.
DropSeen Drop(QWidget* target, const QMimeData& data) {
  DropSeen seen;
  const QPoint at = target->rect().center();
  // The event keeps only a pointer to `data`, so the caller's object must outlive this call.
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  seen.enterAccepted = enter.isAccepted();
  // Sent whether or not the enter was accepted, so the two flags are recorded separately.
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  seen.dropAccepted = drop.isAccepted();
  // Runs whatever the drop left queued before the caller looks at the window.
  test::ProcessEvents();
  return seen;
}

class DropTest : public test::ViewerWindowTest {
 protected:
  QListWidget* UnitList() const { return window_->ItemAs<QListWidget>(kUnitList); }
  QStringList UnitNames() const {
    QStringList names;
    for (int i = 0; i < UnitList()->count(); ++i) names.append(UnitList()->item(i)->text());
    return names;
  }
  test::DataSetFolder first_;
  test::DataSetFolder second_;
};

// Wherever the file lands, the window opens it as File > Open would: the text boxes do not take
// the path as text.
TEST_F(DropTest, OneDroppedFileOpensWhereverItLands) {
  const QString unitFile = DataSet(first_, "戦車A");
  const int targets[] = {kNameBox, kUnitList, kPictureFrame};
  for (const int id : targets) {
    SCOPED_TRACE(id);
    // A fresh window for each place.
    window_ = std::make_unique<UnitViewerDialog>();
    window_->ShowModeless();
    test::ProcessEvents();
    QWidget* target = window_->Item(id);
    ASSERT_NE(target, nullptr);
    const auto data = Files({unitFile});
    const DropSeen seen = Drop(target, *data);
    EXPECT_TRUE(seen.enterAccepted);
    EXPECT_TRUE(seen.dropAccepted);
    EXPECT_EQ(UnitNames(), QStringList{QStringLiteral("戦車A")});
    EXPECT_EQ(Text(kNameBox), QStringLiteral("戦車A"));
    EXPECT_EQ(window_->LastFolder(), first_.Folder());
    EXPECT_EQ(window_->LastFileName(), QStringLiteral("units.dat"));
  }
}

// A dropped folder opens the unit file inside it, found ignoring letter case.
TEST_F(DropTest, ADroppedFolderOpensTheUnitFileInsideIt) {
  first_.Write("warm.dat", WeaponLine({"gun", "a"}));
  first_.Write("Weapon.DAT", UnitLine().Set(1, Cp932("戦車A")).Build());
  // A second unit file with another unit name: picking the wrong file would show in the list.
  first_.Write("other.dat", UnitLine().Set(1, Cp932("歩兵B")).Build());
  const QString folder = first_.Folder();
  // The folder is given with and without its last character, the trailing separator. Both
  // spellings must leave the same last folder, separator included.
  for (const QString& dropped : {folder, folder.chopped(1)}) {
    SCOPED_TRACE(dropped.toStdString());
    window_ = std::make_unique<UnitViewerDialog>();
    window_->ShowModeless();
    test::ProcessEvents();
    const auto data = Files({dropped});
    EXPECT_TRUE(Drop(window_->Item(kNameBox), *data).dropAccepted);
    EXPECT_EQ(UnitNames(), QStringList{QStringLiteral("戦車A")});
    EXPECT_EQ(window_->LastFolder(), folder);
    EXPECT_EQ(window_->LastFileName(), QStringLiteral("Weapon.DAT"));
  }
}

TEST_F(DropTest, OfSeveralFilesTheFirstOpens) {
  // The files lie in different folders, so the unit list and the last folder both tell which one
  // opened.
  const QString firstFile = DataSet(first_, "戦車A");
  const QString secondFile = DataSet(second_, "歩兵B");
  const auto data = Files({firstFile, secondFile});
  const DropSeen seen = Drop(window_->Item(kNameBox), *data);
  EXPECT_TRUE(seen.dropAccepted);
  EXPECT_EQ(UnitNames(), QStringList{QStringLiteral("戦車A")});
  EXPECT_EQ(window_->LastFolder(), first_.Folder());
}

TEST_F(DropTest, ADropWithoutALocalFileIsRefusedAndChangesNothing) {
  const QString unitFile = DataSet(first_, "戦車A");
  window_->OpenDataSet(ToPath(unitFile));
  ASSERT_EQ(UnitNames(), QStringList{QStringLiteral("戦車A")});
  // A real, complete data set, so a refusal comes from the form of the drag data and not from a
  // missing file.
  const QString otherFile = DataSet(second_, "歩兵B");

  // The path as mere text, then a URL list with nothing in it.
  const std::unique_ptr<QMimeData> drops[] = {
      PlainText(otherFile),
      Files({}),
  };
  for (const auto& data : drops) {
    for (const int id : {kNameBox, kUnitList}) {
      const DropSeen seen = Drop(window_->Item(id), *data);
      EXPECT_FALSE(seen.enterAccepted);
      EXPECT_FALSE(seen.dropAccepted);
    }
  }
  auto remote = std::make_unique<QMimeData>();
  remote->setUrls({QUrl(QStringLiteral("https://example.invalid/weapon.dat"))});
  EXPECT_FALSE(Drop(window_->Item(kNameBox), *remote).dropAccepted);

  // After five drops (two kinds of data on two widgets, then the remote URL) the first data set is
  // still on show.
  EXPECT_EQ(UnitNames(), QStringList{QStringLiteral("戦車A")});
  EXPECT_EQ(Text(kNameBox), QStringLiteral("戦車A"));
  EXPECT_EQ(window_->LastFolder(), first_.Folder());
}

// While another dialog is open over the window, the window takes no drop.
TEST_F(DropTest, NothingIsDroppedWhileTheAboutBoxIsOpen) {
  const QString unitFile = DataSet(first_, "戦車A");
  // Starts as true so that the checks for false fail if the answerer never runs.
  DropSeen seen{true, true};
  QString title;
  {
    test::ModalAnswerer answers;
    answers.Answer([](QWidget*) { return true; },
                   [&](QWidget* modal) {
                     const auto data = Files({unitFile});
                     // Dropped from inside the answerer, while the modal box is still open;
                     // closing it comes last.
                     seen = Drop(window_->Item(kNameBox), *data);
                     title = modal->windowTitle();
                     modal->close();
                   });
    window_->SendSysCommand(kAboutCommand);
  }
  EXPECT_EQ(title, QStringLiteral("Quillbrook のﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_FALSE(seen.enterAccepted);
  EXPECT_FALSE(seen.dropAccepted);
  // An opening that was merely put off until the box closed would happen here and fill the list.
  test::ProcessEvents();
  EXPECT_EQ(UnitList()->count(), 0);
}

}  // namespace
}  // namespace qb
