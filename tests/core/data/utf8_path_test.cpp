#include "core/data/utf8_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/core/fixtures.h"

namespace qb {
namespace {

// A Japanese folder name and a unit file name, as UTF-8 bytes: リアルタイム and 兵器.dat.
constexpr const char* kFolder =
    "\xE3\x83\xAA\xE3\x82\xA2\xE3\x83\xAB\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\xA0";
constexpr const char* kFile = "\xE5\x85\xB5\xE5\x99\xA8.dat";

TEST(Utf8Path, JapaneseNamesSurviveBothWays) {
  const std::filesystem::path path = PathFromUtf8(std::string(kFolder) + "/" + kFile);
  EXPECT_EQ(Utf8FromPath(path.filename()), kFile);
  EXPECT_EQ(Utf8FromPath(path.parent_path()), kFolder);
  EXPECT_EQ(Utf8FromPath(PathFromUtf8("")), "");
}

TEST(Utf8Path, OpensAFileByItsJapaneseName) {
  const test::TempDir dir;
  const std::filesystem::path written = dir.Write(kFile, "abc");
  // The path as a UTF-8 text, the way the window and the export hand it on.
  std::FILE* file = OpenForBinaryReading(PathFromUtf8(Utf8FromPath(written)));
  ASSERT_NE(file, nullptr);
  char bytes[4] = {};
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 3u);
  EXPECT_EQ(std::string(bytes), "abc");
  std::fclose(file);

  EXPECT_EQ(OpenForBinaryReading(dir.Path() / PathFromUtf8("missing.dat")), nullptr);
}

}  // namespace
}  // namespace qb
