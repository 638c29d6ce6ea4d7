#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QKeyEvent;
class QWidget;

namespace qb {

// The window's system menu as each system has it (system_menu_windows.cpp,
// system_menu_posix.cpp). On Windows it is the system's own (Alt+Space, a right click on the
// title bar), with the program's items appended to it. A window manager's menu cannot be
// extended on every other system, so there the window offers a menu of its own: Alt+Space, a
// right click on an empty part of the window, and Alt+F4 for its close item.
bool WindowHasOwnSystemMenu();

// Appends a separator and a command item to the system's own system menu of `window`; nothing
// where the window has its own menu.
void AppendToNativeSystemMenu(QWidget& window, int command, const QString& text);

// The command of an item appended to the system's own menu, when `message` (of a native event)
// chooses one; the platform's own commands (0xF000 and above) keep the platform's handling.
std::optional<int> AppendedMenuCommand(const QByteArray& eventType, void* message);

// Whether `event` is Shift+F10, the key that asks for a context menu beside the menu key, where
// the program has to open that menu itself. Windows turns the key into a context menu of its own.
bool AsksForContextMenu(const QKeyEvent& event);

}  // namespace qb
