#pragma once

#include <filesystem>
#include <utility>

namespace qb {

// The application object: start-up runs the main window modally and returns false once it has
// closed, so that the program ends.
class ViewerApp {
 public:
  // `startupFile`, when not empty, is opened as soon as the window is up, as if File > Open had
  // chosen it.
  explicit ViewerApp(std::filesystem::path startupFile = {})
      : startupFile_(std::move(startupFile)) {}

  bool InitInstance();

 private:
  std::filesystem::path startupFile_;
};

}  // namespace qb
