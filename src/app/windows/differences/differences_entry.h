#pragma once

#include "app/windows/window_host.h"

namespace qb {

// The entry of 表示 > 差分.
WindowEntry DifferencesEntry();

}  // namespace qb
