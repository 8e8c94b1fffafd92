#pragma once

#include "model/page.h"

namespace font {

// Gives the OCR marker text of every list item of the page the size of the item's text (the
// weighted median size of its first sized line). True when a marker span changed.
bool align_ocr_list_marker_sizes(nimbel::common::Page& page);

}  // namespace font
