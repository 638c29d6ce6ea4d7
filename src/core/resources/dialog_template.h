#pragma once

#include <vector>

// Dialog templates as data: every control with its kind, id, text and rectangle in dialog units.
// Texts are UTF-8. This header is plain C++ so that the templates can be checked without a
// window.
namespace qb {

enum class ControlKind {
  kEdit,      // bordered, scrolls horizontally
  kListBox,   // unit list
  kComboBox,  // drop-down list without edit part; cy is the opened height
  kCheckBox,  // automatic check box
  kPushButton,
  kGroupBox,
  kLabel,         // static text
  kIcon,          // static icon 128
  kPictureFrame,  // sunken black frame that a picture is drawn into
};

// Style bits that matter for how a control looks and behaves.
enum ControlStyle : unsigned {
  kStyleNone = 0,
  kAlignLeft = 1u << 0,
  kAlignCenter = 1u << 1,
  kAlignRight = 1u << 2,
  kVCenter = 1u << 3,
  kReadOnly = 1u << 4,
  kDisabled = 1u << 5,
  kDefaultButton = 1u << 6,
  kNoPrefix = 1u << 7,  // "&" is shown as it stands
  kTabStop = 1u << 8,
};

inline constexpr int kStaticId = -1;

struct ControlTemplate {
  ControlKind kind;
  int id;                      // kStaticId for labels and group boxes
  const char* text;            // shown text, or "" (UTF-8)
  int x, y, cx, cy;            // dialog units
  unsigned style;              // ControlStyle bits
  const char* accessibleName;  // what a screen reader says for it (UTF-8); "" to use `text`
};

struct DialogTemplate {
  int id;
  const char* caption;
  int pointSize;  // font size; the family is the game's Japanese Gothic with fallbacks
  int cx, cy;     // client size in dialog units
  bool hasMenu;   // menu 128
  std::vector<ControlTemplate> controls;  // creation order, which is also the tab order
};

struct MenuItemTemplate {
  const char* popup;  // the popup the item belongs to
  const char* text;   // nullptr for a separator
  int command;
  bool enabled;
};

}  // namespace qb
