// Every picture in the portrait fuzzer's corpus loads and draws without failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/portrait_fuzz_target.h"

namespace qb::fuzz {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Replay(const std::string& input) {
  PortraitTarget(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(FuzzCorpus, EveryPictureReplaysCleanly) {
  int replayed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(QB_FUZZ_CORPUS) / "portrait", error)) {
    Replay(ReadAll(entry.path()));
    ++replayed;
  }
  EXPECT_GT(replayed, 0) << "no corpus for the portrait target";
}

// An RLE8 picture of 200 x 120 whose colour table holds 41 colours while its pixels name up to
// 200. Drawing it once read past the table; whether that crashed depended on what lay beyond, so
// one replay seldom showed it.
TEST(FuzzCorpus, PictureWithAShortColourTableReplaysCleanlyAgainAndAgain) {
  const std::string input =
      ReadAll(std::filesystem::path(QB_FUZZ_CORPUS) / "portrait" / "short_colour_table.bmp");
  ASSERT_FALSE(input.empty());
  // Under the sanitizers the read past the table crashed from about the 80th replay on.
  for (int i = 0; i < 500; ++i) Replay(input);
}

}  // namespace
}  // namespace qb::fuzz
