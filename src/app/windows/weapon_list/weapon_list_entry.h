#pragma once

#include "app/windows/window_host.h"

namespace qb {

// The entry of 表示 > 武器一覧.
WindowEntry WeaponListEntry();

}  // namespace qb
