/*
 * Adds items to the system menu and picks their commands out of native messages.
 */
#include <windows.h>

#include <QWidget>

#include "platform/system_commands.h"
#include "platform/system_menu.h"

namespace qb {

bool WindowHasOwnSystemMenu() { return false; }

void AppendToNativeSystemMenu(QWidget& window, int command, const QString& text) {
  // FALSE asks for the window's own copy of the menu, which can be changed; TRUE would reset it.
  if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE)) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command),
                reinterpret_cast<const wchar_t*>(text.utf16()));
  }
}

std::optional<int> AppendedMenuCommand(const QByteArray&, void* message) {
  const MSG* msg = static_cast<const MSG*>(message);
  // Command 16 stays 16 under the mask and is returned; close, 0xF060, is left to the system.
  if (msg->message == WM_SYSCOMMAND && (static_cast<int>(msg->wParam) & kSysCommandMask) < 0xF000) {
    return static_cast<int>(msg->wParam);
  }
  return std::nullopt;
}

bool AsksForContextMenu(const QKeyEvent&) { return false; }

}  // namespace qb
