#pragma once

#include <cstdint>

#include "model/page_object.h"

// How tall Word makes a flowing object, and how far a list's uniform Word pitch drifts from
// its source baselines.
namespace morvent::core {

// Estimated Word height of the object in twips (at least 0): line pitches for text and list
// paragraphs, else the object's box height. `raise_to_box` lifts line-counting paragraphs (and
// list paragraphs) to their box height.
int64_t estimate_docx_flow_object_height_twips_impl(const nimbel::common::PageObject& object, bool raise_to_box);

// Sum over the list's item and continuation paragraphs of the drift below; true when some
// paragraph contributed, false also when a paragraph cannot be measured.
bool resolve_docx_list_internal_baseline_drift_twips(const nimbel::common::ListObject& list, int64_t* drift);

// Adds to `drift` how much taller (n - 1) uniform pitches of `line_height` points are than the
// distance between the first and last source baselines of the paragraph. A one-line paragraph
// adds nothing; false for rotated or OCR text or baselines that cannot be found.
bool append_docx_internal_baseline_drift(const nimbel::common::TextObject& text, float line_height, int64_t* drift,
                                         bool* contributed);

}  // namespace morvent::core
