#include "app/windows/comparison/comparison_entry.h"

#include "app/windows/comparison/unit_comparison_window.h"

namespace qb {
namespace {

constexpr std::size_t kFewestCompared = 2;
constexpr std::size_t kMostCompared = 8;

bool CanCompare(const UnitChoice& choice) {
  return choice.model != nullptr && choice.units.size() >= kFewestCompared &&
         choice.units.size() <= kMostCompared;
}

UnitChoice ChoiceOf(const WindowHost& host) {
  return host.unitChoice ? host.unitChoice() : UnitChoice();
}

}  // namespace

WindowEntry ComparisonEntry() {
  WindowEntry entry(WindowId::kComparison, "比較(&C)...", "比較",
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  entry.enabled = [](const WindowHost& host) { return CanCompare(ChoiceOf(host)); };
  entry.make = [](WindowHost& host) -> QWidget* {
    const UnitChoice choice = ChoiceOf(host);
    if (!CanCompare(choice)) return nullptr;
    return new UnitComparisonWindow(&host.Owner(), *choice.model, choice.units);
  };
  entry.reopen = [](WindowHost& host, QWidget& window) {
    const UnitChoice choice = ChoiceOf(host);
    if (!CanCompare(choice)) return false;
    static_cast<UnitComparisonWindow&>(window).Show(*choice.model, choice.units);
    return true;
  };
  entry.show = [](WindowHost&, QWidget&) {};
  // The units compared are gone or changed.
  entry.closesOnNewDocument = true;
  return entry;
}

}  // namespace qb
