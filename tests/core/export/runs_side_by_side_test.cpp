#include "core/export/runs_side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qb {
namespace {

// The message of what came back, or "nothing".
std::string Thrown(const std::exception_ptr& failure) {
  if (!failure) return "nothing";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Every run runs once and has ended when the call returns, whichever of them throw; what comes
// back is what the first run by number threw. The other runs wait until run 0 is under way, and
// a run that does not throw takes a while longer, so that a throw on the calling thread meets
// threads still running and a throw on a thread meets the calling thread still running.
TEST(RunSideBySide, EveryRunEndsAndTheFirstThrowComesBack) {
  constexpr std::size_t kRuns = 6;
  const struct {
    std::vector<std::size_t> throwing;
    const char* expected;
  } cases[] = {
      {{}, "nothing"},
      {{0}, "run 0"},
      {{3}, "run 3"},
      {{5, 2}, "run 2"},
      {{0, 1, 2, 3, 4, 5}, "run 0"},
  };
  for (const auto& [throwing, expected] : cases) {
    std::vector<std::atomic<int>> ran(kRuns);
    std::atomic<bool> started{false};
    const std::exception_ptr failure = RunSideBySide(kRuns, [&](std::size_t run) {
      if (run == 0) started = true;
      while (!started) std::this_thread::yield();
      ++ran[run];
      for (const std::size_t number : throwing) {
        if (number == run) throw std::runtime_error("run " + std::to_string(run));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_EQ(Thrown(failure), expected);
    for (std::size_t run = 0; run < kRuns; ++run) {
      EXPECT_EQ(ran[run], 1) << "run " << run << ", " << expected;
    }
  }
  EXPECT_EQ(Thrown(RunSideBySide(0, [](std::size_t) { throw std::runtime_error("none"); })),
            "nothing");
}

}  // namespace
}  // namespace qb
