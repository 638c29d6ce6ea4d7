#include "app/windows/data_check/data_check_entry.h"

#include "app/windows/data_check/data_check_window.h"

namespace qb {

WindowEntry DataCheckEntry() {
  WindowEntry entry(WindowId::kDataCheck, "データチェック(&K)...", "データチェック",
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
  entry.tables = [](QWidget& window) {
    return std::vector<TableWindowParts*>{&static_cast<DataCheckWindow&>(window).Parts()};
  };
  entry.comesBack = true;
  entry.make = [](WindowHost& host) -> QWidget* {
    auto* check = new DataCheckWindow(&host.Owner(), host.Document());
    QObject::connect(check, &DataCheckWindow::UnitChosen, &host, &WindowHost::ChooseUnit);
    // A weapon line's finding makes it current in 武器一覧 when that is open, and opens it there
    // when the finding is opened.
    QObject::connect(check, &DataCheckWindow::WeaponLineChosen, &host,
                     [&host](std::int32_t lineNumber, bool open) {
                       host.JumpTo(WindowId::kWeaponList, WindowJump{-1, lineNumber}, open);
                     });
    return check;
  };
  entry.show = [](WindowHost& host, QWidget& window) {
    static_cast<DataCheckWindow&>(window).ShowDocument(host.Document());
  };
  return entry;
}

}  // namespace qb
