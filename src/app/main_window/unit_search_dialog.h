#pragma once

#include <string>

#include "platform/dialog.h"

namespace qb {

// The search dialog (template 131). The search command builds it and discards it unshown.
class UnitSearchDialog : public Dialog {
  Q_OBJECT
 public:
  explicit UnitSearchDialog(QWidget* parent = nullptr);

  const std::string& SearchText() const { return searchText_; }

 protected:
  void DoDataExchange(DataExchange& exchange) override;

 private:
  std::string searchText_;  // code page 932, bound to edit 1245
};

inline constexpr int kSearchTextEdit = 1245;

}  // namespace qb
