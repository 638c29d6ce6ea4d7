#pragma once

#include "app/windows/window_host.h"

namespace qb {

// The entry of 表示 > ユニット一覧.
WindowEntry UnitTableEntry();

}  // namespace qb
