#include "core/sheet/sheet_layout.h"

#include <array>
#include <cstddef>

namespace qb {
namespace {

// The first control of each weapon row in kSheetLayout; each row has the same width: its label,
// ten numbers, two 補給・装填 boxes, the type list and seven flags.
constexpr std::size_t kFirstWeaponControl = 18;
constexpr std::size_t kWeaponRowWidth = 21;

constexpr bool RowsAreWhole() {
  for (std::size_t i = 0; i < std::size(kSheetLayout); ++i) {
    const std::size_t from = kFirstWeaponControl;
    const std::size_t to = from + kWeaponRowWidth * kWeaponRowCount;
    const int row = i >= from && i < to ? static_cast<int>((i - from) / kWeaponRowWidth) + 1 : 0;
    if (kSheetLayout[i].weaponRow != row) return false;
    if (kSheetLayout[i].weaponRow != 0 && kSheetLayout[i].group.empty()) return false;
  }
  return true;
}
static_assert(RowsAreWhole(), "each weapon row is one run of kWeaponRowWidth controls");

// The position of each control in kSheetLayout, by id; made by the compiler.
class ControlIndex {
 public:
  constexpr ControlIndex() {
    at_.fill(-1);
    for (std::size_t i = 0; i < std::size(kSheetLayout); ++i) {
      if (kSheetLayout[i].id > 0)
        at_[static_cast<std::size_t>(kSheetLayout[i].id)] = static_cast<int>(i);
    }
  }
  constexpr const SheetControl* Of(int id) const {
    if (id <= 0 || id > kMaxControlId || at_[static_cast<std::size_t>(id)] < 0) return nullptr;
    return &kSheetLayout[static_cast<std::size_t>(at_[static_cast<std::size_t>(id)])];
  }

 private:
  std::array<int, kMaxControlId + 1> at_{};
};

constinit const ControlIndex kControlIndex;

}  // namespace

std::span<const SheetControl> SheetLayout() { return kSheetLayout; }

std::span<const SheetControl> WeaponRowLayout(int row) {
  if (row < 1 || row > kWeaponRowCount) return {};
  return kSheetLayout.subspan(
      kFirstWeaponControl + kWeaponRowWidth * static_cast<std::size_t>(row - 1), kWeaponRowWidth);
}

const SheetControl* SheetControlOf(int id) { return kControlIndex.Of(id); }

}  // namespace qb
