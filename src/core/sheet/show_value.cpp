/*
 * Turns one layout control and the column it names into an entry of a presentation: a text, a
 * number, a tick, a list selection or the picture number. ShowValue picks the column and branches
 * on the control's kind, with NumberBy doing the arithmetic and SelectionBy finding list
 * positions; ShowNothing writes the blank counterpart through the same branches. Selections are
 * appended, not replaced, so the order of calls becomes the order of the list.
 */
#include "core/sheet/show_value.h"

#include <cstdint>

#include "core/data/game_text.h"
#include "core/data/record_scanner.h"
#include "core/sheet/class_mask.h"

namespace qb {
namespace {

// The window's arithmetic is 32-bit and wraps; done unsigned so that it is defined.
std::int32_t Wrapped(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// A parsed 7 gives 8 under kPlusOne and 70 under kTimesTen; 2147483647 plus one wraps to
// -2147483648.
std::int32_t NumberBy(ValueRule rule, std::string_view text) {
  const auto value = static_cast<std::uint32_t>(RecordScanner::ParseNumber(text));
  switch (rule) {
    case ValueRule::kPlusOne:
      return Wrapped(value + 1u);
    case ValueRule::kTimesTen:
      return Wrapped(value * 10u);
    default:
      return Wrapped(value);
  }
}

int SelectionBy(const SheetControl& control, std::string_view text, const UnitCatalog& catalog) {
  // Class lists must be answered first: CatalogListOf returns nullptr for them, which would end as
  // -1, no selection.
  if (control.rule == ValueRule::kClassName) return ClassIndex(text);
  const ValueList* list = CatalogListOf(control, catalog);
  return list != nullptr ? list->FindIgnoringAsciiCase(text) : -1;
}

}  // namespace

const ValueList* CatalogListOf(const SheetControl& control, const UnitCatalog& catalog) {
  if (control.kind != SheetControlKind::kList || control.rule != ValueRule::kListEntry) {
    return nullptr;
  }
  return control.source == ValueSource::kUnit ? catalog.UnitColumnList(control.column)
                                              : catalog.WeaponColumnList(control.column);
}

std::string JoinedKeys(std::string_view key1, std::string_view key2) {
  std::string joined;
  joined.reserve(key1.size() + 3 + key2.size());
  joined.append(key1).append(" : ").append(key2);
  return joined;
}

void ShowValue(const SheetControl& control, std::span<const std::string_view> columns,
               const UnitCatalog& catalog, Presentation& out) {
  const auto column = static_cast<std::size_t>(control.column);
  // A negative column turns into a huge index in the cast, so this one test covers both ends.
  // Nothing is written then, not even a list selection.
  if (column >= columns.size()) return;
  const std::string_view text = columns[column];
  switch (control.kind) {
    case SheetControlKind::kText:
      // Keys in the last column have no neighbour to join, so that column is shown alone.
      if (control.rule == ValueRule::kKeys && column + 1 < columns.size()) {
        out.sheet.SetText(control.id, JoinedKeys(text, columns[column + 1]));
      } else {
        out.sheet.SetText(control.id, text);
      }
      return;
    case SheetControlKind::kInteger:
      out.sheet.SetInt(control.id, NumberBy(control.rule, text));
      return;
    case SheetControlKind::kCheck:
      out.sheet.SetCheck(control.id, IsTrueMarker(text));
      return;
    case SheetControlKind::kList:
      out.selections.push_back({control.id, SelectionBy(control, text, catalog)});
      return;
    case SheetControlKind::kNone:
      out.pictureNumber = NumberBy(control.rule, text);
      return;
  }
}

void ShowNothing(const SheetControl& control, Presentation& out) {
  switch (control.kind) {
    case SheetControlKind::kText:
      out.sheet.SetText(control.id, std::string());
      return;
    case SheetControlKind::kInteger:
      out.sheet.SetInt(control.id, 0);
      return;
    case SheetControlKind::kCheck:
      out.sheet.SetCheck(control.id, false);
      return;
    case SheetControlKind::kList:
      // Still appended, so a blank list keeps its place in the selection order.
      out.selections.push_back({control.id, -1});
      return;
    case SheetControlKind::kNone:
      out.pictureNumber = 0;
      return;
  }
}

}  // namespace qb
