#pragma once

namespace qb {

// System commands as the game's platform numbers them; the low four bits are the platform's own
// and are masked off before a command is compared.
inline constexpr int kSysCommandMask = 0xFFF0;
inline constexpr int kSysCommandMinimize = 0xF020;
inline constexpr int kSysCommandClose = 0xF060;

// The commands every dialog knows: the OK command (Enter) and the Cancel command (Esc, the close
// box, button 2).
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

}  // namespace qb
