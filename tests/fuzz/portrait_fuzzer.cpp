/*
 * Starts one Qt application before the first input, then hands each input to PortraitTarget.
 */
#include <QGuiApplication>

#include "fuzz/portrait_fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Qt picks its platform plugin while the application is constructed, so this comes first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  qb::fuzz::PortraitTarget(data, size);
  return 0;
}
