#pragma once

#include "analysis/alignment/align_settings.h"
#include "analysis/alignment/visible_glyph_rect.h"
#include "model/enums.h"
#include "model/text_object.h"

namespace morvent::utils {

// The horizontal alignment of a paragraph in its container, with the gaps between the
// container's edges and the paragraph's visible glyphs (never negative).
struct AlignmentResult {
  nimbel::common::AlignmentType alignment = nimbel::common::AlignmentType::kUndetermined;
  float left_gap = 0.0f;
  float right_gap = 0.0f;
  bool fills_container = false;  // a single line that spans its container
};

// The alignment classifier's answer.
AlignmentResult parse_alignment_optimized(const nimbel::common::Rect& container, const nimbel::common::TextObject& text,
                                          const AlignSettings& settings, bool in_table_cell);
// The same with the paragraph's visible glyph rectangles already measured.
AlignmentResult parse_alignment_optimized(const nimbel::common::Rect& container, const nimbel::common::TextObject& text,
                                          const VisibleGlyphRects& visible, const AlignSettings& settings);
// For cell text: a single line is judged by where its centre falls in the container and by
// how tight its sides are; longer paragraphs go to the classifier.
AlignmentResult parse_alignment_three_zone(const nimbel::common::Rect& container,
                                           const nimbel::common::TextObject& text, const AlignSettings& settings,
                                           bool in_table_cell);

// Top (4), centre (1) or bottom (5) placement of the box in the container; 6 for a container
// without height or an invalid box.
nimbel::common::AlignmentType compute_vertical_alignment(const nimbel::common::Rect& container,
                                                         const nimbel::common::Rect& box);
// The same for the paragraph's rectangle; 6 for a null paragraph or one without lines.
nimbel::common::AlignmentType compute_vertical_alignment(const nimbel::common::Rect& container,
                                                         const nimbel::common::TextObject* text);

}  // namespace morvent::utils
