/*
 * Wraps a QListWidget that it does not own, turning code page 932 text into Qt strings and keeping
 * tags as item data. Attach comes first: without a widget, changes do nothing and the getters
 * report an empty list. Methods that change the list block its signals until they return.
 */
#include "platform/list_box.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QSignalBlocker>

#include "platform/codec.h"

namespace qb {
namespace {

constexpr int kTagRole = Qt::UserRole;

}  // namespace

// The connected lambda holds this object's address, so the link must end before the object does.
ListBox::~ListBox() { QObject::disconnect(connection_); }

void ListBox::Attach(QListWidget* widget) {
  if (widget_ == widget) return;
  QObject::disconnect(connection_);
  widget_ = widget;
  if (widget_ == nullptr) return;
  // The program's own changes run with the list's signals blocked, so this hears the user only.
  connection_ = QObject::connect(widget_, &QListWidget::itemSelectionChanged, widget_, [this] {
    if (onSelectionChanged_) onSelectionChanged_();
  });
}

void ListBox::Reset() {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  widget_->clear();
}

int ListBox::AddString(std::string_view text) {
  if (widget_ == nullptr) return -1;
  const QSignalBlocker blocker(widget_);
  widget_->addItem(FromCp932(text));
  return widget_->count() - 1;
}

void ListBox::AddEntries(const std::vector<std::pair<std::string, std::int32_t>>& entries) {
  if (widget_ == nullptr || entries.empty()) return;
  const QSignalBlocker blocker(widget_);
  // New rows follow the existing ones in order, so entry i lands on row first + i: with 3 rows
  // present, entries[0] is tagged on row 3.
  const int first = widget_->count();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(entries.size()));
  for (const auto& entry : entries) texts.append(FromCp932(entry.first));
  widget_->setUpdatesEnabled(false);
  widget_->addItems(texts);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    widget_->item(first + static_cast<int>(i))->setData(kTagRole, entries[i].second);
  }
  widget_->setUpdatesEnabled(true);
}

int ListBox::GetCount() const { return widget_ == nullptr ? 0 : widget_->count(); }

int ListBox::GetCurSel() const {
  if (widget_ == nullptr) return -1;
  // Reads the selection, not the current row, because a row can be current without being selected.
  const QModelIndexList selected = widget_->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::SetCurSel(int index) {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  // In a list of 5, index 5 clears the selection just as -1 does.
  if (index < 0 || index >= widget_->count()) {
    widget_->clearSelection();
    widget_->setCurrentRow(-1);
    return;
  }
  widget_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  widget_->scrollToItem(widget_->item(index));
}

}  // namespace qb
