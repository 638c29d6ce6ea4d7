#pragma once

#include <QMetaObject>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QListWidget;

namespace qb {

// The unit list: unsorted entries of code page 932 text, each with an integer tag, one
// selected at a time. A selection the program sets raises no notification; only the user's
// choices (mouse, keys) reach the selection-changed callback.
class ListBox {
 public:
  ListBox() = default;
  explicit ListBox(QListWidget* widget) { Attach(widget); }
  ~ListBox();
  ListBox(const ListBox&) = delete;
  ListBox& operator=(const ListBox&) = delete;

  void Attach(QListWidget* widget);
  bool IsAttached() const { return widget_ != nullptr; }
  QListWidget* Widget() const { return widget_; }

  void Reset();
  int AddString(std::string_view text);  // the new entry's index
  // Appends many entries with their tags at once; far faster than one AddString per entry.
  void AddEntries(const std::vector<std::pair<std::string, std::int32_t>>& entries);
  int GetCount() const;
  int GetCurSel() const;      // -1 when nothing is selected
  void SetCurSel(int index);  // -1 clears; raises no notification

  void OnSelectionChanged(std::function<void()> callback) {
    onSelectionChanged_ = std::move(callback);
  }

 private:
  QListWidget* widget_ = nullptr;
  QMetaObject::Connection connection_;
  std::function<void()> onSelectionChanged_;
};

}  // namespace qb
