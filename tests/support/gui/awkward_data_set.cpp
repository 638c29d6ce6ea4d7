// The core fixtures serve the widget tests too; the core test binary compiles them on its own.
#include "support/core/awkward_data_set.cpp"
