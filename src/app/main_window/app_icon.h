#pragma once

#include <QIcon>

namespace qb {

// Icon 128: its 32 x 32 and 16 x 16 pictures, for the window's big and small icon.
QIcon ApplicationIcon();

}  // namespace qb
