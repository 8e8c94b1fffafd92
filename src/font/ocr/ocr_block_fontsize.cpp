/*
 * Gives the lines of one OCR text block a common font size. For visible text, each line becomes a
 * row that adds its present size and, where its width can be trusted, the size at which its text
 * would fill that width to two sets of samples. Their weighted medians yield the block size, which
 * is capped by the container, rounded for word processors and written back with the leftover width
 * as character spacing. The rows point into the caller's lines, so that vector must not be resized
 * in between. An invisible text layer takes a shorter path that only moves sizes already near the
 * median.
 */
#include "font/ocr/ocr_block_fontsize.h"

#include <algorithm>
#include <cmath>

#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/font_data_base.h"
#include "font/font_scanner.h"
#include "font/ocr/ocr_document_font_plan.h"
#include "font/ocr/ocr_line_measures.h"
#include "font/ocr/ocr_textline_fitting.h"
#include "font/ocr/weighted_median.h"
#include "font/positive_finite.h"
#include "model/code_point_classes.h"
#include "model/style_font_names.h"
#include "model/text_orientation.h"
#include "model/utf8.h"

namespace font {
namespace {

using morvent::utils::WeightedSizes;
using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Added before truncation to round to the nearest whole number; it is the float just below one
// half.
constexpr float kHalfPointOffset = 0.49999997f;

// One line of a block as the unification sees it; neutral (all zero) when not measured.
struct OcrRowSolve {
  TextLine* line = nullptr;
  // May be null when neither the line nor the block's first line yields a face; such a row is not
  // measured but still takes the block size.
  const FontInfo* face = nullptr;
  float normal_extent = 0.0f;
  // Predicted width of the text at first_size, without scaling or spacing. Widths at other sizes
  // are derived from it in proportion.
  float natural_width = 0.0f;
  float first_size = 0.0f;
  float target_width = 0.0f;
  int32_t gap_count = 0;
  // Set when the width may be used to derive spacing and the container's width cap.
  bool fitted = false;
  bool horizontal = false;
};

// Blanks count here, because they take up advance and spacing; tabs, line breaks and code point 0
// do not.
bool is_counted(uint32_t cp) { return cp != 0 && cp != 0x09 && cp != 0x0A && cp != 0x0D; }
bool is_visible(uint32_t cp) { return !is_ocr_invisible(cp); }

const FontInfo* span_metrics_font(const TextSpan& span) {
  // A physical face named by the plan decides alone; the family name is not tried after it.
  if (!span.font_plan.physical_id.empty()) return FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
  return first_catalog_font_with_key(nimbel::common::normalized_family_name(span.style));
}

bool begins_tab_segment(const TextSpan& span) {
  return span.leading_tab != 0 || span.leading_tab_count > 0 ||
         std::any_of(span.chars.begin(), span.chars.end(),
                     [](const Char& c) { return c.code_point == 0x09 || c.char_mark; });
}

bool has_tab_semantics(const TextLine& line) {
  return std::any_of(line.spans.begin(), line.spans.end(), begins_tab_segment);
}

// No character box starts at or below the bottom of the boxes above it.
bool is_single_row(const TextLine& line) {
  std::vector<Rect> boxes;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (is_counted(c.code_point) && c.box.valid()) boxes.push_back(c.box);
    }
  }
  // Sorting by top edge makes one pass enough, since the lowest bottom so far then stands for all
  // boxes above.
  std::stable_sort(boxes.begin(), boxes.end(), [](const Rect& a, const Rect& b) {
    return a.top < b.top || (a.top == b.top && a.bottom < b.bottom);
  });
  if (boxes.empty()) return true;
  float bottom = boxes.front().bottom;
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    // With boxes spanning 0..10, 4..12 and 13..20, the third starts below 12 and makes a second
    // row. A box that starts exactly at the bottom does so too.
    if (boxes[i].top >= bottom) return false;
    bottom = std::max(bottom, boxes[i].bottom);
  }
  return true;
}

struct LineCounts {
  // Includes blanks, unlike visible; it weighs the fitted sizes and gives the number of gaps.
  int32_t counted = 0;
  int32_t visible = 0;
  uint32_t last_visible = 0;
};

LineCounts count_line(const TextLine& line) {
  LineCounts counts;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (!is_counted(c.code_point)) continue;
      ++counts.counted;
      if (c.code_point == 0x20 || c.code_point == 0x3000) continue;
      ++counts.visible;
      counts.last_visible = c.code_point;
    }
  }
  return counts;
}

// Left edges of the visible characters with valid boxes, in order.
void append_left_edges(const TextSpan& span, std::vector<float>& edges) {
  for (const Char& c : span.chars) {
    if (is_visible(c.code_point) && c.box.valid()) edges.push_back(c.box.left);
  }
}

// The span at scale 100 and no spacing, with the renderer metrics of its counted code points.
TextSpan natural_copy(const TextSpan& span, const FontInfo& face) {
  TextSpan copy = span;
  // Existing scale and spacing would distort the prediction, which must show the bare glyph
  // advances at the span's own size.
  copy.style.horizontal_scale = 100;
  copy.style.char_spacing = 0.0f;
  nimbel::common::CodePointValues wanted;
  for (const Char& c : span.chars) {
    if (is_counted(c.code_point)) wanted.emplace(c.code_point, 1.0f);
  }
  // Loaded here so that the metrics are in place before callers predict a width from the copy.
  if (!wanted.empty()) morvent::base::FontScanner::load_font_metrics_for_renderer(face, wanted, span.style.font_size);
  return copy;
}

float predicted_width(const TextSpan& copy, const FontInfo& face) {
  return FontAdjuster::predict_docx_word_compatible_run_width(copy, face, GlyphWidthCharFilter::kAll,
                                                              FontAdjuster::renderer_profile_for_docx_span(copy, false));
}

std::string without_blanks(const std::string& text) {
  std::string result;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t cp = morvent::utils::utf8::decode_next(text, &pos);
    if (cp != 0x09 && cp != 0x0A && cp != 0x0D && cp != 0x20 && cp != 0xA0 && cp != 0x200B && cp != 0x3000) {
      // The original bytes are copied, so the result stays comparable with other text stripped the
      // same way.
      result.append(text, start, pos - start);
    }
  }
  return result;
}

// The line's text is the whole recognised text of its one source line.
bool is_complete_line(const TextLine& line) {
  const auto source = common_ocr_source_text(line);
  if (!source) return false;
  std::string text;
  for (const TextSpan& span : line.spans) text += span.text;
  const std::string stripped = without_blanks(text);
  // Blanks are ignored on both sides, so different word spacing does not matter, but a line
  // holding only part of its source text fails. A text of blanks alone is never complete.
  return !stripped.empty() && stripped == without_blanks(*source);
}

// What the whole-line measurement gathers.
struct LineMeasure {
  double natural = 0.0;
  std::vector<float> left_edges;
  uint64_t source_line_id = 0;
  bool one_source_line = true;
  bool any_inked = false;
  bool all_inked = true;
  float ink_left = 0.0f;
  float ink_right = 0.0f;
  bool has_ink_interval = false;
};

void measure_span(const TextSpan& span, const FontInfo& face, double& cursor, LineMeasure& measure) {
  const TextSpan copy = natural_copy(span, face);
  const float width = predicted_width(copy, face);
  const DocxTargetRunGeometry geometry = FontAdjuster::predict_docx_target_run_geometry(
      copy, face, GlyphWidthCharFilter::kAll, FontAdjuster::renderer_profile_for_docx_span(copy, false));
  measure.natural += width;
  const std::size_t before = measure.left_edges.size();
  append_left_edges(span, measure.left_edges);
  // A span with no visible, validly boxed character still adds its width, but has no say in the
  // source line or the ink interval.
  if (measure.left_edges.size() > before) {
    // An unknown source line counts as a mismatch, just like a second, different one.
    if (span.source_line_id == 0 || (measure.source_line_id != 0 && measure.source_line_id != span.source_line_id)) {
      measure.one_source_line = false;
    }
    if (measure.source_line_id == 0) measure.source_line_id = span.source_line_id;
    if (geometry.has_ink) {
      // The geometry is relative to the span, so the cursor moves it into the line: ink starting
      // at 1 in a span that follows 40 units of text lies at 41.
      const float left = static_cast<float>(cursor) + geometry.ink_left;
      const float right = static_cast<float>(cursor) + geometry.ink_right;
      measure.ink_left = measure.has_ink_interval ? std::min(measure.ink_left, left) : left;
      measure.ink_right = measure.has_ink_interval ? std::max(measure.ink_right, right) : right;
      measure.has_ink_interval = true;
      measure.any_inked = true;
    } else {
      measure.all_inked = false;
    }
  }
  cursor += geometry.width > 0.0f ? geometry.width : width;
}

// A short closing line sized by the ink of its source line against its glyphs' ink.
float closing_line_ink_size(const TextLine& line, const LineMeasure& measure, float first_size,
                            const OcrSourceLineTables& tables) {
  // The ink of the source line can be compared only with the same text, so a line that is mixed or
  // cut short gives no size.
  if (!measure.one_source_line || measure.source_line_id == 0 || !is_complete_line(line)) return 0.0f;
  if (!measure.any_inked || !measure.all_inked || !(measure.ink_right > measure.ink_left)) return 0.0f;
  const auto ink = tables.ink_rect(measure.source_line_id);
  if (!ink || !ink->valid()) return 0.0f;
  // Ink scales with the size: source ink 90 wide against glyph ink 100 wide at size 10 gives 9.
  const float size = ink->width() * first_size / (measure.ink_right - measure.ink_left);
  return is_positive_finite(size) ? size : 0.0f;
}

// Pairs of size and character count, so long lines outweigh short ones in the medians.
struct BlockSamples {
  WeightedSizes source;
  WeightedSizes fitted;
};

void measure_whole_line(OcrRowSolve& row, const OcrTextTarget& target, const LineCounts& counts, bool closing,
                        const OcrSourceLineTables& tables, BlockSamples& samples) {
  LineMeasure measure;
  double cursor = 0.0;
  for (const TextSpan& span : row.line->spans) measure_span(span, *row.face, cursor, measure);
  if (!(measure.natural > 0.0)) return;
  row.natural_width = static_cast<float>(measure.natural);
  row.target_width = row.line->rect.width();
  // Word processors are given spacing after every character, the last included, so ten characters
  // have ten gaps there and nine elsewhere.
  row.gap_count = target.word_processor ? counts.counted : counts.counted - 1;
  if (!FontCompensationPolicy::has_stable_ocr_inline_advance_series(measure.left_edges)) return;
  // A closing line is naturally shorter than the others, so its width is not something to fill;
  // its sample comes from the ink instead.
  row.fitted = !closing;
  float size = 0.0f;
  if (row.fitted && is_positive_finite(row.target_width) && is_positive_finite(row.natural_width) &&
      is_positive_finite(row.first_size)) {
    size = row.first_size * row.target_width / row.natural_width;
  }
  if (closing) size = closing_line_ink_size(*row.line, measure, row.first_size, tables);
  if (size > 0.0f) samples.fitted.emplace_back(size, counts.counted);
}

// Spans [begin, end) of a tabbed line fitted to the union of their character boxes.
void measure_segment(const TextLine& line, std::size_t begin, std::size_t end, const FontInfo& face,
                     float first_size, BlockSamples& samples) {
  // The line's own rectangle spans the tab gaps as well, so the segment's width has to come from
  // its characters.
  Rect box;
  bool has_box = false;
  int32_t count = 0;
  std::vector<float> edges;
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const TextSpan& span = line.spans[i];
    for (const Char& c : span.chars) {
      if (!is_counted(c.code_point)) continue;
      ++count;
      if (!c.box.valid()) continue;
      if (has_box) {
        box.union_rect(c.box, false);
      } else {
        box = c.box;
        has_box = true;
      }
    }
    append_left_edges(span, edges);
    sum += predicted_width(natural_copy(span, face), face);
  }
  // One character alone gives no series of advances to judge, so it adds no sample.
  if (count <= 1 || !has_box || !box.valid() || !(sum > 0.0) ||
      !FontCompensationPolicy::has_stable_ocr_inline_advance_series(edges) || !is_positive_finite(box.width()) ||
      !is_positive_finite(first_size)) {
    return;
  }
  const float size = static_cast<float>(box.width() * first_size / sum);
  if (size > 0.0f) samples.fitted.emplace_back(size, count);
}

void measure_tab_segments(const TextLine& line, const FontInfo& face, float first_size, BlockSamples& samples) {
  std::size_t begin = 0;
  // Runs one step past the last span to close the final segment. Starting at 1 keeps a tab on the
  // first span from making an empty one: with tabs on spans 0 and 2 of 4, the segments are [0, 2)
  // and [2, 4).
  for (std::size_t i = 1; i <= line.spans.size(); ++i) {
    if (i < line.spans.size() && !begins_tab_segment(line.spans[i])) continue;
    measure_segment(line, begin, i, face, first_size, samples);
    begin = i;
  }
}

// Lowers h to the smallest cap any row sets and never raises it. A limit that is not positive is
// ignored, and without a usable cap h comes back unchanged.
float contained_size(float h, const std::vector<OcrRowSolve>& rows, const OcrBlockContainerBounds& bounds) {
  std::optional<float> cap;
  const auto consider = [&cap](float value) {
    if (is_positive_finite(value)) cap = std::min(cap.value_or(value), value);
  };
  if (bounds.width_limit > 0.0f) {
    for (const OcrRowSolve& row : rows) {
      if (row.fitted && row.horizontal && row.natural_width > 0.0f && row.first_size > 0.0f && row.target_width > 0.0f) {
        // A row may keep its own width even where that exceeds the limit. With size 10, natural
        // width 200, line width 180 and limit 190 the cap is 9.5.
        consider(row.first_size * std::max(row.target_width, bounds.width_limit) / row.natural_width);
      }
    }
  }
  if (bounds.height_limit > 0.0f) {
    for (const OcrRowSolve& row : rows) {
      if (row.face != nullptr) {
        // Every row gets an equal share of the height, unmeasured ones included. A height of 60
        // over 3 rows leaves 20 each, and a face whose line is 90 high at size 72 then allows 16.
        consider(bounds.height_limit / static_cast<float>(rows.size()) * 72.0f / face_line_height_72(*row.face));
      }
    }
  }
  return cap && *cap > 0.0f && h > *cap ? *cap : h;
}

void apply_row(const OcrRowSolve& row, const OcrTextTarget& target, float h) {
  // With no usable block size the spans keep their sizes, but spacing and line height are still
  // set.
  const bool valid = is_positive_finite(h);
  const float line_height_72 = row.face != nullptr ? face_line_height_72(*row.face) : 0.0f;
  const float face_height = row.face != nullptr ? (valid ? h : row.first_size) * line_height_72 / 72.0f : 0.0f;
  float spacing = 0.0f;
  if (valid && row.fitted && row.gap_count > 0 && row.first_size > 0.0f && row.natural_width > 0.0f) {
    const float left = row.target_width - row.natural_width * h / row.first_size;
    if (left > 0.0f) spacing = left / static_cast<float>(row.gap_count);
  }
  for (TextSpan& span : row.line->spans) {
    if (valid) span.style.font_size = h;
    span.style.char_spacing = spacing;
    span.style.has_char_spacing = false;
    if (target.word_processor) {
      // The extent measured from the source line goes before the height computed from the face,
      // and neither may bring the line height below the font size.
      span.style.line_height = std::max(span.style.font_size, row.normal_extent > 0.0f ? row.normal_extent : face_height);
    }
  }
}

// The searchable PDF: lines near the character-weighted median size take it.
void unify_searchable_block(std::vector<TextLine>& lines, float tolerance) {
  if (lines.size() < 2) return;
  std::vector<std::pair<float, int32_t>> records;
  for (const TextLine& line : lines) {
    int32_t count = 0;
    for (const TextSpan& span : line.spans) count += static_cast<int32_t>(span.chars.size());
    // Also keeps lines without spans out, so front() is valid here.
    if (count > 0) records.emplace_back(line.spans.front().style.font_size, count);
  }
  if (records.size() < 2) return;
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int64_t total = 0;
  for (const auto& record : records) total += record.second;
  const int64_t half = total / 2;
  int64_t running = 0;
  float median = records.back().first;
  for (const auto& [size, count] : records) {
    running += count;
    // Sizes 9, 10 and 14 with 10, 30 and 5 characters total 45, half 22; the running count passes
    // that at size 10.
    if (running >= half) {
      median = size;
      break;
    }
  }
  for (TextLine& line : lines) {
    if (line.spans.empty()) continue;
    const float size = line.spans.front().style.font_size;
    // Written as a negation so that a size that is not a number is left alone as well. With median
    // 10 and tolerance 0.1, sizes from 9 to 11 are moved.
    if (size == median || !(std::fabs(size - median) <= tolerance * median)) continue;
    for (TextSpan& span : line.spans) span.style.font_size = median;
    const FontInfo* face = span_metrics_font(line.spans.front());
    if (face == nullptr) continue;
    const bool horizontal = morvent::utils::TextOrientation::is_text_line_horizontal_by_rect(line.rect, 1.6f, 0.625f);
    // Comes after the size change, since the spacing has to suit the new size. Without a face the
    // line keeps its new size and its old spacing.
    spread_searchable_ocr_spacing(line, *face, horizontal);
  }
}

// For example 10.3 becomes 10.5 and 10.2 becomes 10; 0.1 would truncate to 0 and is held at 0.5.
float docx_half_points(float h) { return std::max(0.5f, std::trunc(2.0f * h + kHalfPointOffset) / 2.0f); }

}  // namespace

const FontInfo* ocr_metrics_font(const TextLine& line) {
  const bool empty_catalogue = nimbel::font::FontDataBase::get_font_info().empty();
  for (const TextSpan& span : line.spans) {
    if (!span.font_plan.physical_id.empty()) return FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
    // Family lookups are skipped, but the loop goes on because a later span may name a physical
    // face.
    if (empty_catalogue) continue;
    if (const FontInfo* face = first_catalog_font_with_key(nimbel::common::normalized_family_name(span.style))) return face;
  }
  return nullptr;
}

void unify_ocr_block_fontsize(std::vector<TextLine>& lines, const OcrTextTarget& target,
                              const OcrSourceLineTables& tables, float tolerance,
                              const std::optional<OcrBlockContainerBounds>& bounds) {
  if (target.invisible_text_layer) {
    unify_searchable_block(lines, tolerance);
    return;
  }
  std::vector<OcrRowSolve> rows;
  BlockSamples samples;
  // Stands in for lines that find no face of their own.
  const FontInfo* block_face = lines.empty() ? nullptr : ocr_metrics_font(lines.front());
  float widest_before = 0.0f;
  for (TextLine& line : lines) {
    if (line.spans.empty()) continue;
    OcrRowSolve row;
    row.line = &line;
    row.face = ocr_metrics_font(line);
    if (row.face == nullptr) row.face = block_face;
    row.first_size = line.spans.front().style.font_size;
    row.normal_extent = source_line_normal_extent(line, tables);
    row.horizontal = line.horizontal;
    const LineCounts counts = count_line(line);
    const bool single_row = is_single_row(line);
    const float width = line.rect.width();
    const bool closing = utils::classify_codepoint(counts.last_visible) == utils::Script::kPunctuation &&
                         counts.visible > 0 && is_positive_finite(width) && width < widest_before;
    // Updated only after the closing test, which must compare the line with earlier ones alone.
    if (is_positive_finite(width)) widest_before = std::max(widest_before, width);
    if (single_row && is_positive_finite(row.first_size) && counts.visible > 0) {
      samples.source.emplace_back(row.first_size, counts.visible);
    }
    const bool tabs = has_tab_semantics(line);
    if (row.face != nullptr && line.horizontal) {
      // Tabbed lines are fitted piece by piece and stay unfitted as rows, so they receive the
      // block size without extra spacing.
      if (single_row && tabs && !closing && is_positive_finite(row.first_size)) {
        measure_tab_segments(line, *row.face, row.first_size, samples);
      } else if (single_row && !tabs && line.rect.valid() && is_positive_finite(row.first_size) && counts.counted >= 2) {
        measure_whole_line(row, target, counts, closing, tables, samples);
      }
    }
    // Unmeasured rows are kept too, as they take the common size and their share of the
    // container's height.
    rows.push_back(row);
  }
  const float s1 = morvent::utils::weighted_median_positive(samples.source);
  const float s2 = morvent::utils::weighted_median_positive(samples.fitted);
  // With both medians the smaller wins, so 10.5 and 9.8 give 9.8; with only one, the maximum picks
  // it.
  float h = s1 > 0.0f && s2 > 0.0f ? std::min(s1, s2) : std::max(s1, s2);
  if (bounds && is_positive_finite(h)) h = contained_size(h, rows, *bounds);
  if (target.word_processor && is_positive_finite(h)) h = docx_half_points(h);
  // Written back only after every line is measured, because the measurements read the original
  // sizes.
  for (const OcrRowSolve& row : rows) apply_row(row, target, h);
}

}  // namespace font
