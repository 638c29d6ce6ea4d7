#pragma once

namespace qb {

// The application object: start-up runs the main window modally and returns false once it has
// closed, so that the program ends.
class ViewerApp {
 public:
  bool InitInstance();
};

}  // namespace qb
