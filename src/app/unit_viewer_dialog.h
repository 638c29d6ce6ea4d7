#pragma once

#include <QString>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
#include <cstdint>
#include <map>

#include "app/viewer_settings.h"
#include "data/data_set_files.h"
#include "data/file_image.h"
#include "data/unit_catalog.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/file_open_dialog.h"
#include "platform/list_box.h"
#include "platform/settings_store.h"
#include "portrait/unit_portrait.h"
#include "resources/templates.h"
#include "sheet/data_set.h"
#include "sheet/sheet_layout.h"
#include "sheet/unit_sheet.h"

namespace qb {

struct Presentation;

// The sheet's buttons (menu 128's commands are named with the menu).
inline constexpr int kApplyButton = 1217;
inline constexpr int kChangeButton = 1241;
inline constexpr int kMissileButton = 1242;

inline constexpr int kPictureFrame = 1236;
inline constexpr const char* kFirstFileName = kUnitFileName;

// The main window (template 102): the whole user interface and every piece of state of the run.
class UnitViewerDialog : public Dialog {
  Q_OBJECT
 public:
  explicit UnitViewerDialog(QWidget* parent = nullptr);
  ~UnitViewerDialog() override;

  // File > Open: the file-open dialog, then OpenDataSet with the file chosen.
  void OnFileOpen();
  // Opens the unit file at `fullPath` as File > Open does once its dialog has returned it.
  // File > Open, a file named on the command line and a file dropped on the window all come
  // through here.
  void OpenDataSet(const QString& fullPath);
  // Reads the chosen unit file and "warm.dat" beside it, and finds the picture folders; true
  // when both data files were read.
  bool LoadDataSet(const FileOpenChoice& choice);
  // Refills the unit list and the value lists from the images; false when no unit file is loaded.
  bool BuildCatalog();
  // Shows unit-list entry `index`; false when no unit file is loaded.
  bool SelectUnit(std::int32_t index);
  // File > Open's steps on the unit file open now, without the dialog, then the unit of the same
  // list index (unit 0 when the list got shorter). A failed reload leaves everything as it was
  // and gives File > Open's message. False when it failed or no data set is open.
  bool Reload();
  // The unit file of the data set on show (empty before the first open that succeeded).
  const FileOpenChoice& OpenedFile() const { return openedFile_; }

  const QString& LastFileName() const { return lastFileName_; }
  const QString& LastFolder() const { return lastFolder_; }
  const QString& SystemPictureFolder() const { return systemPictureFolder_; }
  const QString& UnitPictureFolder() const { return unitPictureFolder_; }
  std::int32_t CurrentIndex() const { return currentIndex_; }
  const FileImage* UnitImage() const { return dataSet_.UnitImage(); }
  const FileImage* WeaponImage() const { return dataSet_.WeaponImage(); }
  const UnitSheet& Sheet() const { return sheet_; }
  const UnitCatalog& Catalog() const { return dataSet_.Catalog(); }
  const DataSet& OpenedDataSet() const { return dataSet_; }
  const UnitPortrait& Portrait() const { return portrait_; }

 signals:
  // A new catalog was built from the images: the data set changed.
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
  ComboBox& List(int id) { return lists_[id]; }
  void MirrorCatalog();
  void ApplyPresentation(const Presentation& presentation, bool showPortrait);
  void DrawPortrait();
  void OnUnitListSelectionChanged();
  void OpenDataSet(const FileOpenChoice& choice);
  void ReportLoadFailure(LoadOutcome outcome);
  // The file a drop would open: the first local file it holds, while no other dialog is open.
  QString DroppedFile(const QMimeData* data) const;
  void Probe(const char* relative, ViewerSettings::Key key, QString& folder);

  // The state of the run, in the order the window declares it.
  QString lastFileName_;
  UnitPortrait portrait_;       // the unit picture and the picture-loaded flag
  bool portraitShown_ = false;  // false while the sheet shows no unit: the frame stays black
  QString systemPictureFolder_;
  QString unitPictureFolder_;
  QString lastFolder_;
  std::int32_t currentIndex_ = 0;
  // The two images (allocated once when the window initialises and reused by every File > Open)
  // and the catalog.
  DataSet dataSet_;
  std::map<int, ComboBox> lists_;  // the 17 drop-down lists
  ListBox unitList_;
  UnitSheet sheet_;
  // Set when a failed load changed an image all the same: the catalog must be rebuilt so that
  // the list's tags describe the unit image as it now is.
  bool catalogStale_ = false;
  SettingsStore settings_;
  FileOpenChoice openedFile_;
};

}  // namespace qb
