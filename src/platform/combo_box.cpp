#include "platform/combo_box.h"

#include <QByteArray>
#include <QComboBox>
#include <QSignalBlocker>

#include "data/game_text.h"
#include "platform/codec.h"

namespace qb {
namespace {

// Each entry keeps the bytes it was added with, so that the search compares bytes as the game's
// platform does rather than decoded text.
constexpr int kBytesRole = Qt::UserRole;

QByteArray Bytes(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void ComboBox::Reset() {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  widget_->clear();
}

int ComboBox::AddString(std::string_view text) {
  if (widget_ == nullptr) return -1;
  const QSignalBlocker blocker(widget_);
  widget_->addItem(FromCp932(text), Bytes(text));
  // Adding to an empty list makes Qt select the new entry; a fresh list has no selection.
  if (widget_->count() == 1) widget_->setCurrentIndex(-1);
  return widget_->count() - 1;
}

void ComboBox::AddStrings(const std::vector<std::string>& texts) {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  const int selected = widget_->currentIndex();
  for (const std::string& text : texts) widget_->addItem(FromCp932(text), Bytes(text));
  widget_->setCurrentIndex(selected);
}

int ComboBox::GetCount() const { return widget_ == nullptr ? 0 : widget_->count(); }

int ComboBox::FindStringExact(std::string_view text) const {
  if (widget_ == nullptr) return -1;
  for (int i = 0; i < widget_->count(); ++i) {
    const QByteArray bytes = widget_->itemData(i, kBytesRole).toByteArray();
    if (EqualsIgnoringAsciiCase(std::string_view(bytes.constData(), bytes.size()), text)) return i;
  }
  return -1;
}

int ComboBox::GetCurSel() const { return widget_ == nullptr ? -1 : widget_->currentIndex(); }

void ComboBox::SetCurSel(int index) {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  widget_->setCurrentIndex(index >= 0 && index < widget_->count() ? index : -1);
}

}  // namespace qb
