#pragma once

#include <vector>

#include "resources/dialog_template.h"
#include "resources/version.h"

namespace qb {

const DialogTemplate& AboutTemplate();            // template 100
const DialogTemplate& UnitSheetTemplate();        // template 102, the main window
const DialogTemplate& SearchTemplate();           // template 131
const std::vector<MenuItemTemplate>& MainMenu();  // menu 128, in order

// String 101: the About item of the system menu.
inline constexpr const char* kAboutMenuText = "Quillbrook のﾊﾞｰｼﾞｮﾝ情報(&A)...";
inline constexpr int kAboutCommand = 16;

inline constexpr const char* kVersionText = QB_VERSION_TEXT;

// The maker's notice: the About box's second line and the version record's legal notice
// (quillbrook.rc holds the same text).
inline constexpr const char* kMakerNotice = "Copyright (C) 2026 Tessarine";

}  // namespace qb
