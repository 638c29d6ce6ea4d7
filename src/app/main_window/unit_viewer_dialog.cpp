#include "app/main_window/unit_viewer_dialog.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include "app/document/load_failure_message.h"
#include "app/main_window/about_dialog.h"
#include "app/main_window/app_icon.h"
#include "app/main_window/unit_search_dialog.h"
#include "app/main_window/viewer_settings.h"
#include "app/main_window/weapon_slot_menu.h"
#include "app/windows/window_host.h"
#include "core/data/data_set_files.h"
#include "core/resources/templates.h"
#include "core/sheet/class_mask.h"
#include "core/sheet/presentation.h"
#include "core/sheet/show_value.h"
#include "platform/codec.h"
#include "platform/data_exchange.h"
#include "platform/file_open_dialog.h"
#include "platform/message_box.h"
#include "platform/picture_frame.h"
#include "platform/system_commands.h"

namespace qb {
namespace {

constexpr const char* kOpenTitle = "兵器データファイルの選択";

}  // namespace

UnitViewerDialog::UnitViewerDialog(QWidget* parent)
    : Dialog(UnitSheetTemplate(), parent, DialogFrame::kApplicationWindow),
      document_(std::make_shared<const DataSetDocument>()) {
  SetMenu(MainMenu());
  if (QAction* open = MenuAction(kFileOpenCommand)) open->setShortcut(QKeySequence::Open);
  ConnectWindowHost();
  AddHelpMenu();
  if (auto* frame = ItemAs<PictureFrame>(kPictureFrame)) {
    // Every paint of the frame draws the held picture again; the file is read only on load.
    frame->SetPaintHandler([this](QPainter& painter, const QRect& client) {
      if (portraitShown_) {
        portrait_.DrawPortrait(painter, client);
      } else {
        painter.fillRect(client, Qt::black);
      }
    });
  }
  unitList_.OnSelectionChanged([this] { OnUnitListSelectionChanged(); });
  // A file dropped anywhere on the window opens: the controls that take drops of their own (the
  // text boxes) hand theirs to the window.
  setAcceptDrops(true);
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->acceptDrops()) child->installEventFilter(this);
  }
}

UnitViewerDialog::~UnitViewerDialog() = default;

// ヘルプ, after 表示: the About box, as the system menu's item opens it (a window manager may keep
// Alt+Space, and so the system menu, for itself).
void UnitViewerDialog::AddHelpMenu() {
  QMenu* help = MenuBar() != nullptr ? MenuBar()->addMenu(QStringLiteral("ヘルプ(&H)"))
                                     : new QMenu(QStringLiteral("ヘルプ(&H)"), this);
  help->setObjectName(QStringLiteral("helpMenu"));
  help->addAction(QString::fromUtf8(kAboutMenuText), this, [this] { OnSysCommand(kAboutCommand); });
}

// 表示, after menu 128's popups, and the windows it opens: they are given the document on show
// and the unit the sheet shows, and the unit chosen in one of them is chosen on the sheet.
void UnitViewerDialog::ConnectWindowHost() {
  auto* host = new WindowHost(*this);
  QMenu* view = MenuBar() != nullptr ? MenuBar()->addMenu(QStringLiteral("表示(&V)"))
                                     : new QMenu(QStringLiteral("表示(&V)"), this);
  view->setObjectName(QStringLiteral("viewMenu"));
  host->FillMenu(*view);
  // The menu's keys work on the main window (its menu bar holds them) and on every window of the
  // host.
  for (QAction* action : host->MenuActions()) addAction(action);
  host->startFolder = [this] { return LastFolder(); };
  host->ShowDocument(document_, currentIndex_);
  connect(this, &UnitViewerDialog::CatalogBuilt, host,
          [this, host] { host->ShowDocument(document_, currentIndex_); });
  connect(this, &UnitViewerDialog::UnitShown, host, &WindowHost::FollowUnit);
  connect(host, &WindowHost::UnitChosen, this, &UnitViewerDialog::SelectUnit);
  connect(host, &WindowHost::ReloadRequested, this, &UnitViewerDialog::Reload);
  // The windows go with the main window, also when it only hides.
  connect(this, &QDialog::finished, host, &WindowHost::CloseAll);
  new WeaponSlotMenu(*this, *host);
}

bool UnitViewerDialog::OnInitDialog() {
  // 1. The first exchange binds the lists and shows the empty sheet.
  Dialog::OnInitDialog();
  // 2. The About item of the system menu.
  AppendSystemMenuItem(kAboutCommand, QString::fromUtf8(kAboutMenuText));
  // 3. Icon 128, big and small.
  setWindowIcon(ApplicationIcon());
  // 4. The folder settings.
  const ViewerSettings settings = ViewerSettings::Read(settings_);
  systemPictureFolder_ = settings.systemBitmapDir;
  unitPictureFolder_ = settings.unitBitmapDir;
  lastFolder_ = settings.lastDir;
  // 5.
  lastFileName_ = QString::fromLatin1(kFirstFileName);
  // 6. The two images: those of the document of no data set, made with the window. Every load
  //    reads into the images of a new document.
  // 7. Fresh images are not loaded, and no picture is.
  currentIndex_ = 0;
  portraitShown_ = false;
  // 8. The class lists always hold the nine class names.
  for (const SheetControl& control : SheetLayout()) {
    if (control.rule != ValueRule::kClassName) continue;
    ComboBox& list = List(control.id);
    list.Reset();
    for (const std::string_view name : ClassNames()) list.AddString(name);
  }
  // 9. The focus goes to the first tab stop, the unit list.
  return true;
}

void UnitViewerDialog::DoDataExchange(DataExchange& exchange) {
  Dialog::DoDataExchange(exchange);
  for (const int id : BoundLists()) {
    if (id == kUnitList) {
      exchange.Control(id, unitList_);
    } else {
      exchange.Control(id, List(id));
    }
  }
  for (const SheetField& field : SheetFields()) {
    switch (field.kind) {
      case FieldKind::kText: {
        std::string value = sheet_.Text(field.id);
        exchange.Text(field.id, value);
        if (exchange.Saving()) sheet_.SetText(field.id, std::move(value));
        break;
      }
      case FieldKind::kInteger: {
        std::int32_t value = sheet_.Int(field.id);
        if (field.hasRange) {
          exchange.IntRange(field.id, value, field.min, field.max);
        } else {
          exchange.Int(field.id, value);
        }
        if (exchange.Saving()) sheet_.SetInt(field.id, value);
        break;
      }
      case FieldKind::kCheck: {
        int value = sheet_.Check(field.id) ? 1 : 0;
        exchange.Check(field.id, value);
        if (exchange.Saving()) sheet_.SetCheck(field.id, value != 0);
        break;
      }
    }
  }
}

void UnitViewerDialog::OnSysCommand(int command) {
  if ((command & kSysCommandMask) == kAboutCommand) {
    AboutDialog about(this);
    about.DoModal();
    return;
  }
  Dialog::OnSysCommand(command);
}

bool UnitViewerDialog::OnCommand(int command) {
  switch (command) {
    case kFileOpenCommand:
      OnFileOpen();
      return true;
    case kSearchCommand: {
      // The search was never finished: its dialog is built and discarded unshown.
      const UnitSearchDialog search;
      return true;
    }
    case kFileSaveAsCommand:
    case kExportUnitCommand:
    case kImportUnitCommand:
    case kApplyButton:
    case kChangeButton:
    case kMissileButton:
      return true;  // inert
    default:
      return false;
  }
}

void UnitViewerDialog::OnFileOpen() {
  // 1. The dialog; when it is cancelled nothing changes.
  const FileOpenRequest request{QString::fromUtf8(kOpenTitle), DataFileFilters(), lastFileName_,
                                lastFolder_};
  const std::optional<FileOpenChoice> choice = RunFileOpenDialog(this, request);
  if (choice) OpenUnitFile(choice->path);
}

void UnitViewerDialog::OpenDataSet(const std::filesystem::path& path) {
  // A folder (named on the command line, or dropped) opens the unit file inside it.
  OpenUnitFile(UnitFileOf(path));
}

void UnitViewerDialog::OpenUnitFile(const std::filesystem::path& unitFile) {
  if (!LoadDataSet(unitFile)) return;
  BuildCatalog();
  SelectUnit(0);
}

bool UnitViewerDialog::LoadDataSet(const std::filesystem::path& unitFile) {
  // 2.-5. The chosen file's name and folder, the folder stored at once.
  RememberFile(unitFile);
  // 6.-9. Both files, read into a new document; the one on show stays when either fails.
  LoadOutcome outcome = LoadOutcome::kOk;
  std::shared_ptr<const DataSetDocument> document = DataSetDocument::Read(unitFile, outcome);
  if (!document) {
    ReportLoadFailure(outcome, lastFileName_);
    return false;
  }
  // 10.-11. The picture folders found beside them.
  TakeDocument(std::move(document));
  return true;
}

void UnitViewerDialog::RememberFile(const std::filesystem::path& unitFile) {
  lastFileName_ = FromPath(unitFile.filename());
  lastFolder_ = FolderText(unitFile.parent_path());
  ViewerSettings::Write(settings_, ViewerSettings::Key::kLastDir, lastFolder_);
}

void UnitViewerDialog::TakeDocument(std::shared_ptr<const DataSetDocument> document) {
  // A picture folder keeps the name it has on disk ("UNIT" for "unit"), so that the pictures in
  // it are found on a file system that tells letter case apart.
  if (const auto& found = document->SystemPictureFolder()) {
    systemPictureFolder_ = FolderText(*found);
    ViewerSettings::Write(settings_, ViewerSettings::Key::kSystemBitmapDir, systemPictureFolder_);
  }
  if (const auto& found = document->UnitPictureFolder()) {
    unitPictureFolder_ = FolderText(*found);
    ViewerSettings::Write(settings_, ViewerSettings::Key::kUnitBitmapDir, unitPictureFolder_);
  }
  document_ = std::move(document);
}

void UnitViewerDialog::ShowDocument(std::shared_ptr<const DataSetDocument> document,
                                    std::int32_t index) {
  TakeDocument(std::move(document));
  BuildCatalog();
  const auto units = static_cast<std::int32_t>(Catalog().units.size());
  SelectUnit(index >= 0 && index < units ? index : 0);
}

void UnitViewerDialog::ReportLoadFailure(LoadOutcome outcome, const QString& fileName) {
  const QString message = LoadFailureMessage(outcome, fileName);
  if (!message.isEmpty()) ShowErrorBox(this, message);
}

bool UnitViewerDialog::BuildCatalog() {
  if (!document_->Data().UnitsLoaded()) return false;
  MirrorCatalog();
  emit CatalogBuilt();
  return true;
}

void UnitViewerDialog::MirrorCatalog() {
  const UnitCatalog& catalog = Catalog();
  unitList_.Reset();
  std::vector<std::pair<std::string, std::int32_t>> entries;
  entries.reserve(catalog.units.size());
  for (const UnitEntry& unit : catalog.units) entries.emplace_back(unit.name, unit.tag);
  unitList_.AddEntries(entries);
  // The value lists, emptied and filled in layout order.
  for (const SheetControl& control : SheetLayout()) {
    const ValueList* values = CatalogListOf(control, catalog);
    if (values == nullptr) continue;
    ComboBox& list = List(control.id);
    list.Reset();
    list.AddStrings(values->Entries());
  }
}

bool UnitViewerDialog::SelectUnit(std::int32_t index) {
  const DataSet& dataSet = document_->Data();
  if (!dataSet.UnitsLoaded()) return false;
  currentIndex_ = index;
  // Each weapon slot walks the weapon image from its first byte.
  Presentation shown;
  if (!dataSet.Show(index, WeaponScan(dataSet.WeaponView()), shown)) {
    // An index without an entry (an empty list) shows the empty sheet, never a stale unit.
    ApplyPresentation(shown, false);
    unitList_.SetCurSel(-1);
    emit UnitShown(index);
    return true;
  }
  ApplyPresentation(shown, true);
  if (unitList_.GetCurSel() != currentIndex_) unitList_.SetCurSel(currentIndex_);
  emit UnitShown(currentIndex_);
  return true;
}

void UnitViewerDialog::ApplyPresentation(const Presentation& presentation, bool showPortrait) {
  sheet_ = presentation.sheet;
  for (const ListSelection& selection : presentation.selections) {
    List(selection.controlId).SetCurSel(selection.index);
  }
  portraitShown_ = showPortrait;
  if (showPortrait) portrait_.LoadPortrait(unitPictureFolder_, presentation.pictureNumber);
  DrawPortrait();
  UpdateData(false);
}

void UnitViewerDialog::DrawPortrait() {
  if (QWidget* frame = Item(kPictureFrame)) frame->update();
}

void UnitViewerDialog::OnUnitListSelectionChanged() {
  if (!document_->Data().UnitsLoaded()) return;
  const int selected = unitList_.GetCurSel();
  if (selected >= 0) SelectUnit(selected);
}

QString UnitViewerDialog::DroppedFile(const QMimeData* data) const {
  // While the file dialog, a message box or the About box is open, the window takes no drop.
  const QWidget* modal = QApplication::activeModalWidget();
  if (data == nullptr || (modal != nullptr && modal != this)) return QString();
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return QString();
}

// Entering the window is the first move over it.
void UnitViewerDialog::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void UnitViewerDialog::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedFile(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

void UnitViewerDialog::dropEvent(QDropEvent* event) {
  const QString file = DroppedFile(event->mimeData());
  if (file.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Opened once the drop has ended, so that a message box does not hold up the program the
  // file came from.
  QTimer::singleShot(0, this, [this, file] { OpenDataSet(GivenPath(file)); });
}

bool UnitViewerDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
      dragMoveEvent(static_cast<QDragMoveEvent*>(event));
      return true;
    case QEvent::Drop:
      dropEvent(static_cast<QDropEvent*>(event));
      return true;
    default:
      return Dialog::eventFilter(watched, event);
  }
}

}  // namespace qb
