#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/engine/engine_objects.h"

namespace morvent::base {

// Position of `object` among the holder's own objects, or -1. Call under the engine lock.
int index_in_holder(const engine::PageObjectHolder& holder, engine::FPDF_PAGEOBJECT object);

// Whether the object is a form object with at least one object of its own.
bool has_form_content(engine::FPDF_PAGEOBJECT object);

}  // namespace morvent::base
