#pragma once

#include <string>
#include <string_view>
#include <vector>

class QComboBox;

namespace qb {

// A drop-down list without edit part: unsorted entries of code page 932 text, shown decoded. A
// selection the program sets raises no notification.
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
  int GetCurSel() const;      // -1 when nothing is selected
  void SetCurSel(int index);  // -1 clears; raises no notification

 private:
  QComboBox* widget_ = nullptr;
};

}  // namespace qb
