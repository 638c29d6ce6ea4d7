/*
 * Reports that the window brings its own menu, so the native menu calls do nothing here.
 */
#include <QKeyEvent>

#include "platform/system_menu.h"

namespace qb {

bool WindowHasOwnSystemMenu() { return true; }

void AppendToNativeSystemMenu(QWidget&, int, const QString&) {}

std::optional<int> AppendedMenuCommand(const QByteArray&, void*) { return std::nullopt; }

bool AsksForContextMenu(const QKeyEvent& event) {
  // Shift must be the only modifier.
  return event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier;
}

}  // namespace qb
