#pragma once

// Page object index and source fingerprints: engine functions of this area, in the form of the core list.

#include "pdf/engine/pdfium_types.h"

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_OBJECT_INDEX_FUNCTIONS(X)
