// Every input in the fuzzers' corpus (the seeds and every input that ever made a target fail)
// replays through the same targets in the ordinary test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/core_fuzz_targets.h"

#ifndef QB_FUZZ_CORPUS
#error "QB_FUZZ_CORPUS must name the corpus folder"
#endif

namespace qb::fuzz {
namespace {

std::vector<std::string> Inputs(const char* target) {
  std::vector<std::string> inputs;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(QB_FUZZ_CORPUS) / target;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::ifstream in(entry.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

struct Target {
  const char* name;
  void (*run)(const std::uint8_t*, std::size_t);
};

TEST(FuzzCorpus, EveryInputReplaysCleanly) {
  const Target targets[] = {{"unit_image", UnitImageTarget},
                            {"weapon_image", WeaponImageTarget},
                            {"parse_number", ParseNumberTarget},
                            {"data_set_diff", DataSetDiffTarget},
                            {"data_check", DataCheckTarget}};
  for (const Target& target : targets) {
    const auto inputs = Inputs(target.name);
    EXPECT_FALSE(inputs.empty()) << "no corpus for " << target.name;
    for (const std::string& input : inputs) {
      target.run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
  }
}

}  // namespace
}  // namespace qb::fuzz
