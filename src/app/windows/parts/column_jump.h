#pragma once

#include <QString>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace qb {

// The column a typed text names among `names`: the first whose name folds (width and case, as
// the filter folds them) to the same text, else the first whose folded name holds it; -1 for
// none or an empty text.
int ColumnNamedBy(const std::vector<QString>& names, const QString& typed);

// Completes what is typed into `edit` with every one of `names` that holds it (folded as the
// filter folds), in their order; `chosen` is given a name picked from the completion.
void CompleteNames(QLineEdit& edit, const std::vector<QString>& names,
                   std::function<void(const QString& name)> chosen);

// 列へ移動: asks for a column's name in a small dialog whose field completes what is typed with
// every name that holds it (folded as above, "カウント" finding "ｶｳﾝﾄ"); the column chosen, or -1
// when the dialog was cancelled or named none.
int AskForColumn(QWidget* parent, const std::vector<QString>& names);

}  // namespace qb
