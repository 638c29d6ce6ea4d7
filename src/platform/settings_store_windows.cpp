/*
 * Returns a fixed path on drive C, without checking it.
 */
#include "platform/settings_store.h"

namespace qb {

QString DefaultGameFolder() {
  return QStringLiteral(
      "C:\\Program Files\\SystemSoft Game\\リアルタイム版大戦略パーフェクト1.0\\");
}

}  // namespace qb
