/*
 * Looks for signs of a display in the environment, then in the arguments, without connecting to
 * one.
 */
#include <cstdlib>
#include <cstring>

#include "platform/display.h"

namespace qb {
namespace {

// A variable that is set but empty counts as unset.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

bool NoDisplayForTheWindow(int argc, char* argv[]) {
  if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) return false;
  for (int i = 1; i < argc; ++i) {
    // Comparing 10 characters matches the prefix alone, so "-platform=offscreen" counts.
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
        std::strncmp(argv[i], "-platform=", 10) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace qb
