#pragma once

#include <vector>

#include "model/object.h"
#include "model/page.h"

namespace morvent::core {

// A list-typed block that no list was built from: every detected item becomes a paragraph of
// its own; without two markers, ragged short lines become a paragraph each and anything else
// one paragraph. Always emits the lines (consumed).
void emit_detected_list_items_as_text(const nimbel::common::Object& object, nimbel::common::Page& page,
                                      std::vector<nimbel::common::TextLine>&& lines);

}  // namespace morvent::core
