#pragma once

#include "core/export/unit_table_format.h"

namespace qb {

// The conversion of the game's texts (code page 932) to UTF-8 that every written table and every
// table window uses, as the sheet shows them.
TextDecoder ExportDecoder();

}  // namespace qb
