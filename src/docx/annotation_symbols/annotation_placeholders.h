#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/text_model.h"

// Characters that extraction leaves where an annotation draws a symbol over the text, and the
// tests on runs that decide whether such a symbol can move into its line.
namespace morvent::core {

// U+FFFD, U+007F..U+009F or a private-use code point (U+E000..U+F8FF).
bool is_annotation_placeholder(uint32_t code_point);
// NUL, TAB, SPACE, U+00A0, U+200B and U+3000.
bool is_annotation_blank(uint32_t code_point);
// Neither a placeholder nor blank, and above U+001F or LF or CR.
bool is_annotation_visible(uint32_t code_point);

// Character `index` is the run's only placeholder, and everything before it is blank, or a
// control character other than TAB, LF and CR; none of those (where both boxes are valid) lies
// right of the placeholder, and a control character needs valid boxes on both sides.
bool text_span_has_unique_annotation_placeholder(const nimbel::common::TextSpan& span, std::size_t index);

// Drops NUL and the control characters but TAB, LF and CR; box, count and text follow.
void remove_docx_annotation_nonprinting_controls(nimbel::common::TextSpan& span);

// Upper medians over the run's measurable visible characters (finite origin y, ascent and
// descent, ascent above descent).
struct AnnotationLabelMetrics {
  float ascent = 0.0f;
  float descent = 0.0f;
  float baseline_y = 0.0f;
  float height = 0.0f;
  int sample_count = 0;
};
std::optional<AnnotationLabelMetrics> annotation_label_metrics(const nimbel::common::TextSpan& span);

// A run with a valid box that is an inline image or holds a visible character.
bool is_docx_annotation_line_positioned_token(const nimbel::common::TextSpan& span);

}  // namespace morvent::core
