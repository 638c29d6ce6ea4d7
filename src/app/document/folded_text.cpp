#include "app/document/folded_text.h"

namespace qb {

QString FoldedText(const QString& text) {
  bool ascii = true;
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  }
  // Normalisation leaves plain ASCII as it is.
  if (ascii) return text.toLower();
  return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

}  // namespace qb
