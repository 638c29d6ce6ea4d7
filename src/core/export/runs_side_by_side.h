#pragma once

#include <cstddef>
#include <exception>
#include <functional>

namespace qb {

// One run of work, given its number.
using Run = std::function<void(std::size_t run)>;

// Runs `run` for 0 … count - 1 side by side: run 0 on the calling thread, every other run on a
// thread of its own; a run whose thread the system does not start runs on the calling thread,
// after run 0. Returns once every run has ended and every thread has been joined: null when every
// run went through, else what the first run (by number) that threw threw. Never throws itself,
// so that no exception escapes a thread or leaves one joinable; the runs must share nothing they
// change.
std::exception_ptr RunSideBySide(std::size_t count, const Run& run) noexcept;

}  // namespace qb
