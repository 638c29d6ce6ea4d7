/*
 * Maps the columns of one split unit record onto the sheet's controls and gathers the result in a
 * single Presentation. Tables of column runs say which control shows which column, and
 * UnitPresenter applies them as numbers, check boxes or list selections. The ShowUnit overload
 * that takes a weapon image wraps it in a lookup and passes it to the other overload, which does
 * the work. The weapon slots write into the same Presentation before it is handed to the caller.
 */
#include "sheet/show_unit.h"

#include <array>
#include <cstdint>

#include "data/game_text.h"
#include "data/record_scanner.h"
#include "sheet/class_mask.h"
#include "sheet/weapon_slot.h"

namespace qb {
namespace {

// A run of consecutive unit columns shown in the listed controls.
template <std::size_t N>
struct ColumnRun {
  // Entry i of controls shows column firstColumn + i: in kSearchNumbers, control 1172 shows column
  // 22 and control 1210 column 23. Listing fewer than N controls still compiles and leaves id 0 in
  // the rest.
  int firstColumn;
  std::array<int, N> controls;
};

constexpr ColumnRun<10> kAbilityFlags = {
    12, {1025, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042}};
constexpr ColumnRun<5> kSearchNumbers = {22, {1172, 1210, 1211, 1212, 1213}};
constexpr ColumnRun<6> kEvasionNumbers = {41, {1031, 1060, 1061, 1062, 1063, 1064}};
constexpr ColumnRun<9> kSupplyFlags = {47, {1033, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080}};
constexpr ColumnRun<3> kTitlelessLeft = {56, {1081, 1082, 1083}};
// For each of "P1" to "P4", nine columns: weapon rows 1 to 5, then "移動", "高速", "ECCM", "燃料".
// clang-format off
constexpr ColumnRun<36> kPBlock = {79, {
    1171, 1178, 1179, 1180, 1181, 1194, 1195, 1196, 1197,  // P1
    1175, 1182, 1185, 1188, 1191, 1198, 1201, 1204, 1207,  // P2
    1176, 1183, 1186, 1189, 1192, 1199, 1202, 1205, 1208,  // P3
    1177, 1184, 1187, 1190, 1193, 1200, 1203, 1206, 1209,  // P4
}};
// clang-format on
constexpr ColumnRun<5> kTitlelessRight = {115, {1173, 1214, 1215, 1216, 1174}};
constexpr ColumnRun<4> kTopLists = {3, {1018, 1019, 1020, 1021}};
constexpr ColumnRun<2> kExtraLists = {39, {1030, 1059}};
constexpr int kFirstClassColumn = 33;
constexpr int kPictureColumn = 115;

std::int32_t Number(const UnitRecord& record, int column) {
  return RecordScanner::ParseNumber(record.fields[column]);
}

// The window's arithmetic is 32-bit and wraps; done unsigned so that it is defined.
std::int32_t Wrapped(std::uint32_t value) { return static_cast<std::int32_t>(value); }
// A product beyond 32 bits wraps: 300,000,000 gives -1,294,967,296.
std::int32_t TimesTen(std::int32_t value) {
  return Wrapped(static_cast<std::uint32_t>(value) * 10u);
}
std::int32_t PlusOne(std::int32_t value) { return Wrapped(static_cast<std::uint32_t>(value) + 1u); }

// Collects one presentation. It keeps references to the record and the catalog, so both must
// outlive it. Select only appends, so running the same lists twice would add second entries for
// them.
class UnitPresenter {
 public:
  UnitPresenter(const UnitRecord& record, const UnitCatalog& catalog)
      : record_(record), catalog_(catalog) {}

  template <std::size_t N>
  void Numbers(const ColumnRun<N>& run) {
    for (std::size_t i = 0; i < N; ++i) {
      out_.sheet.SetInt(run.controls[i], Number(record_, run.firstColumn + static_cast<int>(i)));
    }
  }
  template <std::size_t N>
  void Flags(const ColumnRun<N>& run) {
    for (std::size_t i = 0; i < N; ++i) {
      out_.sheet.SetCheck(run.controls[i],
                          IsTrueMarker(record_.fields[run.firstColumn + static_cast<int>(i)]));
    }
  }
  template <std::size_t N>
  void Selections(const ColumnRun<N>& run) {
    for (std::size_t i = 0; i < N; ++i) {
      const int id = run.controls[i];
      const ValueList* list = catalog_.ForControl(id);
      const std::string& text = record_.fields[run.firstColumn + static_cast<int>(i)];
      // A control without a list in the catalog still gets an entry, with -1 for no selection.
      Select(id, list != nullptr ? list->FindExact(text) : -1);
    }
  }
  void Classes() {
    for (std::size_t i = 0; i < std::size(kClassLists); ++i) {
      // These columns must already hold class names, as SplitUnitLine leaves them, not the raw
      // masks.
      Select(kClassLists[i], ClassIndex(record_.fields[kFirstClassColumn + static_cast<int>(i)]));
    }
  }
  void Select(int id, int index) { out_.selections.push_back({id, index}); }

  const UnitRecord& record_;
  const UnitCatalog& catalog_;
  Presentation out_;
};

}  // namespace

Presentation ShowUnit(const UnitRecord& record, const UnitCatalog& catalog, ImageView weaponImage) {
  return ShowUnit(record, catalog, WeaponScan(weaponImage));
}

Presentation ShowUnit(const UnitRecord& record, const UnitCatalog& catalog,
                      const WeaponLookup& weapons) {
  WeaponRecord working;  // lives for this presentation, shared by the five slots
  UnitPresenter show(record, catalog);
  UnitSheet& sheet = show.out_.sheet;

  // A parsed 0 is shown as 1.
  sheet.SetInt(1240, PlusOne(Number(record, 0)));
  sheet.SetText(1011, record.fields[1]);
  show.Selections(kTopLists);
  sheet.SetInt(1022, Number(record, 7));
  sheet.SetInt(1023, Number(record, 8));
  sheet.SetInt(1012, TimesTen(Number(record, 9)));
  show.Flags(kAbilityFlags);
  show.Numbers(kSearchNumbers);
  sheet.SetInt(1027, TimesTen(Number(record, 32)));
  show.Classes();
  show.Selections(kExtraLists);
  show.Numbers(kEvasionNumbers);
  show.Flags(kSupplyFlags);
  show.Numbers(kTitlelessLeft);
  // Slots 1 to 5 take columns 59 to 78, four each: the gap between kTitlelessLeft, which ends at
  // 58, and kPBlock, which starts at 79.
  for (int slot = 1; slot <= 5; ++slot) {
    ShowWeaponSlot(slot, record, catalog, weapons, working, show.out_);
  }
  show.Numbers(kPBlock);
  show.Numbers(kTitlelessRight);
  // Column 115 is used twice: kTitlelessRight also shows it, in control 1173.
  show.out_.pictureNumber = Number(record, kPictureColumn);
  // out_ is a member, so without the move it would be copied.
  return std::move(show.out_);
}

Presentation EmptyPresentation() {
  Presentation empty;
  // The same -1 that Selections uses when a control has no list.
  for (int id : {1018, 1019, 1020, 1021}) empty.selections.push_back({id, -1});
  for (int id : kClassLists) empty.selections.push_back({id, -1});
  for (int id : {1030, 1059}) empty.selections.push_back({id, -1});
  for (int id : kWeaponTypeLists) empty.selections.push_back({id, -1});
  return empty;
}

}  // namespace qb
