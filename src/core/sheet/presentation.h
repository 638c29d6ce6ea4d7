#pragma once

#include <cstdint>
#include <vector>

#include "core/sheet/unit_sheet.h"

namespace qb {

// A list selection set directly on a drop-down control: an entry index, or -1 for none.
struct ListSelection {
  int controlId = 0;
  int index = -1;
  bool operator==(const ListSelection&) const = default;
};

// What showing one unit puts on the window: the sheet fields (pushed in one step), the list
// selections in the order they are set, and the picture number to load.
struct Presentation {
  UnitSheet sheet;
  std::vector<ListSelection> selections;
  std::int32_t pictureNumber = 0;

  // What a new presentation holds (the start-up sheet, no selections, picture 0), keeping the
  // buffers.
  void Clear();

  // The selection set on `controlId`, or -1 when the presentation set none there.
  int SelectionOf(int controlId) const;
};

}  // namespace qb
