#include "core/sheet/presentation.h"

namespace qb {

void Presentation::Clear() {
  sheet.Clear();
  selections.clear();
  pictureNumber = 0;
}

int Presentation::SelectionOf(int controlId) const {
  // The last selection set on a control is the one it shows.
  for (auto it = selections.rbegin(); it != selections.rend(); ++it) {
    if (it->controlId == controlId) return it->index;
  }
  return -1;
}

}  // namespace qb
