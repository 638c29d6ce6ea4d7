#include "app/windows/comparison/comparison_entry.h"

#include "app/windows/comparison/unit_comparison_window.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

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

// The unit picture folder found beside the data set on show; empty for none.
QString PictureFolderOf(const WindowHost& host) {
  const auto& document = host.Document();
  if (document == nullptr || !document->UnitPictureFolder()) return QString();
  return FolderText(*document->UnitPictureFolder());
}

}  // namespace

WindowEntry ComparisonEntry() {
  WindowEntry entry(WindowId::kComparison, "比較(&C)...", "比較",
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  entry.enabled = [](const WindowHost& host) { return CanCompare(ChoiceOf(host)); };
  entry.make = [](WindowHost& host) -> QWidget* {
    const UnitChoice choice = ChoiceOf(host);
    if (!CanCompare(choice)) return nullptr;
    return new UnitComparisonWindow(&host.Owner(), *choice.model, choice.units,
                                    PictureFolderOf(host));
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
