#include "app/windows/window_host.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <new>
#include <optional>

#include "app/document/data_set_reading.h"
#include "app/document/diff_sources.h"
#include "app/windows/comparison/comparison_entry.h"
#include "app/windows/data_check/data_check_entry.h"
#include "app/windows/differences/differences_entry.h"
#include "app/windows/parts/table_change_marks.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_marks_bar.h"
#include "app/windows/parts/table_window_parts.h"
#include "app/windows/parts/table_write.h"
#include "app/windows/unit_table/unit_table_entry.h"
#include "app/windows/weapon_list/weapon_list_entry.h"
#include "app/windows/weapon_list/weapon_list_model.h"
#include "app/windows/window_state_store.h"
#include "app/windows/windows_coming_back.h"
#include "core/export/data_set_diff.h"
#include "core/export/diff_marks.h"
#include "core/export/weapon_list.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"
#include "platform/file_open_dialog.h"
#include "platform/message_box.h"
#include "platform/state_folder.h"

namespace qb {
namespace {

constexpr const char* kChooseBeforeTitle = "変更前の兵器データファイルの選択";
constexpr const char* kShowWeaponItem = "武器一覧で表示(&W)";
// How far each window opens from the one before it, down and to the right of the main window.
constexpr int kCascadeStep = 28;
constexpr int kCascadeSteps = 8;
constexpr int kFrameRoom = 24;
constexpr int kTitleRoom = 56;

int IndexOf(WindowId id) { return static_cast<int>(id); }

// The filter field the player sees in `window` (in 差分, the one of the tab shown).
QLineEdit* ShownFilterEdit(QWidget& window) {
  for (TableFilterBar* bar : window.findChildren<TableFilterBar*>()) {
    if (bar->Edit()->isVisibleTo(&window)) return bar->Edit();
  }
  return nullptr;
}

}  // namespace

WindowHost::WindowHost(QWidget& owner)
    : QObject(&owner), owner_(owner), document_(std::make_shared<const DataSetDocument>()) {
  setObjectName(QStringLiteral("windowHost"));
  for (const WindowEntry& entry : Entries()) {
    auto* action = new QAction(QString::fromUtf8(entry.text), this);
    action->setObjectName(QString::fromUtf8(entry.caption));
    action->setShortcut(entry.shortcut);
    const WindowId id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { Open(id); });
    actions_[IndexOf(id)] = action;
  }
  reloadAction_ = new QAction(QStringLiteral("再読み込み(&R)"), this);
  reloadAction_->setShortcut(QKeySequence(Qt::Key_F5));
  connect(reloadAction_, &QAction::triggered, this, [this] { Reload(); });
  UpdateActions();
  states_ = std::make_unique<WindowStateStore>(UserStateFolder());
  states_->Load();
  if (!states_->LastWriteFolder().isEmpty()) SetLastTableWriteFolder(states_->LastWriteFolder());
}

WindowHost::~WindowHost() = default;

const std::vector<WindowEntry>& WindowHost::Entries() {
  static const std::vector<WindowEntry> entries = {
      UnitTableEntry(), WeaponListEntry(), ComparisonEntry(), DifferencesEntry(), DataCheckEntry()};
  return entries;
}

const WindowEntry& WindowHost::EntryOf(WindowId id) {
  for (const WindowEntry& entry : Entries()) {
    if (entry.id == id) return entry;
  }
  return Entries().front();
}

WindowHost* WindowHost::Of(const QWidget& owner) {
  return owner.findChild<WindowHost*>(QStringLiteral("windowHost"), Qt::FindDirectChildrenOnly);
}

void WindowHost::FillMenu(QMenu& menu) {
  for (const WindowEntry& entry : Entries()) menu.addAction(Action(entry.id));
  menu.addAction(reloadAction_);
  connect(&menu, &QMenu::aboutToShow, this, &WindowHost::UpdateActions);
}

std::vector<QAction*> WindowHost::MenuActions() const {
  std::vector<QAction*> all(actions_.begin(), actions_.end());
  all.push_back(reloadAction_);
  return all;
}

bool WindowHost::HasDataSet() const { return document_->HasFile(); }

void WindowHost::UpdateActions() {
  for (const WindowEntry& entry : Entries()) {
    Action(entry.id)->setEnabled(HasDataSet() && (!entry.enabled || entry.enabled(*this)));
  }
  reloadAction_->setEnabled(HasDataSet());
}

QWidget* WindowHost::Open(WindowId id) { return Open(id, true); }

QWidget* WindowHost::Open(WindowId id, bool activate) { return OpenBy(id, activate, nullptr); }

QWidget* WindowHost::OpenBy(WindowId id, bool activate,
                            const std::function<QWidget*(WindowHost&)>& make) {
  UpdateActions();
  if (!Action(id)->isEnabled()) return nullptr;
  const WindowEntry& entry = EntryOf(id);
  QWidget* window = Window(id);
  if (window != nullptr) {
    if (entry.reopen && !entry.reopen(*this, *window)) return nullptr;
  } else {
    window = make ? make(*this) : entry.make(*this);
    if (window == nullptr) return nullptr;
    Made(entry, *window);
  }
  window->show();
  if (activate) {
    window->raise();
    window->activateWindow();
  }
  UpdateActions();
  return window;
}

void WindowHost::Made(const WindowEntry& entry, QWidget& window) {
  windows_[IndexOf(entry.id)] = &window;
  AddSharedKeys(entry, window);
  ShowTitle(entry, window);
  Place(window);
  RestoreState(entry, window);
  window.installEventFilter(this);
  const WindowId id = entry.id;
  connect(&window, &QObject::destroyed, this, [this, id] {
    // The window is half gone: nothing may ask it anything any more.
    windows_[IndexOf(id)] = nullptr;
    // A set before a change is held for as long as a window uses it.
    if (EntryOf(id).usesBefore) {
      bool used = false;
      for (const WindowEntry& other : Entries())
        used = used || (other.usesBefore && Window(other.id) != nullptr);
      if (!used) ReleaseBefore();
    }
    UpdateActions();
  });
  emit WindowOpened(id, &window);
}

// Every window of the host answers the same keys: the items of 表示, F5, Ctrl+F (its filter
// field, the text selected) and Esc (closing it, as every owned window does).
void WindowHost::AddSharedKeys(const WindowEntry& entry, QWidget& window) {
  for (QAction* action : actions_) window.addAction(action);
  auto* reload = new QAction(&window);
  reload->setShortcut(QKeySequence(Qt::Key_F5));
  const auto reloadOf = entry.reload;
  connect(reload, &QAction::triggered, this, [this, reloadOf] {
    if (!HasDataSet()) return;
    if (reloadOf) {
      reloadOf(*this);
    } else {
      Reload();
    }
  });
  window.addAction(reload);
  auto* find = new QAction(&window);
  find->setShortcut(QKeySequence::Find);
  connect(find, &QAction::triggered, &window, [&window] {
    if (QLineEdit* edit = ShownFilterEdit(window)) {
      edit->setFocus(Qt::ShortcutFocusReason);
      edit->selectAll();
    }
  });
  window.addAction(find);
}

// Each window opens down and to the right of the one before, from the main window's corner, and
// whole inside the screen's free area.
void WindowHost::Place(QWidget& window) {
  const QScreen* screen =
      owner_.screen() != nullptr ? owner_.screen() : QApplication::primaryScreen();
  const int step = kCascadeStep * (1 + placed_++ % kCascadeSteps);
  QPoint at = owner_.geometry().topLeft() + QPoint(step, step);
  QSize size = window.size();
  if (screen != nullptr) {
    // Room for the frame and the title bar, which the window manager adds once it is shown.
    const QSize frame(kFrameRoom, kTitleRoom);
    const QRect free = screen->availableGeometry();
    size = size.boundedTo(free.size() - frame);
    at.setX(
        std::max(free.left(), std::min(at.x(), free.right() + 1 - size.width() - frame.width())));
    at.setY(
        std::max(free.top(), std::min(at.y(), free.bottom() + 1 - size.height() - frame.height())));
  }
  window.resize(size);
  window.move(at);
}

QString WindowHost::DataSetTitle() const {
  if (!HasDataSet()) return QString();
  return QString::fromStdString(NameInItsFolder(document_->UnitFileOnDisk()));
}

void WindowHost::ShowTitle(const WindowEntry& entry, QWidget& window) const {
  const QString caption = QString::fromUtf8(entry.caption);
  const QString name = entry.title ? entry.title(*this) : DataSetTitle();
  window.setWindowTitle(name.isEmpty() ? caption : caption + QStringLiteral(" — ") + name);
}

// The program ends: the windows that come back next time are noted with the unit file on show,
// then each window keeps its state as it closes.
void WindowHost::CloseAll() {
  QStringList open;
  for (const WindowEntry& entry : Entries()) {
    if (entry.comesBack && Window(entry.id) != nullptr)
      open.append(QString::fromUtf8(entry.caption));
  }
  // Those still coming back were open at the end too; none comes back after this.
  if (comingBack_) {
    for (const WindowId id : comingBack_->Pending()) {
      if (Window(id) == nullptr) open.append(QString::fromUtf8(EntryOf(id).caption));
    }
    comingBack_.reset();
  }
  states_->SetSession(HasDataSet() ? SessionKey() : QString(), open);
  // Each window keeps its state as it closes; the file is written once, after the last.
  closingAll_ = true;
  for (const QPointer<QWidget>& window : windows_) {
    if (window) window->close();
  }
  closingAll_ = false;
  states_->SetLastWriteFolder(LastTableWriteFolder());
  states_->Save();
}

bool WindowHost::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    for (const WindowEntry& entry : Entries()) {
      if (Window(entry.id) == watched) KeepState(entry.id, *Window(entry.id));
    }
  }
  return QObject::eventFilter(watched, event);
}

void WindowHost::KeepState(WindowId id, QWidget& window) {
  const WindowEntry& entry = EntryOf(id);
  QJsonObject state;
  state.insert(QStringLiteral("geometry"), QString::fromLatin1(window.saveGeometry().toBase64()));
  if (entry.tables) {
    QJsonArray tables;
    for (const TableWindowParts* table : entry.tables(window)) tables.append(table->State());
    state.insert(QStringLiteral("tables"), tables);
  }
  states_->SetWindowState(QString::fromUtf8(entry.caption), state);
  if (closingAll_) return;
  states_->SetLastWriteFolder(LastTableWriteFolder());
  states_->Save();
}

// A kept place and size win over the cascade; Qt keeps a window restored so inside a screen.
void WindowHost::RestoreState(const WindowEntry& entry, QWidget& window) {
  const QJsonObject state = states_->WindowState(QString::fromUtf8(entry.caption));
  if (state.isEmpty()) return;
  const QByteArray geometry =
      QByteArray::fromBase64(state.value(QStringLiteral("geometry")).toString().toLatin1());
  if (!geometry.isEmpty()) window.restoreGeometry(geometry);
  if (!entry.tables) return;
  const QJsonArray kept = state.value(QStringLiteral("tables")).toArray();
  const std::vector<TableWindowParts*> tables = entry.tables(window);
  for (std::size_t i = 0; i < tables.size() && i < static_cast<std::size_t>(kept.size()); ++i) {
    tables[i]->RestoreState(kept[static_cast<qsizetype>(i)].toObject());
  }
}

QString WindowHost::SessionKey() const { return FromPath(document_->UnitFileOnDisk()); }

void WindowHost::BringBackWindows() {
  if (broughtBack_ || !HasDataSet() || states_->SessionUnitFile() != SessionKey()) return;
  broughtBack_ = true;
  const QStringList windows = states_->SessionWindows();
  std::vector<WindowId> ids;
  for (const WindowEntry& entry : Entries()) {
    if (entry.comesBack && windows.contains(QString::fromUtf8(entry.caption)))
      ids.push_back(entry.id);
  }
  StartBringingBack(std::move(ids));
}

// The windows come back for the document on show in the menu's order, each once its work on
// another thread and that of every window before it are done (a new set on show starts them
// again for it, the threads of the last waited for).
void WindowHost::StartBringingBack(std::vector<WindowId> ids) {
  comingBack_.reset();
  if (ids.empty()) return;
  comingBack_ = std::make_unique<WindowsComingBack>(
      document_, std::move(ids),
      [this](WindowId id, const std::function<QWidget*(WindowHost&)>& make) {
        // One opened meanwhile from its item stays as it is.
        if (Window(id) != nullptr) return;
        // Shown behind the main window, which keeps the focus: no window is activated in turn.
        OpenBy(id, false, make);
        owner_.raise();
        owner_.activateWindow();
      });
}

bool WindowHost::BringingBack() const { return comingBack_ && !comingBack_->Done(); }

void WindowHost::ShowDocument(std::shared_ptr<const DataSetDocument> document,
                              std::int32_t currentUnit) {
  document_ = std::move(document);
  currentUnit_ = currentUnit;
  // The weapon list made for the document shown before lets it go, so that its images serve the
  // next read.
  weapons_.reset();
  weaponsOf_.reset();
  ShowInOpenWindows(true);
  // The windows still coming back come with the new document, as the open ones show it.
  if (comingBack_) StartBringingBack(comingBack_->Pending());
  BringBackWindows();
}

void WindowHost::ShowInOpenWindows(bool newDocument) {
  for (const WindowEntry& entry : Entries()) {
    QWidget* window = Window(entry.id);
    if (window == nullptr) continue;
    if (newDocument && entry.closesOnNewDocument) {
      window->close();
      continue;
    }
    entry.show(*this, *window);
    ShowTitle(entry, *window);
  }
  UpdateActions();
}

void WindowHost::FollowUnit(std::int32_t unit) {
  currentUnit_ = unit;
  for (const WindowEntry& entry : Entries()) {
    QWidget* window = Window(entry.id);
    if (window != nullptr && entry.follow) entry.follow(*window, unit);
  }
}

const std::shared_ptr<const WeaponList>& WindowHost::Weapons() {
  if (!weapons_ || weaponsOf_ != document_) {
    weaponsOf_ = document_;
    weapons_ = WeaponListOf(document_);
  }
  return weapons_;
}

void WindowHost::KeepWeapons(const std::shared_ptr<const DataSetDocument>& document,
                             std::shared_ptr<const WeaponList> weapons) {
  if (document != document_ || weapons == nullptr) return;
  weaponsOf_ = document_;
  weapons_ = std::move(weapons);
}

std::int32_t WindowHost::LineOfSlot(std::int32_t unit, int slot) {
  if (!document_->Data().UnitsLoaded()) return -1;
  return Weapons()->LineOfSlot(unit, slot);
}

void WindowHost::AddShowWeaponItem(QMenu& menu, std::int32_t unit, int slot) {
  const std::int32_t line = LineOfSlot(unit, slot);
  QAction* first = menu.actions().value(0);
  auto* item = new QAction(QString::fromUtf8(kShowWeaponItem), &menu);
  item->setEnabled(line >= 0);
  connect(item, &QAction::triggered, this, [this, line] {
    JumpTo(WindowId::kWeaponList, WindowJump{line, -1}, true);
  });
  menu.insertAction(first, item);
  if (first != nullptr) menu.insertSeparator(first);
}

bool WindowHost::ChooseBefore(QWidget* over) {
  const FileOpenRequest request{
      QString::fromUtf8(kChooseBeforeTitle), DataFileFilters(), QString::fromUtf8(kUnitFileName),
      !beforeFolder_.isEmpty() ? beforeFolder_ : (startFolder ? startFolder() : QString())};
  const std::optional<FileOpenChoice> choice = RunFileOpenDialog(over, request);
  if (!choice) return false;
  return ReadBefore(choice->path, over);
}

bool WindowHost::ReadBefore(const std::filesystem::path& unitFile, QWidget* over) {
  QString message;
  std::shared_ptr<const DataSetDocument> before = ReadDataSet(unitFile, message);
  if (!before) {
    ShowErrorBox(over, message);
    return false;
  }
  beforeFolder_ = FolderText(unitFile.parent_path());
  before_ = std::move(before);
  return true;
}

bool WindowHost::AskBefore(QWidget* over) { return beforeGiven_ || ChooseBefore(over); }

QWidget* WindowHost::CompareWith(const std::filesystem::path& unitFile) {
  if (!HasDataSet() || !ReadBefore(unitFile, &owner_)) return nullptr;
  beforeGiven_ = true;
  QWidget* window = Open(WindowId::kDifferences);
  beforeGiven_ = false;
  return window;
}

void WindowHost::ReleaseBefore() {
  before_.reset();
  diffBefore_.reset();
  diffAfter_.reset();
  diff_.reset();
  marks_.reset();
}

HeldDifferences WindowHost::Held() {
  HeldDifferences held;
  if (!before_) return held;
  held.diff = Differences();
  if (!held.diff) return HeldDifferences();
  // Where each change stands in the tables: made the first time a table asks, once for the
  // differences.
  if (!marks_) {
    try {
      marks_ = std::make_shared<const DiffMarks>(*held.diff);
    } catch (const std::bad_alloc&) {
      return HeldDifferences();
    }
  }
  held.marks = marks_;
  held.withWeaponValues = withWeaponValues_;
  return held;
}

QString WindowHost::BeforeTitle() const {
  if (!before_) return QString();
  return QString::fromStdString(NameInItsFolder(before_->UnitFileOnDisk()));
}

void WindowHost::SetWithWeaponValues(bool with) {
  if (with == withWeaponValues_) return;
  withWeaponValues_ = with;
  ShowHeldInOpenWindows();
}

bool WindowHost::CompareWithBefore(QWidget* over) {
  if (!HasDataSet() || !ChooseBefore(over)) return false;
  ShowHeldInOpenWindows();
  return true;
}

void WindowHost::StopComparing() {
  ReleaseBefore();
  // 差分 has nothing to show and closes; the tables let their marks go.
  ShowHeldInOpenWindows();
}

QWidget* WindowHost::ShowRemoved(DiffSubject subject) {
  if (!before_) return nullptr;
  beforeGiven_ = true;
  WindowJump jump;
  jump.removed = static_cast<std::int8_t>(subject);
  QWidget* window = JumpTo(WindowId::kDifferences, jump, true);
  beforeGiven_ = false;
  return window;
}

void WindowHost::ShowHeldInOpenWindows() {
  for (const WindowEntry& entry : Entries()) {
    QWidget* window = Window(entry.id);
    if (window != nullptr && entry.showMarks) entry.showMarks(*this, *window);
  }
}

void WindowHost::ConnectMarks(TableMarksBar& bar, DiffSubject subject, QWidget& window) {
  QWidget* over = &window;
  connect(&bar, &TableMarksBar::CompareRequested, this, [this, over] { CompareWithBefore(over); });
  connect(&bar, &TableMarksBar::StopRequested, this, &WindowHost::StopComparing);
  connect(&bar, &TableMarksBar::WeaponValuesChosen, this, &WindowHost::SetWithWeaponValues);
  connect(&bar, &TableMarksBar::RemovedRequested, this, [this, subject] { ShowRemoved(subject); });
}

void WindowHost::ShowMarksIn(TableMarksBar& bar) { bar.Show(Held(), BeforeTitle()); }

std::shared_ptr<const DataSetDiff> WindowHost::Differences() {
  if (!before_) return nullptr;
  if (!diff_ || diffBefore_ != before_ || diffAfter_ != document_) {
    std::optional<DataSetDiff> made = TryDiffDataSets(before_->Data(), document_->Data());
    if (!made) {
      // Too large to hold: said, and nothing shown as if it had no changes.
      ShowErrorBox(&owner_, QStringLiteral("メモリが足りないため、差分を作れませんでした。"));
      diff_.reset();
      marks_.reset();
      return nullptr;
    }
    diffBefore_ = before_;
    diffAfter_ = document_;
    diff_ = std::make_shared<const DataSetDiff>(std::move(*made));
    marks_.reset();
    ++differencesMade_;
  }
  return diff_;
}

void WindowHost::ChooseUnit(std::int32_t unit) { emit UnitChosen(unit); }

void WindowHost::Reload(bool withBefore) {
  bool beforeRead = false;
  if (withBefore && before_) {
    QWidget* over = Window(WindowId::kDifferences);
    beforeRead = ReadBefore(before_->UnitFile(), over != nullptr ? over : &owner_);
  }
  const std::shared_ptr<const DataSetDocument> shown = document_;
  // A new document comes back through ShowDocument, which shows it in every window.
  if (HasDataSet()) emit ReloadRequested();
  if (beforeRead && document_ == shown) ShowInOpenWindows(false);
}

QWidget* WindowHost::JumpTo(WindowId id, const WindowJump& jump, bool open) {
  QWidget* window = open ? Open(id) : Window(id);
  if (window == nullptr) return nullptr;
  const WindowEntry& entry = EntryOf(id);
  if (!entry.jump || !entry.jump(*this, *window, jump)) return nullptr;
  return window;
}

}  // namespace qb
