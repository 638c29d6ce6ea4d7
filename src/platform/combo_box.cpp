/*
 * Carries list operations to a Qt combo box that may not be attached yet: without one, changes do
 * nothing and queries answer as for an empty list. Each change holds a signal blocker while it
 * runs, so the widget emits no signals for it.
 */
#include "platform/combo_box.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/codec.h"

namespace qb {

void ComboBox::Reset() {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  widget_->clear();
}

int ComboBox::AddString(std::string_view text) {
  if (widget_ == nullptr) return -1;
  const QSignalBlocker blocker(widget_);
  widget_->addItem(FromCp932(text));
  // Adding to an empty list makes Qt select the new entry; a fresh list has no selection.
  if (widget_->count() == 1) widget_->setCurrentIndex(-1);
  return widget_->count() - 1;
}

void ComboBox::AddStrings(const std::vector<std::string>& texts) {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  const int selected = widget_->currentIndex();
  for (const std::string& text : texts) widget_->addItem(FromCp932(text));
  // Filling an empty list makes Qt select its first entry; restoring the earlier index, -1 in that
  // case, undoes this.
  widget_->setCurrentIndex(selected);
}

int ComboBox::GetCount() const { return widget_ == nullptr ? 0 : widget_->count(); }

int ComboBox::GetCurSel() const { return widget_ == nullptr ? -1 : widget_->currentIndex(); }

void ComboBox::SetCurSel(int index) {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  // An index outside the list clears the selection: with 3 entries, 3 becomes -1.
  widget_->setCurrentIndex(index >= 0 && index < widget_->count() ? index : -1);
}

}  // namespace qb
