/*
 * Works out the pitch Word gives a flow line and how far the em box, the ink and the source line
 * lie from the edges of its box, mostly in twips. Each run's frozen metrics are folded into one
 * set per line, a list marker or inline image may raise the part above the baseline, and the
 * paragraph's rule then sets the pitch that is split around it. Exact paragraphs made up of
 * recognised text take their height from measured ink instead, with the stored value as a floor.
 * Overflow and unusable metrics end in an unresolved result, except for the drawing height, which
 * saturates.
 */
#include "analysis/page_layout/docx/docx_line_metrics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "analysis/paragraphs/dominant_line_height.h"
#include "font/font_adjuster.h"
#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// |position x 2| beyond this would overflow once the half points are scaled to twips.
constexpr double kPositionHalfPointLimit = 9.223372036854776e17;

using utils::is_positive_finite;

// True means the sum fits, the reverse of the builtin's result.
bool add(int64_t a, int64_t b, int64_t* sum) { return !__builtin_add_overflow(a, b, sum); }

// The run's plan metrics in twips, with its vertical position (half points x 10).
struct RunTwips {
  // `run_twips` fills this struct by position, so the order of the fields must match its
  // initialiser.
  int64_t word_ascent, word_descent, word_line_gap, ascent, descent, line_gap, ink_top, ink_bottom;
  int64_t em_height;  // half points x 10
  // A half point is 10 twips, so this is in twips as well; positive values raise the run.
  int64_t position;
};

std::optional<RunTwips> run_twips(const TextSpan& span) {
  const auto& plan = span.font_plan;
  const auto wa = docx_twips(plan.word_ascent), wd = docx_twips(plan.word_descent),
             wg = docx_twips(plan.word_line_gap), a = docx_twips(plan.ascent), d = docx_twips(plan.descent),
             g = docx_twips(plan.line_gap), it = docx_twips(plan.ink_top), ib = docx_twips(plan.ink_bottom);
  if (!wa || !wd || !wg || !a || !d || !g || !it || !ib) return std::nullopt;
  const double half_position = static_cast<double>(span.style.baseline_shift) * 2.0;
  // The limit leaves room for the factor of 10 below to stay within 64 bits.
  if (!std::isfinite(half_position) || std::fabs(half_position) > kPositionHalfPointLimit) return std::nullopt;
  // The position snaps to whole half points: a shift of 1.3 points is 2.6 half points, rounds to 3
  // and becomes 30 twips.
  RunTwips run{*wa, *wd, *wg, *a, *d, *g, *it, *ib, static_cast<int64_t>(plan.half_points) * 10,
               std::llround(half_position) * 10};
  const bool positive = run.word_ascent > 0 && run.ascent > 0 && plan.half_points > 0;
  const bool not_negative = run.word_descent >= 0 && run.word_line_gap >= 0 && run.descent >= 0 && run.line_gap >= 0;
  // An em height smaller than the descent would put the top of the em box below the baseline.
  if (!positive || !not_negative || run.em_height < run.word_descent) return std::nullopt;
  return run;
}

// Sum of three terms, or empty on overflow.
std::optional<int64_t> sum3(int64_t a, int64_t b, int64_t c) {
  int64_t ab = 0, abc = 0;
  if (!add(a, b, &ab) || !add(ab, c, &abc)) return std::nullopt;
  return abc;
}

bool fold_run(const RunTwips& r, bool visible, DocxFrozenLineMetrics* m) {
  // Raising a run adds to its part above the baseline and takes the same from the part below. An
  // odd gap leaves its extra twip below: 25 splits into 12 and 13.
  const auto box_above = sum3(r.word_ascent, r.position, r.word_line_gap / 2);
  const auto box_below = sum3(r.word_descent, r.word_line_gap - r.word_line_gap / 2, -r.position);
  const auto design_above = sum3(r.ascent, r.position, r.line_gap / 2);
  const auto design_below = sum3(r.descent, r.line_gap - r.line_gap / 2, -r.position);
  // The em box rests on the Word descent: an em of 240 with a descent of 50 reaches 190 above the
  // baseline and 50 below it.
  const auto em_above = sum3(r.em_height, -r.word_descent, r.position);
  const auto em_below = sum3(r.word_descent, -r.position, 0);
  if (!box_above || !box_below || !design_above || !design_below || !em_above || !em_below) return false;
  m->box_above = std::max(m->box_above, *box_above);
  m->box_below = std::max(m->box_below, *box_below);
  m->design_box_above = std::max(m->design_box_above, *design_above);
  m->design_box_below = std::max(m->design_box_below, *design_below);
  m->em_above = std::max(m->em_above, *em_above);
  m->em_below = std::max(m->em_below, *em_below);
  if (visible) {
    const auto ink_above = sum3(r.ink_top, r.position, 0);
    // Ink is a signed height above the baseline, so a descender is negative. The position is
    // therefore added here too, and the minimum keeps the lowest ink.
    const auto ink_below = sum3(r.ink_bottom, r.position, 0);
    if (!ink_above || !ink_below) return false;
    m->ink_above = std::max(m->ink_above, *ink_above);
    m->ink_below = std::min(m->ink_below, *ink_below);
    m->has_ink = true;
  }
  m->any_run = true;
  return true;
}

bool is_exact(const TextObject& text) { return text.line_spacing_type == TextLineSpacingType::kExact; }

// An exact paragraph keeps its value unless every line holds only OCR runs and invisible
// native runs.
bool keeps_exact_value(const TextObject& text) {
  // A single native run with visible glyphs, a line without recognised runs or a line without
  // spans is enough to keep the value.
  for (const auto& line : text.lines) {
    if (line.spans.empty()) return true;
    if (std::none_of(line.spans.begin(), line.spans.end(), utils::has_ocr_layout_provenance)) return true;
    for (const auto& span : line.spans) {
      if (!utils::has_ocr_layout_provenance(span) && has_docx_visible_glyphs(span)) return true;
    }
  }
  // A text without lines also ends here, yet its positive value survives as the fallback of the
  // recognised-text height.
  return false;
}

// Per line of `text`, the tallest inline image whose largest positive vertical overlap is
// with that line (the first line on ties); 0 for a line with none.
std::vector<float> tallest_inline_image_per_line(const TextObject& text) {
  std::vector<float> tallest(text.lines.size(), 0.0f);
  for (const auto& image : text.images) {
    if (!image.rect.valid()) continue;
    float best_overlap = 0.0f;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
      const auto& box = text.lines[i].rect;
      if (!box.valid()) continue;
      const float overlap = std::min(box.bottom, image.rect.bottom) - std::max(box.top, image.rect.top);
      // The strict comparison gives ties to the earlier line and ignores images that merely touch
      // one. An image from 90 to 130 overlaps a line at 100 to 112 by 12 and one at 120 to 150 by
      // 10, so it goes to the first.
      if (overlap > best_overlap) {
        best_overlap = overlap;
        best = i;
      }
    }
    if (best) tallest[*best] = std::max(tallest[*best], image.rect.height());
  }
  return tallest;
}

std::optional<std::size_t> line_index(const TextObject& text, const TextLine* line) {
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    // Lines are matched by address, so a copy of a line has no index and gets no inline image
    // height.
    if (&text.lines[i] == line) return i;
  }
  return std::nullopt;
}

// Word's line pitch (twips) of the paragraph for runs of `total` twips; empty when the rule
// gives none.
std::optional<int64_t> word_line_pitch(const TextObject& text, int64_t total) {
  const float value = text.line_spacing;
  switch (text.line_spacing_type) {
    case TextLineSpacingType::kExact: {
      if (!is_positive_finite(value)) return std::nullopt;
      // The height comes from the flow resolver rather than the stored value, so recognised text
      // can get a taller pitch.
      const float height = resolve_docx_flow_line_height(&text);
      const auto twips = is_positive_finite(height) ? docx_twips(height) : std::nullopt;
      if (!twips) return std::nullopt;
      return std::max<int64_t>(*twips, 1);
    }
    case TextLineSpacingType::kMultiple: {
      // An unusable factor counts as single spacing. A factor of 1.5 becomes 360, and runs of 260
      // twips then get 260 x 360 / 240 = 390.
      const double k = is_positive_finite(value) ? std::round(static_cast<double>(value) * kWordAutoLineUnits)
                                                 : static_cast<double>(kWordAutoLineUnits);
      const double pitch = std::round(k * static_cast<double>(total) / kWordAutoLineUnits);
      // Written as a negation so that NaN is refused too; a factor that rounds to 0 also stops
      // here.
      if (!(pitch > 0.0) || pitch >= kTwipsLimit) return std::nullopt;
      return static_cast<int64_t>(pitch);
    }
    case TextLineSpacingType::kSingle:
      return total;
  }
  return std::nullopt;
}

}  // namespace

float resolve_docx_flow_line_height(const TextObject* text) {
  if (text == nullptr) return 0.0f;
  if (is_exact(*text) && is_positive_finite(text->line_spacing)) {
    if (keeps_exact_value(*text)) return text->line_spacing;
    return utils::resolve_docx_ocr_exact_line_height(text->lines, text->line_spacing);
  }
  const float dominant = utils::resolve_dominant_metric_single_line_height(*text);
  if (is_positive_finite(dominant)) {
    // Exact spacing is a height and not a factor, so without a usable value the dominant height
    // stands unscaled.
    if (is_exact(*text)) return dominant;
    return dominant * (is_positive_finite(text->line_spacing) ? text->line_spacing : 1.0f);
  }
  if (!text->lines.empty() && text->lines.front().rect.valid()) return text->lines.front().rect.height();
  return 0.0f;
}

// Runs are folded into what `metrics` already holds, so it must start out fresh for each line.
// Spans without text are skipped, but one unusable run with text fails the whole line.
bool resolve_docx_frozen_line_metrics(const TextLine& line, DocxFrozenLineMetrics* metrics) {
  for (const auto& span : line.spans) {
    if (span.text.empty()) continue;
    const auto& plan = span.font_plan;
    if (!plan.present || !plan.finalised || !plan.measured_face_verified || !font::FontAdjuster::resolved_font_plan_matches_span(span)) return false;
    const auto run = run_twips(span);
    if (!run) return false;
    const bool visible = has_docx_visible_glyphs(span);
    // Visible glyphs need a real ink extent, otherwise the ink gaps would rest on an empty
    // measurement.
    if (visible && !(plan.ink_top > plan.ink_bottom)) return false;
    if (!fold_run(*run, visible, metrics)) return false;
  }
  return metrics->any_run;
}

DocxLineBoxLeading resolve_docx_line_box_leading(const TextObject* text, const TextLine* line,
                                                 const TextObject* marker) {
  DocxLineBoxLeading result;
  if (text == nullptr || line == nullptr || docx_text_rotation(*text) != 0.0f) return result;
  DocxFrozenLineMetrics frozen;
  if (!resolve_docx_frozen_line_metrics(*line, &frozen) || !frozen.has_ink) return result;
  int64_t above = frozen.box_above;
  int64_t design_above = frozen.design_box_above;
  // A marker can only raise the parts above the baseline; its descent and ink are not used. If its
  // own metrics fail, the line goes on without it.
  if (marker != nullptr && !marker->lines.empty() && docx_text_rotation(*marker) == 0.0f) {
    DocxFrozenLineMetrics marker_metrics;
    if (resolve_docx_frozen_line_metrics(marker->lines.front(), &marker_metrics)) {
      above = std::max(above, marker_metrics.box_above);
      design_above = std::max(design_above, marker_metrics.design_box_above);
    }
  }
  const auto index = line_index(*text, line);
  if (!text->images.empty() && line->rect.valid() && index) {
    const float image = tallest_inline_image_per_line(*text)[*index];
    const auto twips = is_positive_finite(image) ? docx_twips(image) : std::nullopt;
    if (twips && *twips >= 1) {
      // The image is taken to stand on the baseline, so its full height competes with the ascent
      // alone.
      above = std::max(above, *twips);
      design_above = std::max(design_above, *twips);
    }
  }
  int64_t below = frozen.box_below;
  int64_t total = 0;
  if (!add(above, below, &total) || total <= 0) return result;
  const auto pitch = word_line_pitch(*text, total);
  if (!pitch) return result;
  // The pitch is stored before the split, so it can be set in a result that is not valid.
  result.line_pitch = *pitch;
  // A multiple line squeezed below its natural height is split in proportion to the design
  // metrics, while the pitch itself still comes from the Word metrics.
  if (text->line_spacing_type == TextLineSpacingType::kMultiple && *pitch < total) {
    above = design_above;
    below = frozen.design_box_below;
  }
  const DocxWordLineBoxExtents extents = resolve_docx_word_line_box_extents(text->line_spacing_type, above, below, *pitch);
  if (!extents.resolved) return result;
  result.above = extents.above;
  result.below = extents.below;
  // Gaps are measured inwards from the box edges, and a negative one means that the content sticks
  // out.
  result.em_top_gap = result.above - frozen.em_above;
  result.em_bottom_gap = result.below - frozen.em_below;
  result.ink_top_gap = result.above - frozen.ink_above;
  // The lowest ink is signed, so it is added: 60 below the baseline with ink at -45 leaves a gap
  // of 15.
  result.ink_bottom_gap = result.below + frozen.ink_below;
  result.valid = true;
  return result;
}

bool resolve_docx_source_baseline_line_leading(const TextLine* line, const DocxLineBoxLeading& leading,
                                               int64_t* above, int64_t* below) {
  float baseline = 0.0f;
  if (line == nullptr || !line->rect.valid() || !leading.valid ||
      !resolve_docx_source_line_baseline(*line, &baseline)) {
    return false;
  }
  // Both distances are taken from the source baseline to the edges of the source box. A Word part
  // of 210 against a source distance of 10 points, or 200 twips, leaves 10 to add above. The
  // outputs are written only on success.
  const auto source_above = docx_twips(baseline - line->rect.top);
  const auto source_below = docx_twips(line->rect.bottom - baseline);
  if (!source_above || !source_below) return false;
  *above = leading.above - *source_above;
  *below = leading.below - *source_below;
  return true;
}

int64_t resolve_docx_inline_drawing_extra_height_twips(const TextObject& text) {
  if (text.images.empty() || text.lines.empty()) return 0;
  const auto tallest = tallest_inline_image_per_line(text);
  int64_t total = 0;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const float image = tallest[i];
    if (!is_positive_finite(image)) continue;
    float cap = 0.0f;
    for (const auto& span : text.lines[i].spans) {
      const auto& plan = span.font_plan;
      const bool usable = std::isfinite(plan.word_ascent) && std::isfinite(plan.word_line_gap) &&
                          plan.word_line_gap >= 0.0f && plan.word_ascent > 0.0f;
      // The cap is the tallest run part above the baseline, which the line offers the image
      // anyway.
      if (usable) cap = std::max(cap, plan.word_ascent + 0.5f * plan.word_line_gap);
    }
    const float excess = image - cap;
    // An image of 40 points over a cap of 10.5 adds 29.5 points, or 590 twips. A line without a
    // usable cap adds nothing.
    const auto twips = cap > 0.0f && is_positive_finite(excess) ? docx_twips(excess) : std::nullopt;
    // On overflow the total stays at the largest value, as any further addition overflows again.
    if (twips && *twips > 0 && !add(total, *twips, &total)) total = std::numeric_limits<int64_t>::max();
  }
  return total;
}

}  // namespace morvent::core

namespace morvent::utils {
namespace {

// A span with text but no character data cannot be tested for visible glyphs and is counted in.
bool takes_part(const nimbel::common::TextSpan& span) {
  return core::has_docx_visible_glyphs(span) || (span.chars.empty() && !span.text.empty());
}

// Ceiling, in twentieths of a point, of the verified ink extent of the line's runs; the
// largest run font size when some run is not verified; empty for a line without such runs.
std::optional<float> ocr_line_height(const nimbel::common::TextLine& line) {
  float largest_size = 0.0f;
  std::optional<float> top;
  std::optional<float> bottom;
  bool any = false;
  bool verified = true;
  for (const auto& span : line.spans) {
    if (!takes_part(span)) continue;
    any = true;
    const float size = span.style.font_size;
    if (std::isfinite(size) && size > largest_size) largest_size = size;
    const auto& plan = span.font_plan;
    const float shift = span.style.baseline_shift;
    if (!plan.finalised || !plan.measured_face_verified || !std::isfinite(plan.ink_top) ||
        !std::isfinite(plan.ink_bottom) || !(plan.ink_bottom < plan.ink_top) || !std::isfinite(shift)) {
      // The loop goes on, because the fallback needs the largest font size among all the runs.
      verified = false;
      continue;
    }
    top = std::max(top.value_or(plan.ink_top + shift), plan.ink_top + shift);
    bottom = std::min(bottom.value_or(plan.ink_bottom + shift), plan.ink_bottom + shift);
  }
  if (!any) return std::nullopt;
  if (!verified) return largest_size;
  // Both ends are set here, since each run taking part was verified. Ink from 7.03 down to -2.01
  // is 9.04 points, or 180.8 twips, which rounds up to 181 and gives 9.05.
  return std::ceil((*top - *bottom) * 20.0f) / 20.0f;
}

}  // namespace

float resolve_docx_ocr_exact_line_height(const std::vector<nimbel::common::TextLine>& lines, float fallback) {
  float result = 0.0f;
  for (const auto& line : lines) {
    if (const auto height = ocr_line_height(line)) result = std::max(result, *height);
  }
  // The fallback is a floor even when ink was measured: with 12, a line of 9.05 gives 12 and one
  // of 14.2 gives 14.2. Without either the result is 0.
  if (std::isfinite(fallback) && fallback > 0.0f) result = std::max(result, fallback);
  return result;
}

}  // namespace morvent::utils
