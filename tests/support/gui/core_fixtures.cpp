// The core fixtures (unit and weapon line builders, temporary folders) serve the widget tests
// too; the core test binary compiles them on its own.
#include "support/core/fixtures.cpp"
