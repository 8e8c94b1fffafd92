/*
 * Holds the run tests that need a walk over characters or a font helper, and the readers of source
 * and style size and scale, which replace unusable values with a fallback.
 */
#include "docx/line_fitting/docx_run_predicates.h"

#include <algorithm>

#include "font/positive_finite.h"
#include "font/word_width_terms.h"
#include "model/span_measures.h"

namespace morvent::common {

using nimbel::common::Char;
using nimbel::common::TextSpan;

int visible_non_space_count(const TextSpan& run) {
  return static_cast<int>(std::count_if(run.chars.begin(), run.chars.end(),
                                        [](const Char& c) { return is_visible_non_space(c.code_point); }));
}

bool is_seam_space_char(const Char& c) { return c.generated; }

bool is_collapsed_seam_space_char(const Char& c) { return c.gap_mark; }

bool is_seam_space(const TextSpan& run) {
  if (run.chars.size() != 1) return false;
  const Char& c = run.chars.front();
  // The negated comparison also accepts a box with a NaN edge, whereas is_boundary_placeholder
  // rejects one.
  return c.code_point == 0x20 && is_seam_space_char(c) && is_collapsed_seam_space_char(c) && !(c.box.right > c.box.left);
}

bool is_unrotated(const TextSpan& run) { return !utils::has_nonzero_rotation(run); }

bool holds_only_line_controls(const TextSpan& run) {
  // Both are checked because text and chars are separate fields; a run with neither passes as
  // well.
  return run.text.empty() &&
         std::none_of(run.chars.begin(), run.chars.end(), [](const Char& c) { return is_visible_code_point(c.code_point); });
}

bool non_space_filter_drops_nothing_more(const TextSpan& measure) {
  return std::none_of(measure.chars.begin(), measure.chars.end(), [](const Char& c) {
    const uint32_t cp = c.code_point;
    return font::is_blank(cp) || cp == 0 || cp == '\n' || cp == '\r';
  });
}

float design_size(const TextSpan& run) {
  // Merging runs with different captured sizes resets the captured size to 0, and such a run then
  // falls back to its style's size.
  return font::is_positive_finite(run.extracted_font_size) ? run.extracted_font_size : run.style.font_size;
}

float design_scale_factor(const TextSpan& run) {
  // A captured scale of 90 gives 0.9, and an unset 0 gives 1.0.
  const int32_t scale = run.extracted_horizontal_scale > 0 ? run.extracted_horizontal_scale : kNaturalHorizontalScale;
  return static_cast<float>(scale) / 100.0f;
}

int32_t measured_scale(const TextSpan& run) {
  return run.style.horizontal_scale > 0 ? run.style.horizontal_scale : kNaturalHorizontalScale;
}

}  // namespace morvent::common
