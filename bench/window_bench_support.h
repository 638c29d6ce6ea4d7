#pragma once

// What the benchmarks of windows share: one application for the process, its peak memory, and
// letting the windows handle what is queued.
#include <QApplication>
#include <QTemporaryDir>

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace qb::bench {

// Made on first use and never destroyed: windows still open at exit would outlive it.
// What the windows keep between runs goes to a folder of the run's own, so that no window of an
// earlier run comes back and no kept state changes what is measured.
inline QApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QTemporaryDir* state = new QTemporaryDir;
  static const bool stateSet = [] {
    qputenv("XDG_STATE_HOME", state->path().toUtf8());
    qputenv("LOCALAPPDATA", state->path().toUtf8());
    return true;
  }();
  (void)stateSet;
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The process's peak resident memory.
inline double PeakMegabytes() {
#if defined(__unix__)
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
#else
  return 0;
#endif
}

// Lets the windows handle everything queued, their repaints included.
inline void Settle() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace qb::bench
