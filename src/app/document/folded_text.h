#pragma once

#include <QString>

namespace qb {

// A text as the filter compares it: normalised (NFKC, so that half- and full-width forms are one)
// and case-folded.
QString FoldedText(const QString& text);

}  // namespace qb
