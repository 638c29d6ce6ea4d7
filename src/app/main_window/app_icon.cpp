#include "app/main_window/app_icon.h"

#include <QSize>

// The resources live in a static library; naming their initialiser keeps the linker from
// dropping them.
static void InitialiseResources() { Q_INIT_RESOURCE(resources); }

namespace qb {

QIcon ApplicationIcon() {
  static const bool initialised = (InitialiseResources(), true);
  (void)initialised;
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/icon128_32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/icon128_16.png"), QSize(16, 16));
  return icon;
}

}  // namespace qb
