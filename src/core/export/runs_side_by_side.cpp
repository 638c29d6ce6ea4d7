#include "core/export/runs_side_by_side.h"

#include <thread>
#include <vector>

namespace qb {

std::exception_ptr RunSideBySide(std::size_t count, const Run& run) noexcept {
  if (count == 0) return nullptr;
  // What each run threw, handed back to this thread; the room for every thread is made before
  // the first one starts, so that no allocation fails while threads are running.
  std::vector<std::exception_ptr> thrown;
  std::vector<std::thread> threads;
  try {
    thrown.resize(count);
    threads.reserve(count - 1);
  } catch (...) {
    return std::current_exception();
  }
  const auto runCaught = [&run, &thrown](std::size_t number) noexcept {
    try {
      run(number);
    } catch (...) {
      thrown[number] = std::current_exception();
    }
  };
  std::size_t next = 1;
  for (; next < count; ++next) {
    try {
      threads.emplace_back(runCaught, next);
    } catch (...) {
      break;  // no thread for this run and the ones after it: they run here
    }
  }
  runCaught(0);
  for (; next < count; ++next) runCaught(next);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : thrown) {
    if (failure) return failure;
  }
  return nullptr;
}

}  // namespace qb
