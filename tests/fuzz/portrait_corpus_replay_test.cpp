// Every picture in the portrait fuzzer's corpus loads and draws without failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/portrait_fuzz_target.h"

namespace qb::fuzz {
namespace {

TEST(FuzzCorpus, EveryPictureReplaysCleanly) {
  int replayed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(QB_FUZZ_CORPUS) / "portrait", error)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PortraitTarget(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    ++replayed;
  }
  EXPECT_GT(replayed, 0) << "no corpus for the portrait target";
}

}  // namespace
}  // namespace qb::fuzz
