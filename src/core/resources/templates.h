#pragma once

#include <vector>

#include "core/resources/dialog_template.h"
#include "core/resources/version.h"

namespace qb {

const DialogTemplate& AboutTemplate();            // template 100
const DialogTemplate& UnitSheetTemplate();        // template 102, the main window
const DialogTemplate& SearchTemplate();           // template 131
const std::vector<MenuItemTemplate>& MainMenu();  // menu 128, in order

// The commands of menu 128.
inline constexpr int kFileOpenCommand = 57601;
inline constexpr int kFileSaveAsCommand = 57603;
inline constexpr int kSearchCommand = 32771;
inline constexpr int kExportUnitCommand = 32772;
inline constexpr int kImportUnitCommand = 32773;
inline constexpr int kImportAllCommand = 32774;

// String 101: the About item of the system menu.
inline constexpr const char* kAboutMenuText = "Quillbrook のﾊﾞｰｼﾞｮﾝ情報(&A)...";
inline constexpr int kAboutCommand = 16;

inline constexpr const char* kVersionText = QB_VERSION_TEXT;

// The maker's notice: the About box's second line and the version record's legal notice
// (quillbrook.rc holds the same text).
inline constexpr const char* kMakerNotice = "Copyright (C) 2026 Tessarine";

}  // namespace qb
