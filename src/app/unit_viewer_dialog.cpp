#include "app/unit_viewer_dialog.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include "app/about_dialog.h"
#include "app/app_icon.h"
#include "app/load_failure_message.h"
#include "app/unit_search_dialog.h"
#include "app/unit_table_menu.h"
#include "app/viewer_settings.h"
#include "data/data_set_files.h"
#include "platform/codec.h"
#include "platform/data_exchange.h"
#include "platform/file_open_dialog.h"
#include "platform/message_box.h"
#include "platform/picture_frame.h"
#include "platform/system_commands.h"
#include "resources/templates.h"
#include "sheet/class_mask.h"
#include "sheet/presentation.h"
#include "sheet/show_value.h"

namespace qb {
namespace {

constexpr const char* kOpenTitle = "兵器データファイルの選択";

// The texts are shown as they stand; the file dialog fits the patterns to the file system.
std::vector<FileFilter> DataFileFilters() {
  return {{QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ (*.dat)"), {QStringLiteral("*.dat")}},
          {QStringLiteral("全てのﾌｧｲﾙ (*.*)"), {QStringLiteral("*.*")}}};
}

}  // namespace

UnitViewerDialog::UnitViewerDialog(QWidget* parent)
    : Dialog(UnitSheetTemplate(), parent, DialogFrame::kApplicationWindow) {
  SetMenu(MainMenu());
  new UnitTableMenu(*this);  // 表示, after menu 128's popups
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
  // 6. The two images, once for the whole run.
  dataSet_.AllocateImages();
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
  if (choice) OpenDataSet(*choice);
}

void UnitViewerDialog::OpenDataSet(const QString& fullPath) {
  // A folder (named on the command line, or dropped) opens the unit file inside it.
  const QString unitFile = FromPath(UnitFileOf(ToPath(fullPath)));
  OpenDataSet(FileOpenChoice{QDir::toNativeSeparators(unitFile), QFileInfo(unitFile).fileName()});
}

void UnitViewerDialog::OpenDataSet(const FileOpenChoice& choice) {
  catalogStale_ = false;
  const bool loaded = LoadDataSet(choice);
  if (loaded) openedFile_ = choice;
  if (loaded || catalogStale_) {
    BuildCatalog();
    SelectUnit(0);
  }
}

bool UnitViewerDialog::LoadDataSet(const FileOpenChoice& choice) {
  if (!dataSet_.HasImages()) return false;
  lastFileName_ = choice.fileName;
  lastFolder_ = choice.fullPath.left(choice.fullPath.size() - choice.fileName.size());
  ViewerSettings::Write(settings_, ViewerSettings::Key::kLastDir, lastFolder_);

  const LoadReport report = dataSet_.Load(ToPath(choice.fullPath), ToPath(lastFolder_));
  if (report.outcome != LoadOutcome::kOk) {
    catalogStale_ = report.unitImageChanged || report.weaponImageChanged;
    ReportLoadFailure(report.outcome);
    return false;
  }

  // The picture folders are taken only from a folder that holds the game's files.
  Probe("bmp/panel_btn.bmp", ViewerSettings::Key::kSystemBitmapDir, systemPictureFolder_);
  Probe("unit/101.bmp", ViewerSettings::Key::kUnitBitmapDir, unitPictureFolder_);
  return true;
}

void UnitViewerDialog::Probe(const char* relative, ViewerSettings::Key key, QString& folder) {
  const std::optional<std::filesystem::path> found = ProbeFile(ToPath(lastFolder_), relative);
  if (!found) return;
  // The folder keeps the name it has on disk ("UNIT" for "unit"), so that the pictures in it are
  // found on a file system that tells letter case apart.
  folder = lastFolder_ + FromPath(found->parent_path().filename()) + QDir::separator();
  ViewerSettings::Write(settings_, key, folder);
}

void UnitViewerDialog::ReportLoadFailure(LoadOutcome outcome) {
  const QString message = LoadFailureMessage(outcome, lastFileName_);
  if (!message.isEmpty()) ShowErrorBox(this, message);
}

bool UnitViewerDialog::BuildCatalog() {
  if (!dataSet_.BuildCatalog()) return false;
  MirrorCatalog();
  emit CatalogBuilt();
  return true;
}

void UnitViewerDialog::MirrorCatalog() {
  const UnitCatalog& catalog = dataSet_.Catalog();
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
  if (!dataSet_.UnitsLoaded()) return false;
  currentIndex_ = index;
  // Each weapon slot walks the weapon image from its first byte.
  Presentation shown;
  if (!dataSet_.Show(index, WeaponScan(dataSet_.WeaponView()), shown)) {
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
  if (!dataSet_.UnitsLoaded()) return;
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
  QTimer::singleShot(0, this, [this, file] { OpenDataSet(file); });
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
