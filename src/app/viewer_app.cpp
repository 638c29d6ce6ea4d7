#include "app/viewer_app.h"

#include <QTimer>
#include <memory>

#include "app/main_window/unit_viewer_dialog.h"
#include "platform/settings_store.h"

namespace qb {

bool ViewerApp::InitInstance() {
  // 1. The game's platform needed its three-dimensional dialog look switched on; Qt's controls
  //    always have it.
  // 2. The settings root; the application key below it is the program's name.
  SettingsStore::SetRegistryKey(QStringLiteral("Tessarine"));
  // 3. The main window, which is the whole user interface.
  auto window = std::make_unique<UnitViewerDialog>();
  // A file named on the command line opens once the window has initialised and its modal loop
  // runs, so that a failure's message box stands over the shown window.
  if (!startupFile_.empty()) {
    QTimer::singleShot(0, window.get(),
                       [w = window.get(), file = startupFile_] { w->OpenDataSet(file); });
  }
  // 4. Its result, OK or Cancel, is not used.
  window->DoModal();
  // 5.
  window.reset();
  // 6. No message loop of our own: the program ends.
  return false;
}

}  // namespace qb
