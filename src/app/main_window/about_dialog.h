#pragma once

#include "platform/dialog.h"

namespace qb {

// The About box (template 100): no state, no exchange; OK, Enter, Esc and the close box close it.
class AboutDialog : public Dialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace qb
