#pragma once

// Text objects and text pages beyond the core list: engine functions of this area, in the form of the core list.

#include "pdf/engine/pdfium_types.h"

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_TEXT_FUNCTIONS(X)
