#pragma once

#include <QString>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "app/document/data_set_reading.h"
#include "core/data/data_set_files.h"
#include "core/data/file_image.h"
#include "core/data/unit_catalog.h"
#include "core/resources/templates.h"
#include "core/sheet/data_set_document.h"
#include "core/sheet/sheet_layout.h"
#include "core/sheet/unit_sheet.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/file_open_dialog.h"
#include "platform/list_box.h"
#include "platform/settings_store.h"
#include "portrait/unit_portrait.h"

namespace qb {

struct Presentation;

// The sheet's buttons (menu 128's commands are named with the menu).
inline constexpr int kApplyButton = 1217;
inline constexpr int kChangeButton = 1241;
inline constexpr int kMissileButton = 1242;

inline constexpr int kPictureFrame = 1236;
inline constexpr const char* kFirstFileName = kUnitFileName;

// The main window (template 102): the whole user interface. It shows one opened data set, its
// document, and holds the state of the run around it (the folders, the unit on show, the sheet).
class UnitViewerDialog : public Dialog {
  Q_OBJECT
 public:
  explicit UnitViewerDialog(QWidget* parent = nullptr);
  ~UnitViewerDialog() override;

  // File > Open: the file-open dialog, then the file chosen opened.
  void OnFileOpen();
  // Opens `path` as File > Open opens the file its dialog returns; a folder opens the unit file
  // inside it. A file named on the command line and a file dropped on the window come through
  // here.
  void OpenDataSet(const std::filesystem::path& path);
  // Reads the unit file `unitFile` and "warm.dat" beside it into a new document and, once both
  // were read, takes it as the data set on show with the picture folders found for it; else
  // shows the message and leaves the data set on show. True when both data files were read.
  bool LoadDataSet(const std::filesystem::path& unitFile);
  // Puts `document` on show: its picture folders taken, the unit list and the value lists
  // refilled, the windows told, and unit-list entry `index` shown (entry 0 when it has none).
  void ShowDocument(std::shared_ptr<const DataSetDocument> document, std::int32_t index);
  // Refills the unit list and the value lists from the document on show, and tells the windows;
  // false when no unit file is loaded.
  bool BuildCatalog();
  // Shows unit-list entry `index`; false when no unit file is loaded. Every way of choosing a
  // unit (the list, the table) comes through here.
  bool SelectUnit(std::int32_t index);
  // Reads the unit file on show again into a new document, and puts it on show with the unit of
  // the same list index (unit 0 when the list got shorter) only once both files were read. A
  // failed reload gives File > Open's message and leaves everything as it was. False when it
  // failed or no data set is open.
  bool Reload();

  // The data set on show: before the first open that succeeded, the document of no data set.
  const std::shared_ptr<const DataSetDocument>& Document() const { return document_; }

  const QString& LastFileName() const { return lastFileName_; }
  const QString& LastFolder() const { return lastFolder_; }
  const QString& SystemPictureFolder() const { return systemPictureFolder_; }
  const QString& UnitPictureFolder() const { return unitPictureFolder_; }
  std::int32_t CurrentIndex() const { return currentIndex_; }
  const FileImage* UnitImage() const { return document_->Data().UnitImage(); }
  const FileImage* WeaponImage() const { return document_->Data().WeaponImage(); }
  const UnitSheet& Sheet() const { return sheet_; }
  const UnitCatalog& Catalog() const { return document_->Data().Catalog(); }
  const UnitPortrait& Portrait() const { return portrait_; }

 signals:
  // The unit list and the value lists were refilled: the data set on show changed.
  void CatalogBuilt();
  // The sheet shows unit-list entry `index` (or the empty sheet for an index without an entry).
  void UnitShown(std::int32_t index);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnSysCommand(int command) override;
  bool OnCommand(int command) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectWindowHost();
  void AddHelpMenu();
  ComboBox& List(int id) { return lists_[id]; }
  // File > Open's steps on a unit file, once chosen.
  void OpenUnitFile(const std::filesystem::path& unitFile);
  // The file chosen names the next proposal of File > Open and the folder it starts in.
  void RememberFile(const std::filesystem::path& unitFile);
  // Takes `document` as the data set on show with the picture folders found for it (stored).
  void TakeDocument(std::shared_ptr<const DataSetDocument> document);
  void MirrorCatalog();
  void ApplyPresentation(const Presentation& presentation, bool showPortrait);
  void DrawPortrait();
  void OnUnitListSelectionChanged();
  void ReportLoadFailure(LoadOutcome outcome, const QString& fileName);
  // The file a drop would open: the first local file it holds, while no other dialog is open.
  QString DroppedFile(const QMimeData* data) const;

  // The state of the run, in the order the window declares it.
  QString lastFileName_;
  UnitPortrait portrait_;       // the unit picture and the picture-loaded flag
  bool portraitShown_ = false;  // false while the sheet shows no unit: the frame stays black
  QString systemPictureFolder_;
  QString unitPictureFolder_;
  QString lastFolder_;
  std::int32_t currentIndex_ = 0;
  // The data set on show: its two images and catalog. Each load reads into the images of a new
  // document, so that a load that fails leaves the one on show as it was.
  std::shared_ptr<const DataSetDocument> document_;
  std::map<int, ComboBox> lists_;  // the 17 drop-down lists
  ListBox unitList_;
  UnitSheet sheet_;
  SettingsStore settings_;
};

}  // namespace qb
