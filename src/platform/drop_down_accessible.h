#pragma once

class QComboBox;

namespace qb {

// A drop-down list of a dialog template is named by the label beside it (its accessible name)
// wherever a screen reader asks, and the entry it shows is its value. Qt's own interface on
// Linux gives the entry as the name, so the name of the box says nothing of what it holds; there
// the list gets an interface of its own (drop_down_accessible.cpp). Call before the box is
// shown.
void NameDropDownByItsLabel(QComboBox* combo);

}  // namespace qb
