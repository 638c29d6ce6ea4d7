#pragma once

#include "app/windows/window_host.h"

namespace qb {

// The entry of 表示 > データチェック.
WindowEntry DataCheckEntry();

}  // namespace qb
