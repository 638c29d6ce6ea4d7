#include "platform/system_menu.h"

namespace qb {

bool WindowHasOwnSystemMenu() { return true; }

void AppendToNativeSystemMenu(QWidget&, int, const QString&) {}

std::optional<int> AppendedMenuCommand(const QByteArray&, void*) { return std::nullopt; }

}  // namespace qb
