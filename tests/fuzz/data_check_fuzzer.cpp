/*
 * Feeds each libFuzzer input to the data check target.
 */
#include "fuzz/core_fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  qb::fuzz::DataCheckTarget(data, size);
  return 0;
}
