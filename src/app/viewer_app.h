#pragma once

#include <QString>
#include <utility>

namespace qb {

// The application object: start-up runs the main window modally and returns false once it has
// closed, so that the program ends.
class ViewerApp {
 public:
  // `startupFile`, when not empty, is opened as soon as the window is up, as if File > Open had
  // chosen it.
  explicit ViewerApp(QString startupFile = QString()) : startupFile_(std::move(startupFile)) {}

  bool InitInstance();

 private:
  QString startupFile_;
};

}  // namespace qb
