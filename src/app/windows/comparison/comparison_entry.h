#pragma once

#include "app/windows/window_host.h"

namespace qb {

// The entry of 表示 > 比較.
WindowEntry ComparisonEntry();

}  // namespace qb
