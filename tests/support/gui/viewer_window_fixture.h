#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <memory>

#include "app/main_window/unit_viewer_dialog.h"
#include "support/gui/gui_test_support.h"

namespace qb::test {

// The main window after initialisation, shown without a modal loop of its own so that the test
// drives it; settings start empty.
class ViewerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearSettings();
    window_ = std::make_unique<UnitViewerDialog>();
    window_->ShowModeless();
    ProcessEvents();
  }
  void TearDown() override { window_.reset(); }

  QLineEdit* Edit(int id) const { return window_->ItemAs<QLineEdit>(id); }
  QString Text(int id) const {
    const QLineEdit* edit = Edit(id);
    return edit != nullptr ? edit->text() : QStringLiteral("<no edit %1>").arg(id);
  }

  std::unique_ptr<UnitViewerDialog> window_;
};

}  // namespace qb::test
