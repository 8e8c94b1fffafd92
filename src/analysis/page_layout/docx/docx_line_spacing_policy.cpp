/*
 * Picks a Word line rule and value for paragraphs, list bodies and text frames from the source
 * geometry and the frozen font metrics. The decision functions leave their input unchanged and
 * return a record that has effect once a caller applies it. Only the path constraint and the final
 * spacing pass write into the paragraph. The frame decision starts from the body decision and
 * keeps it as its fallback, while the list decision measures one pitch over the whole list and
 * divides it by each item's own line height. Values are points, except where a calculation works
 * in whole twips, twentieths of a point.
 */
#include "analysis/page_layout/docx/docx_line_spacing_policy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/geometry/line_advance.h"
#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "analysis/page_layout/docx/docx_text_frame_policy.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PathComponents;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

using Decision = DocxLineSpacingDecision;

constexpr double kAutoLineUnits = static_cast<double>(kWordAutoLineUnits);
// An exact line shorter than one twip hides the text; this is the shortest written.
constexpr float kOneTwip = 0.05f;
// Ink ascent over this share of the line box keeps the ink inside an exact line.
constexpr float kInkShareOfLine = 0.8f;
// A list gap this much wider than the median (in line heights) is a paragraph gap.
constexpr float kListParagraphGap = 0.75f;

bool positive_finite(double value) { return value > 0.0 && std::isfinite(value); }

// Exact values are raised to at least one point here, so a zero or negative advance cannot produce
// a line that hides its text.
Decision exact(float advance) { return {true, TextLineSpacingType::kExact, std::max(advance, 1.0f)}; }
Decision single() { return {true, TextLineSpacingType::kSingle, 1.0f}; }

bool has_overlays(const TextLine& line) {
  return std::any_of(line.spans.begin(), line.spans.end(), [](const TextSpan& span) { return !span.overlays.empty(); });
}

bool has_overlays(const TextObject& text) { return std::any_of(text.lines.begin(), text.lines.end(), [](const TextLine& l) { return has_overlays(l); }); }

// Compares with zero, not with the rotation tolerance that the text frame and path functions use,
// so a tilt too small for them still sends a paragraph down the rotated branch.
bool exactly_upright(const TextObject& text) {
  return text.rotation == 0.0f &&
         std::all_of(text.lines.begin(), text.lines.end(), [](const TextLine& line) { return line.rotation == 0.0f; });
}

// A single line's height from its box, else the object's; 0 without either.
float single_line_height(const TextObject& text) {
  if (text.lines.front().rect.valid()) return text.lines.front().rect.height();
  return text.rect.valid() ? text.rect.height() : 0.0f;
}

// A one-line paragraph tall enough for its ink (or, unmeasured, its font size).
float with_ink_floor(const TextObject& text, float advance) {
  const TextLine& line = text.lines.front();
  float baseline = 0.0f;
  float ink = 0.0f;
  // The baseline value itself is not used; finding one is a condition for trusting the ink ascent.
  // An ink ascent of 10 points needs a line of 10 / 0.8 = 12.5 points, and a larger advance is
  // kept.
  if (resolve_visible_line_baseline(line, baseline) && resolve_frozen_word_ink_ascent(line, ink)) {
    const float needed = ink / kInkShareOfLine;
    return std::isfinite(needed) ? std::max(needed, advance) : advance;
  }
  if (line.spans.empty()) return advance;
  float size = 0.0f;
  for (const TextSpan& span : line.spans) {
    if (std::isfinite(span.style.font_size)) size = std::max(size, span.style.font_size);
  }
  // With no finite positive font size there is nothing to hold the line open for, so the source
  // advance stands.
  return size > 0.0f ? std::max(size, advance) : advance;
}

// A rotated paragraph of one line: its largest design (else style) font size, else its Word
// line height, else 1.
float rotated_single_line_advance(const TextObject& text) {
  const TextLine& line = text.lines.front();
  if (std::any_of(line.spans.begin(), line.spans.end(), is_ocr_keyed_span)) return utils::resolve_docx_box_line_advance(text);
  // Stays empty until a finite size is seen, so the Word line height below takes over both when
  // the spans have no finite size and when the largest is not positive.
  std::optional<float> largest;
  for (const TextSpan& span : line.spans) {
    const float size = span.extracted_font_size > 0.0f ? span.extracted_font_size : span.style.font_size;
    if (std::isfinite(size)) largest = std::max(largest.value_or(size), size);
  }
  if (largest && positive_finite(*largest)) return *largest;
  const float auto_height = resolve_docx_auto_line_height(text);
  return positive_finite(auto_height) ? auto_height : 1.0f;
}

// Twips of a length, rounded to nearest; none when not finite or out of the 64-bit range.
std::optional<int64_t> checked_twips(double points) {
  const double twips = std::round(points * 20.0);
  // The bound is 2 to the 63rd; casting a value at or beyond it to int64_t would be undefined.
  if (!std::isfinite(twips) || std::fabs(twips) >= 9.2233720368547758e18) return std::nullopt;
  return static_cast<int64_t>(twips);
}

// A one-line title frame: the exact line of N twips whose box puts the baseline M twips below
// the frame top (the box splits its extra N - A - D evenly around the A + D of the runs).
std::optional<float> title_baseline_line(const TextObject& text) {
  const Rect frame = text.frame_rect.valid() ? text.frame_rect
                                             : resolve_docx_horizontal_text_frame_rect_after_font_metrics(text, 0.0f);
  if (!frame.valid()) return std::nullopt;
  FrozenWordLineBox box;
  float baseline = 0.0f;
  if (!resolve_frozen_word_line_box(text, box) || !resolve_visible_line_baseline(text.lines.front(), baseline)) {
    return std::nullopt;
  }
  const auto a = checked_twips(box.ascent);
  const auto d = checked_twips(box.descent);
  const auto h = checked_twips(frame.height());
  const auto m = checked_twips(static_cast<double>(baseline) - frame.top);
  // The solution is used only when the baseline lies inside the frame but nearer its top than the
  // runs' ascent, and the frame is shorter than the runs' ascent plus descent. Otherwise the
  // caller goes on to its ordinary choices.
  if (!a || !d || !h || !m || !(*m < *a && *h < *a + *d && *m > 0)) return std::nullopt;
  // Solves M = A + (N - A - D) / 2 for N. With A = 200, D = 50 and M = 150 this gives N = 150
  // twips, or 7.5 points: the box is 100 twips short of A + D, half of that comes off the top, and
  // the baseline lands at 150.
  const int64_t n = *d + 2 * *m - *a;
  if (n == 0) return std::nullopt;
  float value = std::max(static_cast<float>(n) / 20.0f, 1.0f);
  float ink = 0.0f;
  if (resolve_frozen_word_ink_ascent(text.lines.front(), ink)) {
    // Room for the ink outranks the baseline position: an ink ascent of 8 points raises a solved
    // 7.5 to 10, and the baseline then sits lower than the solution asked for.
    const float needed = ink / kInkShareOfLine;
    if (std::isfinite(needed) && needed > value) value = std::max(needed, 1.0f);
  }
  return value;
}

// The level of an item: its own, else from its marker's numbers, within the numbering's levels.
int item_level(const ListObject& list, std::size_t item) {
  int level = -1;
  std::size_t segments = 0;
  if (item < list.items.size()) {
    level = list.items[item].level;
    segments = list.items[item].number_path.size();
  }
  // A number path of three parts means level 2, counted from zero; an item with neither a level
  // nor a path is on level 0. If the numbering defines only two levels, the clamp below turns that
  // 2 into 1.
  if (level < 0) level = segments > 0 ? static_cast<int>(segments) - 1 : 0;
  if (!list.numbering.levels.empty()) level = std::clamp(level, 0, static_cast<int>(list.numbering.levels.size()) - 1);
  return level;
}

bool is_plain_body(const TextObject& body) {
  return !body.lines.empty() && !has_ocr_keyed_span(body) && !has_overlays(body) && exactly_upright(body);
}

// Only these bodies may receive a new spacing. Wrapped bodies, or ones with another rule, still
// contribute their baselines to the list's pitch.
bool is_single_line_single(const TextObject& body) {
  return body.lines.size() == 1 && body.line_spacing_type == TextLineSpacingType::kSingle;
}

// The body's Word line height, widened by a taller marker: the marker's ascent over the body's
// descent.
std::optional<float> marked_line_height(const ListObject& list, std::size_t index) {
  // The index must be within item_objects; only the marker index is checked. With a marker ascent
  // of 14 and a body of 11 over 3, the result is 17; the marker's descent plays no part.
  const TextObject& body = list.item_objects[index];
  if (index >= list.marker_objects.size()) return std::nullopt;
  FrozenWordLineBox body_box;
  FrozenWordLineBox marker_box;
  if (!resolve_frozen_word_line_box(body, body_box) || !resolve_frozen_word_line_box(list.marker_objects[index], marker_box)) {
    return std::nullopt;
  }
  return std::max(marker_box.ascent, body_box.ascent) + body_box.descent;
}

// The baselines of every body line in order, and the lines' heights (at least 1); false when a
// baseline is missing.
bool collect_list_lines(const ListObject& list, std::vector<float>& baselines, std::vector<float>& heights) {
  for (const TextObject& body : list.item_objects) {
    for (const TextLine& line : body.lines) {
      float baseline = 0.0f;
      if (!resolve_visible_line_baseline(line, baseline)) return false;
      // Both vectors grow together, one entry per line, because the pitch test pairs each gap with
      // the heights of the lines on either side of it. After a false return they may be partly
      // filled.
      baselines.push_back(baseline);
      heights.push_back(std::max(line.rect.valid() ? line.rect.height() : resolve_docx_visible_line_height(line), 1.0f));
    }
  }
  return true;
}

// The baselines are evenly pitched: no gap reaches a paragraph gap beyond the lower median.
bool evenly_pitched(const std::vector<float>& baselines, const std::vector<float>& heights) {
  // Needs at least two baselines, since the median is read from a list of gaps that must not be
  // empty; the caller asks for three.
  std::vector<float> gaps;
  for (std::size_t k = 1; k < baselines.size(); ++k) {
    const float gap = baselines[k] - baselines[k - 1];
    // A baseline that does not move down the page, as when a list continues at the top of another
    // column, rules out a common pitch.
    if (!positive_finite(gap)) return false;
    gaps.push_back(gap);
  }
  std::vector<float> sorted = gaps;
  std::sort(sorted.begin(), sorted.end());
  // The lower median keeps wide gaps from setting the norm when they make up half of the list:
  // gaps of 12, 12, 30 and 30 give 12.
  const float median = sorted[(sorted.size() - 1) / 2];
  for (std::size_t k = 0; k < gaps.size(); ++k) {
    if (gaps[k] - median >= kListParagraphGap * std::min(heights[k], heights[k + 1])) return false;
  }
  return true;
}

Decision list_body_decision(const ListObject& list, std::size_t index, float advance) {
  const TextObject& body = list.item_objects[index];
  const float auto_height = resolve_docx_auto_line_height(body);
  const auto marked = marked_line_height(list, index);
  // Dividing by a height smaller than the one Word will use would give too large a multiple, so
  // the greater of the two estimates counts.
  const float height = marked ? std::max(*marked, auto_height) : auto_height;
  if (!positive_finite(height)) return {};
  if (has_overlays(body.lines.front())) return single();
  const double lines = static_cast<double>(advance) / height;
  if (!positive_finite(lines)) return {};
  // A multiple that rounds to exactly one line in Word's units is written as single. An advance of
  // 15 over a height of 12 becomes a multiple of 1.25.
  if (std::lround(lines * kAutoLineUnits) == static_cast<long>(kAutoLineUnits)) return single();
  return {true, TextLineSpacingType::kMultiple, static_cast<float>(lines)};
}

// The path stands for a rule under the line or a shape around it.
bool line_hugs_path(const Rect& line, const PathObject& path) {
  const Rect& p = path.bbox;
  if (!p.valid() || !line.valid() || !line.intersect(p, 0.0f)) return false;
  const Rect i{std::max(line.left, p.left), std::max(line.top, p.top), std::min(line.right, p.right),
               std::min(line.bottom, p.bottom)};
  if (!i.valid()) return false;
  const float lw = line.width();
  const float lh = line.height();
  const float pw = p.width();
  const float ph = p.height();
  if (!(lw > 0.0f && lh > 0.0f && pw > 0.0f && ph > 0.0f)) return false;
  // The path may be at most a quarter wider than the line, and four fifths of its width must
  // overlap it, so table borders or page-wide rules do not match a short line.
  if (!(1.25f * lw >= pw && i.width() >= 0.8f * pw)) return false;
  const float centre = (p.top + p.bottom) / 2.0f;
  // A rule is flat and lies low in the line. For a line from 100 to 112 it is at most 3 thick, at
  // least 12 wide, and centred between 106 and 113.2.
  const bool rule = pw >= lh && 0.25f * lh >= ph && centre >= line.top + 0.5f * lh && centre <= line.bottom + 0.1f * lh;
  // A path up to one and a half line heights tall may also be a shape around the text, if the
  // overlap covers three quarters of the lower of the two. Anything taller fails, since a rule is
  // at most a quarter of the line height.
  if (1.5f * lh >= ph) return rule || i.height() >= 0.75f * std::min(ph, lh);
  return rule;
}

bool line_hugs_any(const Rect& line, const std::vector<PathObject>& paths) {
  return std::any_of(paths.begin(), paths.end(), [&line](const PathObject& path) { return line_hugs_path(line, path); });
}

float whole_twips(float points) {
  // Non-finite and negative spaces become 0; 3.12 points is 62.4 twips and comes back as 3.1.
  if (!std::isfinite(points)) return 0.0f;
  return static_cast<float>(std::round(std::max(static_cast<double>(points), 0.0) * 20.0) / 20.0);
}

}  // namespace

Decision resolve_docx_line_spacing_after_font_metrics(const TextObject& text, bool ink_floor) {
  if (text.lines.empty()) return {};
  const std::size_t n = text.lines.size();
  // The order of the tests matters: rotation is decided before OCR and OCR before overlays, so
  // overlays lead to single spacing only in upright text without OCR spans. The ink floor is
  // reached only after all three.
  if (!exactly_upright(text)) {
    return exact(n == 1 ? rotated_single_line_advance(text) : utils::resolve_docx_box_line_advance(text));
  }
  if (has_ocr_keyed_span(text)) return exact(n >= 2 ? utils::resolve_docx_box_line_advance(text) : single_line_height(text));
  if (has_overlays(text)) return single();
  const float advance = resolve_docx_source_line_advance(text);
  return exact(ink_floor && n == 1 ? with_ink_floor(text, advance) : advance);
}

std::vector<Decision> resolve_docx_list_body_line_spacing_after_font_metrics(const ListObject& list) {
  const std::size_t count = list.item_objects.size();
  std::vector<Decision> decisions(count);
  if (count < 2) return decisions;
  for (std::size_t i = 0; i < count; ++i) {
    if (i < list.item_groups.size() && !list.item_groups[i].empty()) return decisions;
    // One nested group, unsuitable body or differing level leaves the whole list undecided,
    // because the pitch is shared by all items.
    if (!is_plain_body(list.item_objects[i]) || item_level(list, i) != item_level(list, 0)) return decisions;
  }
  const auto counted = std::count_if(list.item_objects.begin(), list.item_objects.end(), is_single_line_single);
  std::vector<float> baselines;
  std::vector<float> heights;
  // Three baselines give two gaps to compare, and at least two bodies must be able to take the
  // result.
  if (!collect_list_lines(list, baselines, heights) || baselines.size() < 3 || counted < 2) return decisions;
  if (!evenly_pitched(baselines, heights)) return decisions;
  const float advance = utils::resolve_uniform_line_advance_from_centers(baselines);
  if (!positive_finite(advance)) return decisions;
  for (std::size_t i = 0; i < count; ++i) {
    if (is_single_line_single(list.item_objects[i])) decisions[i] = list_body_decision(list, i, advance);
  }
  return decisions;
}

float resolve_docx_list_item_line_height_after_font_metrics(const ListObject& list, std::size_t index) {
  if (index >= list.item_objects.size()) return 0.0f;
  const TextObject& body = list.item_objects[index];
  // The answer follows the spacing stored on the body now, so a list decision has to be applied
  // before it shows up here.
  if (body.line_spacing_type == TextLineSpacingType::kExact) {
    return positive_finite(body.line_spacing) ? body.line_spacing : 0.0f;
  }
  const auto marked = marked_line_height(list, index);
  const float height = marked ? *marked : resolve_docx_auto_line_height(body);
  if (!positive_finite(height)) return 0.0f;
  if (body.line_spacing_type == TextLineSpacingType::kMultiple && positive_finite(body.line_spacing)) {
    // The multiple is rounded to Word's units first, so the height matches what can be stored; one
    // that rounds to nothing falls through to the plain height.
    const long units = std::lround(static_cast<double>(body.line_spacing) * kAutoLineUnits);
    if (units >= 1) return static_cast<float>(height * units / kAutoLineUnits);
  }
  return height;
}

Decision resolve_docx_text_frame_line_spacing_after_font_metrics(const TextObject& text) {
  const Decision body = resolve_docx_line_spacing_after_font_metrics(text, false);
  if (text.lines.empty() || !text.rect.valid()) return body;
  const bool ocr = has_ocr_keyed_span(text);
  const bool one_line = text.lines.size() == 1 && !ocr;
  const bool rotated = std::fabs(text.rotation) > utils::kRotationTolerance ||
                       std::any_of(text.lines.begin(), text.lines.end(),
                                   [](const TextLine& line) { return std::fabs(line.rotation) > utils::kRotationTolerance; });
  if (rotated && one_line) return body;
  if (!rotated && one_line && text.type == ObjectType::kTitle) {
    if (const auto line = title_baseline_line(text)) return {true, TextLineSpacingType::kExact, *line};
  }
  if (!ocr) {
    if (text.lines.size() == 1 && !has_overlays(text.lines.front())) {
      const Decision inked = resolve_docx_line_spacing_after_font_metrics(text, true);
      if (inked.resolved && inked.type == TextLineSpacingType::kExact) return inked;
    }
    // Frames with several lines or with overlays take the source pitch as an exact line, even
    // where the body decision was single spacing.
    return exact(resolve_docx_source_line_advance(text));
  }
  // Rounding down to whole twips keeps the lines together within the frame: 100 points over 3
  // lines is 666 twips each, or 33.3 points.
  const double share = std::floor(static_cast<double>(text.rect.height()) * 20.0 / static_cast<double>(text.lines.size()));
  if (!(share > 0.0)) return body;
  float line = static_cast<float>(share / 20.0);
  // A frame taller than its text must not spread the lines beyond their own pitch.
  if (text.lines.size() >= 2) line = std::min(line, utils::resolve_docx_box_line_advance(text));
  return exact(line);
}

bool constrain_docx_line_spacing_to_source_paths(TextObject& text, const PathComponents& paths) {
  if (text.lines.size() != 1 || std::fabs(text.rotation) > utils::kRotationTolerance ||
      std::fabs(text.lines.front().rotation) > utils::kRotationTolerance) {
    return false;
  }
  const Rect& line = text.lines.front().rect;
  // An invalid line rectangle matches no path, so the height stored below comes from a valid one.
  // A match replaces whatever spacing was set before.
  if (!line_hugs_any(line, paths.line_segments) && !line_hugs_any(line, paths.non_line_paths)) return false;
  text.line_spacing_type = TextLineSpacingType::kExact;
  text.line_spacing = std::max(line.height(), 1.0f);
  return true;
}

void finalize_docx_paragraph_spacing(TextObject& text) {
  text.space_before = whole_twips(text.space_before);
  text.space_after = whole_twips(text.space_after);
  // For these two rules the value is a number of lines, so the repair is 1 line; for the others it
  // is a length in points.
  const bool counts_lines = text.line_spacing_type == TextLineSpacingType::kMultiple ||
                            text.line_spacing_type == TextLineSpacingType::kSingle;
  if (counts_lines) {
    if (!positive_finite(text.line_spacing)) text.line_spacing = 1.0f;
    return;
  }
  text.line_spacing_type = TextLineSpacingType::kExact;
  if (!positive_finite(text.line_spacing)) text.line_spacing = kOneTwip;
}

}  // namespace morvent::core
