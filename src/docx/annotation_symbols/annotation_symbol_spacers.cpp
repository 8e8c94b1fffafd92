/*
 * Fills the horizontal gap beside an inline image with a space run whose character spacing makes
 * it as wide as the gap. The line is walked once while the last positioned run is remembered, and
 * each following run is tested against it. The spacer is modelled on one of the two neighbours,
 * whose finalised font plan supplies the face used to measure the space. Whenever a spacer cannot
 * be made, the runs are kept without one.
 */
#include "docx/annotation_symbols/annotation_symbol_spacers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "docx/annotation_symbols/annotation_placeholders.h"
#include "docx/annotation_symbols/annotation_symbol_runs.h"
#include "font/docx_measure_span.h"
#include "font/font_adjuster.h"
#include "model/span_measures.h"
#include "model/span_text.h"

namespace morvent::core {
namespace {

using font::FontAdjuster;
using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Gaps up to this width need no spacer, and blank runs up to it do not separate.
constexpr float kMinGap = 0.5f;

bool is_image_run(const TextSpan& span) { return span.image_index >= 0 && span.text.empty(); }

// Returns a pointer into the run's characters, or null when it holds only placeholders and blanks.
const Char* first_content_char(const TextSpan& span) {
  const auto c = std::find_if(span.chars.begin(), span.chars.end(), [](const Char& c) {
    return !is_annotation_placeholder(c.code_point) && !is_annotation_blank(c.code_point);
  });
  return c == span.chars.end() ? nullptr : &*c;
}

bool is_positioned_content(const TextSpan& span) {
  if (!span.rect.valid()) return false;
  if (is_image_run(span)) return true;
  const Char* first = first_content_char(span);
  // The first character that is neither placeholder nor blank can still be a control such as
  // U+0001, and the run then does not count as content.
  return first != nullptr && is_annotation_visible(first->code_point);
}

// Narrower than is_annotation_blank: NUL and U+200B are left out, since they do not show as a gap.
bool is_spacing_blank(uint32_t code_point) {
  return code_point == '\t' || code_point == ' ' || code_point == 0xA0 || code_point == 0x3000;
}

// A blank run wide enough to separate what stands before it from what follows.
bool is_separating_blank(const TextSpan& span) {
  return span.rect.valid() && span.rect.width() > kMinGap && !span.chars.empty() &&
         std::all_of(span.chars.begin(), span.chars.end(), [](const Char& c) { return is_spacing_blank(c.code_point); });
}

bool rows_overlap(const TextSpan& prev, const TextSpan& cur) {
  if (!prev.rect.valid()) return cur.rect.top <= prev.rect.bottom && cur.rect.bottom >= prev.rect.top;
  // Rows that merely touch do not overlap: 10..20 and 20..30 fail.
  return cur.rect.top < prev.rect.bottom && cur.rect.bottom > prev.rect.top;
}

// The plan must be finalised because spacer_between finds the face through it.
bool can_model_spacer(const TextSpan& span) {
  return span.font_plan.finalised && is_docx_annotation_line_positioned_token(span);
}

TextSpan blank_copy(const TextSpan& model, const TextSpan& prev, const TextSpan& cur) {
  TextSpan spacer = model;
  spacer.is_split_piece = false;
  spacer.tab_count = 0;
  spacer.clear_leading_tab();
  spacer.image_index = -1;
  spacer.overlays.clear();
  // Spans the gap sideways but takes its height from the model, so the spacer sits in the same row
  // as the text.
  spacer.rect = {prev.rect.right, model.rect.top, cur.rect.left, model.rect.bottom};
  const auto visible = std::find_if(model.chars.begin(), model.chars.end(),
                                    [](const Char& c) { return is_annotation_visible(c.code_point); });
  // Starting from a visible character carries its baseline and font measures over to the space.
  Char space = visible != model.chars.end() ? *visible : Char{};
  space.code_point = ' ';
  space.alt_code = ' ';
  space.origin.x = prev.rect.right;
  space.box = {};
  spacer.chars = {space};
  spacer.char_count = 1;
  utils::set_span_text(spacer);
  return spacer;
}

// A space run whose spacing fills the gap between `prev` and `cur` in Word; none when it
// cannot be measured or would need an implausible spacing.
std::optional<TextSpan> spacer_between(const TextSpan& model, const TextSpan& prev, const TextSpan& cur, float gap) {
  TextSpan spacer = blank_copy(model, prev, cur);
  const FontInfo* face = FontAdjuster::find_resolved_font_face(model.font_plan.physical_id);
  if (face == nullptr) return std::nullopt;
  common::load_renderer_metrics_for_span(*face, spacer);
  const font::FontRendererProfile profile = FontAdjuster::renderer_profile_for_docx_span(spacer, false);
  const float width =
      FontAdjuster::predict_docx_target_run_widths(spacer, *face, font::GlyphWidthCharFilter::kAll, profile).width;
  if (!std::isfinite(width) || width <= 0.0f) return std::nullopt;
  // Spacing is what the space itself leaves uncovered: a gap of 6 and a width of 2.5 at scale
  // factor 1 give 3.5.
  const float spacing = gap - width * FontAdjuster::effective_docx_horizontal_scale(spacer, spacer.style.horizontal_scale);
  FontAdjuster::apply_docx_character_spacing(spacer, spacing, false);
  const bool judged = !utils::has_ocr_layout_provenance(spacer);
  // At size 10, a spacing above 10 yields no spacer. Models from OCR text are exempt from this
  // limit.
  if (judged && !is_plausible_annotation_run_spacing(spacing, spacer.style.font_size)) return std::nullopt;
  // Comes after the spacing is applied, so that the plan is finalised for the run as it will be
  // written.
  if (!FontAdjuster::finalize_resolved_font_plan(spacer, *face)) return std::nullopt;
  return spacer;
}

std::optional<TextSpan> spacer_before(const TextSpan& cur, const TextSpan* prev) {
  if (prev == nullptr || !is_positioned_content(cur)) return std::nullopt;
  // At least one neighbour must be an image; gaps between two text runs are left alone.
  if (!(is_image_run(cur) && cur.rect.valid()) && !(is_image_run(*prev) && prev->rect.valid())) return std::nullopt;
  const float gap = cur.rect.left - prev->rect.right;
  if (!(gap > kMinGap) || !rows_overlap(*prev, cur)) return std::nullopt;
  // The following run is preferred as the model, with the preceding one as fallback.
  const TextSpan* model = can_model_spacer(cur) ? &cur : can_model_spacer(*prev) ? prev : nullptr;
  if (model == nullptr) return std::nullopt;
  return spacer_between(*model, *prev, cur, gap);
}

}  // namespace

// Builds a new list instead of inserting in place, because prev points into line.spans and an
// insertion could invalidate it.
void insert_annotation_symbol_spacers(TextLine& line) {
  std::vector<TextSpan> runs;
  runs.reserve(line.spans.size() + 2);
  const TextSpan* prev = nullptr;
  for (const TextSpan& cur : line.spans) {
    if (std::optional<TextSpan> spacer = spacer_before(cur, prev)) runs.push_back(std::move(*spacer));
    runs.push_back(cur);
    // Runs that are neither content nor a separating blank leave prev unchanged, so the next gap
    // is measured across them.
    if (is_positioned_content(cur)) {
      prev = &cur;
    } else if (is_separating_blank(cur)) {
      // A wide blank already fills the space, and a spacer next to it would widen the gap a second
      // time.
      prev = nullptr;
    }
  }
  // Replaces the spans only after the loop, when prev is no longer used.
  line.spans = std::move(runs);
}

}  // namespace morvent::core
