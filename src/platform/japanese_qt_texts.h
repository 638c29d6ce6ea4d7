#pragma once

class QCoreApplication;

namespace qb {

// Makes Qt's own texts Japanese whatever the system's language: Japanese the locale the widgets
// format with (the file dialog's dates and sizes, the names of file types), Qt's Japanese
// translation where it is installed, and the few texts that translation lacks (the file
// dialog's "Folder") from the program's own. Call once, after the application object exists.
void UseJapaneseQtTexts(QCoreApplication& application);

}  // namespace qb
