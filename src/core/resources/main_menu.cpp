#include "core/resources/templates.h"

namespace qb {

// Menu 128. Only Open does anything; the other commands are grayed for good.
const std::vector<MenuItemTemplate>& MainMenu() {
  static const std::vector<MenuItemTemplate> kMenu{
      {"ﾌｧｲﾙ(&F)", "開く(&O)...", kFileOpenCommand, true},
      {"ﾌｧｲﾙ(&F)", "名前を付けて保存(&S)...", kFileSaveAsCommand, false},
      {"ﾌｧｲﾙ(&F)", nullptr, 0, false},
      {"ﾌｧｲﾙ(&F)", "単体データの読み込み...", kImportUnitCommand, false},
      {"ﾌｧｲﾙ(&F)", "一括読み込み...", kImportAllCommand, false},
      {"ﾌｧｲﾙ(&F)", "単体データの書き出し...", kExportUnitCommand, false},
      {"編集(&E)", "検索(&S)...", kSearchCommand, false},
  };
  return kMenu;
}

}  // namespace qb
