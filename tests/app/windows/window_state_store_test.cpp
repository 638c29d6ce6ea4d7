/*
 * Checks that window state saved by one store object reaches a second one through their shared
 * folder, that a file which does not read blocks neither loading nor the next save, and that the
 * state folder's path ends as expected. Each store works in a temporary folder, removed with its
 * contents when its scope ends. Load comes before the values are read, and Save must succeed
 * before another store loads.
 */
#include "app/windows/window_state_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/state_folder.h"

namespace qb {
namespace {

TEST(WindowStateStore, KeepsWhatWasSavedForTheNextRun) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  {
    // This store is destroyed before the next one is made, so the values checked below cannot come
    // from a live object.
    WindowStateStore store(folder.path());
    store.Load();  // no file yet: empty
    EXPECT_TRUE(store.WindowState(QStringLiteral("ユニット一覧")).isEmpty());
    QJsonObject table;
    table.insert(QStringLiteral("filter"), QStringLiteral("戦車"));
    store.SetWindowState(QStringLiteral("ユニット一覧"), table);
    store.SetSession(QStringLiteral("/ゲーム/weapon.dat"),
                     {QStringLiteral("ユニット一覧"), QStringLiteral("武器一覧")});
    store.SetLastWriteFolder(QStringLiteral("/書き出し先"));
    ASSERT_TRUE(store.Save());
  }
  WindowStateStore next(folder.path());
  next.Load();
  EXPECT_EQ(next.WindowState(QStringLiteral("ユニット一覧")).value(QStringLiteral("filter")),
            QStringLiteral("戦車"));
  EXPECT_EQ(next.SessionUnitFile(), QStringLiteral("/ゲーム/weapon.dat"));
  EXPECT_EQ(next.SessionWindows(),
            (QStringList{QStringLiteral("ユニット一覧"), QStringLiteral("武器一覧")}));
  EXPECT_EQ(next.LastWriteFolder(), QStringLiteral("/書き出し先"));
}

// A file that does not read (cut short, another program's, another format) is set aside and
// forgotten: the store starts empty, and the next save writes a good file.
TEST(WindowStateStore, AFileThatDoesNotReadIsSetAsideAndForgotten) {
  // The array and the format 99 object are valid JSON, so a parser alone would accept them. The
  // last entry needs its length of 2: it starts with a NUL, where a plain string would end.
  const QByteArray unreadable[] = {"{\"format\": 1, \"windows\": {", "not json at all", "[1, 2, 3]",
                                   "{\"format\": 99}", QByteArray("\0\xff", 2)};
  for (const QByteArray& bytes : unreadable) {
    SCOPED_TRACE(bytes.toStdString());
    QTemporaryDir folder;
    WindowStateStore store(folder.path());
    QFile file(store.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes QFile's buffer; without it Load could find the file still empty.
    file.close();
    store.Load();
    EXPECT_TRUE(store.SessionWindows().isEmpty());
    EXPECT_FALSE(QFile::exists(store.FilePath()));
    QFile aside(store.FilePath() + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), bytes);
    store.SetSession(QStringLiteral("a"), {QStringLiteral("データチェック")});
    ASSERT_TRUE(store.Save());
    WindowStateStore again(folder.path());
    again.Load();
    EXPECT_EQ(again.SessionWindows(), QStringList{QStringLiteral("データチェック")});
  }
}

TEST(UserStateFolder, IsTheProgramsFolderInTheStateHome) {
  QTemporaryDir home;
  const QByteArray before = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", home.path().toUtf8());
  const QString folder = UserStateFolder();
  // qgetenv gives an empty array for an unset variable and an empty one alike, so both end up
  // unset.
  if (before.isEmpty()) {
    qunsetenv("XDG_STATE_HOME");
  } else {
    qputenv("XDG_STATE_HOME", before);
  }
  // On Windows the folder is below %LOCALAPPDATA% instead.
  EXPECT_TRUE(folder.endsWith(QStringLiteral("/Quillbrook"))) << folder.toStdString();
}

}  // namespace
}  // namespace qb
