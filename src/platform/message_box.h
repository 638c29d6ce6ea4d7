#pragma once

#include <QString>

class QWidget;

namespace qb {

inline constexpr const char* kMessageCaption = "Quillbrook";

// A modal message box with the error icon, the text and one OK button.
void ShowErrorBox(QWidget* parent, const QString& text);

}  // namespace qb
