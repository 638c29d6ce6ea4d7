#include "resources/templates.h"
// Filled in with the templates' tables.
