#include "app/windows/data_check/data_check_entry.h"

#include <optional>

#include "app/windows/data_check/data_check_window.h"

namespace qb {
namespace {

// A new window of the document on show's check, `checked` when made beforehand.
QWidget* MakeCheck(WindowHost& host, std::optional<DataCheckWindow::Checked> checked) {
  auto* check = checked ? new DataCheckWindow(&host.Owner(), host.Document(), std::move(*checked))
                        : new DataCheckWindow(&host.Owner(), host.Document());
  QObject::connect(check, &DataCheckWindow::UnitChosen, &host, &WindowHost::ChooseUnit);
  // A weapon line's finding makes it current in 武器一覧 when that is open, and opens it there
  // when the finding is opened.
  QObject::connect(check, &DataCheckWindow::WeaponLineChosen, &host,
                   [&host](std::int32_t lineNumber, bool open) {
                     host.JumpTo(WindowId::kWeaponList, WindowJump{-1, lineNumber}, open);
                   });
  return check;
}

}  // namespace

WindowEntry DataCheckEntry() {
  WindowEntry entry(WindowId::kDataCheck, "データチェック(&K)...", "データチェック",
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
  entry.tables = [](QWidget& window) {
    return std::vector<TableWindowParts*>{&static_cast<DataCheckWindow&>(window).Parts()};
  };
  entry.comesBack = true;
  entry.make = [](WindowHost& host) -> QWidget* { return MakeCheck(host, std::nullopt); };
  // The check and its findings' rows.
  entry.prepare = [](std::shared_ptr<const DataSetDocument> document) {
    auto checked = std::make_shared<DataCheckWindow::Checked>(DataCheckWindow::Check(*document));
    return [document, checked](WindowHost& host) -> QWidget* {
      if (host.Document() != document) return MakeCheck(host, std::nullopt);
      return MakeCheck(host, std::move(*checked));
    };
  };
  entry.show = [](WindowHost& host, QWidget& window) {
    static_cast<DataCheckWindow&>(window).ShowDocument(host.Document());
  };
  return entry;
}

}  // namespace qb
