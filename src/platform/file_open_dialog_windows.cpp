#include <QFileDialog>

#include "platform/file_open_dialog.h"

namespace qb {

// Windows matches patterns regardless of letter case, and "*.*" matches every name.
QStringList SystemPatterns(const QStringList& patterns) { return patterns; }

// Windows' own open dialog: the one the game's players know. It accepts a typed name of a
// missing file and matches patterns regardless of case by itself.
void ChooseSystemDialog(QFileDialog&) {}

}  // namespace qb
