#pragma once

#include <string>
#include <string_view>
#include <vector>

class QComboBox;

namespace qb {

// A drop-down list without edit part: unsorted entries of code page 932 text. The exact-match
// search compares the bytes the entries were added with, ignoring the case of ASCII letters
// only (a full-width "Ａ" stays different from "ａ", unlike Qt's own case folding).
class ComboBox {
 public:
  ComboBox() = default;
  explicit ComboBox(QComboBox* widget) { Attach(widget); }

  void Attach(QComboBox* widget) { widget_ = widget; }
  bool IsAttached() const { return widget_ != nullptr; }
  QComboBox* Widget() const { return widget_; }

  void Reset();
  int AddString(std::string_view text);  // the new entry's index
  void AddStrings(const std::vector<std::string>& texts);
  int GetCount() const;
  // The first entry, over the whole list, equal to `text`; -1 when none is.
  int FindStringExact(std::string_view text) const;
  int GetCurSel() const;      // -1 when nothing is selected
  void SetCurSel(int index);  // -1 clears; raises no notification

 private:
  QComboBox* widget_ = nullptr;
};

}  // namespace qb
