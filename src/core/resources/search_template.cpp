#include "core/resources/templates.h"

namespace qb {

// Template 131: the weapon search dialog, one text field and OK / Cancel.
const DialogTemplate& SearchTemplate() {
  static const DialogTemplate kTemplate{
      131,
      "兵器の検索",
      9,
      187,
      45,
      false,
      {
          {ControlKind::kEdit, 1245, "", 5, 5, 175, 15, kTabStop | kAlignLeft, "検索する兵器名"},
          {ControlKind::kPushButton, 1, "OK", 75, 25, 50, 14, kTabStop | kDefaultButton, ""},
          {ControlKind::kPushButton, 2, "ｷｬﾝｾﾙ", 130, 25, 50, 14, kTabStop, ""},
      }};
  return kTemplate;
}

}  // namespace qb
