#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

enum class FieldKind { kText, kInteger, kCheck };

// One bound field of the unit sheet, named by its control.
struct SheetField {
  int id = 0;
  FieldKind kind = FieldKind::kInteger;
  bool hasRange = false;
  std::int32_t min = 0;
  std::int32_t max = 0;
};

// The 180 fields (6 texts, 120 integers of which 108 with a range, 54 check boxes) in the order
// the sheet is exchanged with its controls; a pull checks each range right after its field.
const std::vector<SheetField>& SheetFields();

// The list controls the exchange binds before the fields, in binding order (17 drop-down lists,
// then unit list 1008).
const std::vector<int>& BoundLists();

// The form model: one value per field, keyed by control id. Texts are code page 932 bytes.
class UnitSheet {
 public:
  UnitSheet();  // texts empty, integers and check boxes 0
  // Back to what a new sheet holds, keeping the buffers.
  void Clear();

  static bool HasField(int id);
  static const SheetField* Field(int id);  // nullptr for an id that is no field

  const std::string& Text(int id) const;
  void SetText(int id, std::string_view value);
  std::int32_t Int(int id) const;
  void SetInt(int id, std::int32_t value);
  bool Check(int id) const;
  void SetCheck(int id, bool value);

  bool operator==(const UnitSheet&) const = default;

 private:
  std::vector<std::string> texts_;
  std::vector<std::int32_t> numbers_;  // integers and check boxes
};

}  // namespace qb
