/*
 * Keeps the About box as one constant table, built on the first call and shared by reference
 * afterwards. The version is joined to its label at compile time, so QB_VERSION_TEXT has to be a
 * string literal.
 */
#include "core/resources/templates.h"

namespace qb {

// Template 100: the About box. The version line is shown without "&" processing.
const DialogTemplate& AboutTemplate() {
  static const DialogTemplate kTemplate{
      100,
      "Quillbrook のﾊﾞｰｼﾞｮﾝ情報",
      9,
      235,
      55,
      false,
      {
          {ControlKind::kIcon, kStaticId, "", 11, 17, 20, 20, kStyleNone, "Quillbrook アイコン"},
          {ControlKind::kLabel, kStaticId, "Quillbrook Version " QB_VERSION_TEXT, 40, 10, 119, 8,
           kAlignLeft | kNoPrefix, ""},
          {ControlKind::kLabel, kStaticId, kMakerNotice, 40, 25, 119, 8, kAlignLeft, ""},
          {ControlKind::kPushButton, 1, "OK", 178, 7, 50, 14, kTabStop | kDefaultButton, ""},
      }};
  return kTemplate;
}

}  // namespace qb
