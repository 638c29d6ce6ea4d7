#include "resources/templates.h"

namespace qb {

// Menu 128. Only Open does anything; the other commands are grayed for good.
const std::vector<MenuItemTemplate>& MainMenu() {
  static const std::vector<MenuItemTemplate> kMenu{
      {"ﾌｧｲﾙ(&F)", "開く(&O)...", 57601, true},
      {"ﾌｧｲﾙ(&F)", "名前を付けて保存(&S)...", 57603, false},
      {"ﾌｧｲﾙ(&F)", nullptr, 0, false},
      {"ﾌｧｲﾙ(&F)", "単体データの読み込み...", 32773, false},
      {"ﾌｧｲﾙ(&F)", "一括読み込み...", 32774, false},
      {"ﾌｧｲﾙ(&F)", "単体データの書き出し...", 32772, false},
      {"編集(&E)", "検索(&S)...", 32771, false},
  };
  return kMenu;
}

}  // namespace qb
