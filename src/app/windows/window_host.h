#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace qb {

class DataSetDocument;
class DiffMarks;
class TableMarksBar;
class TableModel;
class TableWindowParts;
class WeaponList;
class WindowHost;
class WindowStateStore;
class WindowsComingBack;
struct DataSetDiff;
struct HeldDifferences;
enum class DiffSubject : std::uint8_t;

// The windows of 表示, in the menu's order.
enum class WindowId { kUnitTable, kWeaponList, kComparison, kDifferences, kDataCheck };
inline constexpr int kWindowCount = 5;

// Where a jump to a window goes: a weapon line of the weapon list, by its index in the list's
// lines or by its line in "warm.dat" (1 for the first); -1 for none.
// In 差分, `removed` chooses the removed units (DiffSubject::kUnit) or weapons (kWeapon).
struct WindowJump {
  std::int32_t weaponLine = -1;
  std::int32_t weaponFileLine = -1;
  std::int8_t removed = -1;
};

// The units chosen in the unit table for a comparison, with the values they are shown from.
struct UnitChoice {
  const TableModel* model = nullptr;
  std::vector<int> units;
};

// One window of 表示: its item, its key, when it can open, and how it is made and told of the
// data set on show. Each window's folder gives its own entry.
struct WindowEntry {
  WindowEntry(WindowId entryId, const char* itemText, const char* windowCaption, QKeySequence key)
      : id(entryId), text(itemText), caption(windowCaption), shortcut(std::move(key)) {}

  WindowId id = WindowId::kUnitTable;
  const char* text = "";     // the item, with its mnemonic ("ユニット一覧(&L)...")
  const char* caption = "";  // the window's title before the data set's name
  QKeySequence shortcut;
  // Beyond a data set on show, what the item needs (比較: two to eight units chosen); null for
  // nothing more.
  std::function<bool(const WindowHost&)> enabled;
  // Makes the window, for the host's document; null when the player declined (差分's dialog).
  std::function<QWidget*(WindowHost&)> make;
  // Asked when the item is chosen again while the window is open (比較 shows the new choice,
  // 差分 asks for the set before again); false when the player declined. Null: the window is
  // only raised.
  std::function<bool(WindowHost&, QWidget&)> reopen;
  // Gives an open window the document on show (and the set before a change) anew.
  std::function<void(WindowHost&, QWidget&)> show;
  // Gives an open window the set before a change and its differences anew (chosen, let go, or
  // 武器の値を含める ticked or cleared), the document on show staying.
  std::function<void(WindowHost&, QWidget&)> showMarks;
  // Whether the window uses the set before a change: the host holds it while one of these is
  // open (差分, and the tables that mark the changes).
  bool usesBefore = false;
  // The sheet shows unit-list entry `unit`.
  std::function<void(QWidget&, std::int32_t unit)> follow;
  // A jump from another window; false when there is nothing at that place.
  std::function<bool(WindowHost&, QWidget&, const WindowJump&)> jump;
  // F5 in this window; null: the data set on show is read again.
  std::function<void(WindowHost&)> reload;
  // The window's title beyond its caption; null: the data set on show, "フォルダ/ファイル".
  std::function<QString(const WindowHost&)> title;
  // Whether the window closes when another data set, or the same one read again, is on show
  // (比較: the units compared are gone or changed).
  bool closesOnNewDocument = false;
  // The window's tables, whose sorts, filters and columns are kept between closes and runs
  // with its place and size (null: only its place and size).
  std::function<std::vector<TableWindowParts*>(QWidget&)> tables;
  // Whether the window opens again the next time the unit file on show when the program ended
  // is opened (a window that needs a choice of its own does not).
  bool comesBack = false;
  // For a window that comes back: what takes long in making it, worked out on a thread of its
  // own from the document alone (which is only read there). It gives what makes the window from
  // that work on the main thread, instead of `make`. Null: the window is made by `make`.
  std::function<std::function<QWidget*(WindowHost&)>(std::shared_ptr<const DataSetDocument>)>
      prepare;
};

// The host of the windows of 表示: it builds the menu from the entries, opens a window or raises
// the one that is open, gives each the document on show and closes them with the main window,
// and holds what more than one window needs (the weapon list of the document on show, the set
// before a change and the differences of the two). A window reports what the player chose
// through the host; the main window connects the host's signals.
class WindowHost : public QObject {
  Q_OBJECT
 public:
  // The windows are top-level windows of `owner` (the main window).
  explicit WindowHost(QWidget& owner);
  ~WindowHost() override;

  // The entries in the menu's order.
  static const std::vector<WindowEntry>& Entries();
  static const WindowEntry& EntryOf(WindowId id);

  // 表示: an item per entry, then 再読み込み (F5).
  void FillMenu(QMenu& menu);
  QAction* Action(WindowId id) const { return actions_[static_cast<int>(id)]; }
  QAction* ReloadAction() const { return reloadAction_; }
  // Every action with a key of 表示, for a window to take.
  std::vector<QAction*> MenuActions() const;

  // Opens the window of `id`, or raises (and re-asks, see WindowEntry::reopen) the one open;
  // null when its item is gray or the player declined.
  QWidget* Open(WindowId id);
  // The same, with `activate` false shown without being raised or activated.
  QWidget* Open(WindowId id, bool activate);
  QWidget* Window(WindowId id) const { return windows_[static_cast<int>(id)]; }
  template <class W>
  W* WindowAs(WindowId id) const {
    return qobject_cast<W*>(Window(id));
  }
  void CloseAll();
  // Grays or enables the items by their entries.
  void UpdateActions();

  // The data set on show, and the unit the sheet shows: every open window is given it.
  void ShowDocument(std::shared_ptr<const DataSetDocument> document, std::int32_t currentUnit);
  void FollowUnit(std::int32_t unit);
  const std::shared_ptr<const DataSetDocument>& Document() const { return document_; }
  std::int32_t CurrentUnit() const { return currentUnit_; }
  bool HasDataSet() const;
  QWidget& Owner() const { return owner_; }
  // "フォルダ/ファイル" of the data set on show's unit file; empty without one.
  QString DataSetTitle() const;

  // The weapon list of the document on show, made the first time it is asked for.
  const std::shared_ptr<const WeaponList>& Weapons();
  // The weapon list of `document` made elsewhere, kept as Weapons() while `document` is on show.
  void KeepWeapons(const std::shared_ptr<const DataSetDocument>& document,
                   std::shared_ptr<const WeaponList> weapons);
  // The line of the weapon list slot `slot` (1 to 5) of unit `unit` finds; -1 for none.
  std::int32_t LineOfSlot(std::int32_t unit, int slot);
  // Puts 武器一覧で表示(W) for slot `slot` of `unit` at the top of `menu` (gray for an empty slot
  // or a weapon not found).
  void AddShowWeaponItem(QMenu& menu, std::int32_t unit, int slot);

  // The set before a change: chosen in the file-open dialog ("変更前の兵器データファイルの選択")
  // and read, or read from `unitFile`; a set that does not load gives File > Open's message over
  // `over` and changes nothing (false).
  bool ChooseBefore(QWidget* over);
  bool ReadBefore(const std::filesystem::path& unitFile, QWidget* over);
  // The set before for 差分: the one CompareWith gave, else the dialog's choice.
  bool AskBefore(QWidget* over);
  // Reads `unitFile` as the set before and opens 差分 with it (or shows it in the one open)
  // without the dialog; null when it does not load.
  QWidget* CompareWith(const std::filesystem::path& unitFile);
  const std::shared_ptr<const DataSetDocument>& Before() const { return before_; }
  void ReleaseBefore();
  // The differences from the set before to the set on show, made once for each pair.
  std::shared_ptr<const DataSetDiff> Differences();
  // How many times the differences were made in this run: once for each pair shown.
  int DifferencesMade() const { return differencesMade_; }
  // The differences with their marks and the tick 武器の値を含める, for a window to show; empty
  // without a set before (or when they could not be made).
  HeldDifferences Held();
  // "フォルダ/ファイル" of the set before; empty without one.
  QString BeforeTitle() const;
  // 武器の値を含める: one tick for 差分 and the tables; changing it shows it in each.
  bool WithWeaponValues() const { return withWeaponValues_; }
  void SetWithWeaponValues(bool with);
  // 変更前と比べる... of a table: the set before chosen in the dialog 差分 uses (no setting
  // written), then shown in every window that uses it; false when declined or not loaded.
  bool CompareWithBefore(QWidget* over);
  // 変更前との比較をやめる: the set before let go, 差分 closed, the marks gone from the tables.
  void StopComparing();
  // Opens 差分 on the held pair (asking nothing) with its removed units or weapons chosen.
  QWidget* ShowRemoved(DiffSubject subject);
  // Every open window that uses the set before is given it (and its differences) anew.
  void ShowHeldInOpenWindows();
  // A table's bar of marks, its requests taken by the host, `window` the table's window.
  void ConnectMarks(TableMarksBar& bar, DiffSubject subject, QWidget& window);
  // The held differences (or none) shown in a table's bar of marks.
  void ShowMarksIn(TableMarksBar& bar);

  // What the unit table has chosen for a comparison; set by the unit table while it is open.
  std::function<UnitChoice()> unitChoice;
  // Where the dialog for the set before starts before one was chosen: the main window's last
  // folder.
  std::function<QString()> startFolder;

  // A window's report: the player chose unit-list entry `unit`.
  void ChooseUnit(std::int32_t unit);
  // F5: the data set on show read again (through the main window); with `withBefore`, the set
  // before a change too. The windows are given the result once.
  void Reload(bool withBefore = false);
  // A jump to the window of `id`: opening it (`open`), or only when it is open. Null when it
  // stays closed or there is nothing at that place.
  QWidget* JumpTo(WindowId id, const WindowJump& jump, bool open);

  // The host of a main window.
  static WindowHost* Of(const QWidget& owner);

  // What the windows keep between closes and runs (the program's state folder).
  WindowStateStore& States() { return *states_; }
  // Whether windows of the last run are still to come back (their work runs on other threads).
  bool BringingBack() const;

 signals:
  void UnitChosen(std::int32_t unit);
  // The main window is to read the data set on show again; it gives the new document through
  // ShowDocument.
  void ReloadRequested();
  void WindowOpened(WindowId id, QWidget* window);

 protected:
  // A window closing keeps its state.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Made(const WindowEntry& entry, QWidget& window);
  void AddSharedKeys(const WindowEntry& entry, QWidget& window);
  void Place(QWidget& window);
  void ShowTitle(const WindowEntry& entry, QWidget& window) const;
  void ShowInOpenWindows(bool newDocument);
  // The state of the window of `id` into the store, and the store written (while CloseAll
  // closes them all, once after the last).
  void KeepState(WindowId id, QWidget& window);
  void RestoreState(const WindowEntry& entry, QWidget& window);
  // The windows open when the program last ended with this unit file, opened again once.
  void BringBackWindows();
  void StartBringingBack(std::vector<WindowId> ids);
  QWidget* OpenBy(WindowId id, bool activate, const std::function<QWidget*(WindowHost&)>& make);
  QString SessionKey() const;

  QWidget& owner_;
  std::array<QAction*, kWindowCount> actions_{};
  std::array<QPointer<QWidget>, kWindowCount> windows_{};
  QAction* reloadAction_ = nullptr;
  std::shared_ptr<const DataSetDocument> document_;
  std::int32_t currentUnit_ = 0;
  std::shared_ptr<const DataSetDocument> weaponsOf_;  // the document weapons_ is made from
  std::shared_ptr<const WeaponList> weapons_;
  std::shared_ptr<const DataSetDocument> before_;
  QString beforeFolder_;      // of the last set before chosen in this run
  bool beforeGiven_ = false;  // set while CompareWith opens 差分
  std::shared_ptr<const DataSetDocument> diffBefore_, diffAfter_;  // the pair diff_ is of
  std::shared_ptr<const DataSetDiff> diff_;
  std::shared_ptr<const DiffMarks> marks_;  // of diff_
  bool withWeaponValues_ = true;
  int differencesMade_ = 0;
  int placed_ = 0;  // windows placed so far, for the cascade
  std::unique_ptr<WindowStateStore> states_;
  bool broughtBack_ = false;
  bool closingAll_ = false;  // set while CloseAll closes the windows  // the windows of the last
                             // run came back in this one
  std::unique_ptr<WindowsComingBack> comingBack_;  // last: it goes first, its threads joined
};

}  // namespace qb
