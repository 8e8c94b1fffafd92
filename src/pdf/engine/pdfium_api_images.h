#pragma once

// Image objects, their rasters and compositing: engine functions of this area, in the form of the core list.

#include "pdf/engine/pdfium_types.h"

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_IMAGES_FUNCTIONS(X)
