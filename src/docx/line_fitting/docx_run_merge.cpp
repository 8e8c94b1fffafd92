#include "docx/line_fitting/docx_run_merge.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include "analysis/text/span_word_gaps.h"
#include "font/font_adjuster.h"
#include "model/style_flags.h"

namespace morvent::common {

using nimbel::common::Style;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

namespace {

// What Word writes of a run's style: links, East Asian fonts and hint, spacing and scale, size,
// position, colours, emphasis and the width variant (the second trailing flag).
auto written_style(const Style& s) {
  return std::tie(s.hyperlink, s.link_target, s.internal_link, s.bookmark_link, s.font_family, s.further_font_names,
                  s.has_char_spacing, s.horizontal_scale, s.font_size, s.char_spacing, s.baseline_shift, s.color,
                  s.bold, s.italic, s.small_caps, s.superscript, s.subscript, s.underline, s.strike_through, s.overline,
                  s.has_background, s.trailing_flags[1], s.underline_color, s.decoration_color, s.overline_color,
                  s.background_color);
}

bool stands_alone(const TextSpan& run) {
  return run.text.empty() || run.begins_at_tab() || nimbel::common::keeps_separate(run.style) || !run.overlays.empty();
}

}  // namespace

bool writes_as_one_run(const TextSpan& previous, const TextSpan& run) {
  // Runs the writer sets apart with a word space for their source gap stay two words.
  if (stands_alone(previous) || stands_alone(run) || utils::needs_word_space(previous, run)) return false;
  if (previous.rotation != run.rotation || previous.orientation != run.orientation || previous.is_ocr != run.is_ocr ||
      previous.unmapped_text != run.unmapped_text || written_style(previous.style) != written_style(run.style)) {
    return false;
  }
  return !run.font_plan.physical_id.empty() && run.font_plan.physical_id == previous.font_plan.physical_id &&
         run.font_plan.measured_family == previous.font_plan.measured_family;
}

namespace {

// merge_identical_run but for the plan, which is left as it is.
void append_run_content(TextSpan& previous, const TextSpan& run) {
  previous.text += run.text;
  previous.chars.insert(previous.chars.end(), run.chars.begin(), run.chars.end());
  previous.char_count = static_cast<int32_t>(previous.chars.size());
  previous.max_font_value = std::max(previous.max_font_value, run.max_font_value);
  if (run.rect.valid()) previous.rect.union_rect(run.rect, false);
  if (previous.source_font_identity == run.source_font_identity) {
    if (previous.extracted_font_size > 0.0f && run.extracted_font_size > 0.0f &&
        previous.extracted_font_size != run.extracted_font_size) {
      previous.extracted_font_size = 0.0f;
    }
  } else {
    previous.source_font_identity.clear();
    previous.extracted_horizontal_scale = 0;
    previous.extracted_font_size = 0.0f;
  }
  if (previous.source_index != run.source_index) previous.source_index = -1;
}

}  // namespace

void merge_identical_run(TextSpan& previous, const TextSpan& run) {
  const std::string face_id = previous.font_plan.physical_id;
  append_run_content(previous, run);
  previous.font_plan = nimbel::common::ResolvedFontPlanSnapshot{};
  if (const nimbel::common::FontInfo* face = font::FontAdjuster::find_resolved_font_face(face_id)) {
    font::FontAdjuster::bind_resolved_font_plan_identity(previous, *face);
  }
}

void merge_identical_neighbouring_runs(std::vector<TextLine>& lines) {
  for (TextLine& line : lines) {
    // The runs kept are compacted to the front of the line: [0, kept).
    std::vector<TextSpan>& runs = line.spans;
    std::size_t kept = 0;
    // The last run kept is a merge, its plan bound again to its face.
    bool rebound = false;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (kept > 0 && writes_as_one_run(runs[kept - 1], runs[r])) {
        // Binding a rebound run again changes nothing: its face id finds the same face (the
        // catalogue does not change during the pass), which writes the same identity and names.
        if (rebound) {
          append_run_content(runs[kept - 1], runs[r]);
        } else {
          merge_identical_run(runs[kept - 1], runs[r]);
        }
        rebound = true;
      } else {
        if (kept != r) runs[kept] = std::move(runs[r]);
        ++kept;
        rebound = false;
      }
    }
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(kept), runs.end());
  }
}

}  // namespace morvent::common
