#include "app/windows/differences/differences_entry.h"

#include <QCheckBox>
#include <memory>

#include "app/document/diff_sources.h"
#include "app/windows/differences/data_set_diff_window.h"
#include "core/export/data_set_diff.h"
#include "core/sheet/data_set_document.h"

namespace qb {
namespace {

DataSetDiffWindow& DiffOf(QWidget& window) { return static_cast<DataSetDiffWindow&>(window); }

// A pair whose differences could not be made (the host has said so) closes the window.
void ShowPair(WindowHost& host, QWidget& window) {
  std::shared_ptr<const DataSetDiff> differences = host.Differences();
  if (!differences) {
    window.close();
    return;
  }
  DiffOf(window).ShowDocuments(host.Before(), host.Document(), std::move(differences));
}

// The pair shown again where it is another; the one tick followed.
void ShowHeld(WindowHost& host, QWidget& window) {
  DataSetDiffWindow& diff = DiffOf(window);
  diff.SetWithWeaponValues(host.WithWeaponValues());
  const std::shared_ptr<const DataSetDiff> differences = host.Differences();
  if (!differences || diff.BeforeDocument() != host.Before() || &diff.Diff() != differences.get())
    ShowPair(host, window);
}

}  // namespace

// The set before a change is chosen in the file-open dialog and held by the host for as long as
// the window is open; nothing of it is stored in the settings. File > Open (or a drop) while the
// window is open compares the newly opened set with the same set before; F5 in the window reads
// both again.
WindowEntry DifferencesEntry() {
  WindowEntry entry(WindowId::kDifferences, "差分(&D)...", "差分",
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  entry.tables = [](QWidget& window) {
    return std::vector<TableWindowParts*>{&DiffOf(window).PartsOf(DiffSubject::kUnit),
                                          &DiffOf(window).PartsOf(DiffSubject::kWeapon)};
  };
  entry.make = [](WindowHost& host) -> QWidget* {
    // A set before a table compares with is shown without asking.
    if (!host.Before() && !host.AskBefore(&host.Owner())) return nullptr;
    std::shared_ptr<const DataSetDiff> differences = host.Differences();
    if (!differences) return nullptr;
    auto* diff = new DataSetDiffWindow(&host.Owner(), host.Before(), host.Document(),
                                       std::move(differences));
    diff->SetWithWeaponValues(host.WithWeaponValues());
    // Choosing a unit's row chooses it on the sheet, and so in the unit table.
    QObject::connect(diff, &DataSetDiffWindow::UnitChosen, &host, &WindowHost::ChooseUnit);
    // 武器の値を含める is one tick for 差分 and the tables.
    QObject::connect(diff->WeaponValuesBox(), &QCheckBox::toggled, &host,
                     &WindowHost::SetWithWeaponValues);
    // The tables open mark the changes from the set chosen here.
    host.ShowHeldInOpenWindows();
    return diff;
  };
  entry.reopen = [](WindowHost& host, QWidget& window) {
    if (!host.AskBefore(&window)) return false;
    host.ShowHeldInOpenWindows();
    return true;
  };
  entry.show = ShowPair;
  entry.showMarks = ShowHeld;
  entry.usesBefore = true;
  // From a table: the removed units or weapons.
  entry.jump = [](WindowHost&, QWidget& window, const WindowJump& jump) {
    if (jump.removed < 0) return false;
    return DiffOf(window).ShowRemoved(static_cast<DiffSubject>(jump.removed));
  };
  entry.reload = [](WindowHost& host) { host.Reload(true); };
  entry.title = [](const WindowHost& host) {
    if (!host.Before()) return host.DataSetTitle();
    return QString::fromStdString(NameInItsFolder(host.Before()->UnitFileOnDisk())) +
           QStringLiteral(" → ") + host.DataSetTitle();
  };
  return entry;
}

}  // namespace qb
