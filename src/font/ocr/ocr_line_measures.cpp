/*
 * Measures a text line from two sides: the geometry of the source lines its spans came from,
 * looked up by id in the tables, and the glyph metrics of a face at 72 pt. Line sampling divides
 * the first by the second to get font sizes. Data that cannot be used is skipped item by item, and
 * when nothing is left each measure returns its own fallback, such as 0, 72, -1 or no value, which
 * callers have to test.
 */
#include "font/ocr/ocr_line_measures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "font/font_adjuster.h"
#include "font/positive_finite.h"
#include "model/positive_finite_median.h"
#include "model/utf8.h"

namespace font {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr uint32_t kSoftHyphen = 0x00AD;
constexpr uint32_t kHyphenMinus = 0x002D;
constexpr uint32_t kIdeographicSpace = 0x3000;

// No-break space and zero width space count as inked here, although is_ocr_invisible lists them.
bool holds_inked_char(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), [](const nimbel::common::Char& c) {
    return !is_ocr_blank(c.code_point) && c.code_point != kIdeographicSpace;
  });
}

std::vector<uint32_t> text_code_points(const std::string& text) {
  std::vector<uint32_t> result;
  // The loop has no step of its own; decode_next moves pos past each character it reads.
  for (std::size_t pos = 0; pos < text.size();) result.push_back(morvent::utils::utf8::decode_next(text, &pos));
  return result;
}

std::vector<uint32_t> line_code_points(const TextLine& line) {
  std::vector<uint32_t> result;
  for (const TextSpan& span : line.spans) {
    for (const auto& c : span.chars) result.push_back(c.code_point);
  }
  return result;
}

// Top and bottom are set together, so either both are present or neither is. Heights can hold
// values while they are empty, when a glyph has a height but no finite edges.
struct InkTally {
  std::vector<float> heights;
  std::optional<float> top;
  std::optional<float> bottom;
};

InkTally tally_ink(const std::vector<uint32_t>& code_points, const nimbel::common::FontInfo& face) {
  InkTally tally;
  for (uint32_t cp : code_points) {
    if (is_ocr_blank(cp) || cp == kIdeographicSpace) continue;
    // A soft hyphen is measured as the hyphen-minus it looks like when printed. Characters without
    // metrics or without a positive ink height are passed over.
    const auto metrics = face.char_metrics.find(cp == kSoftHyphen ? kHyphenMinus : cp);
    if (!metrics || !is_positive_finite(metrics->ink_height_72)) continue;
    tally.heights.push_back(metrics->ink_height_72);
    if (std::isfinite(metrics->ink_top_72) && std::isfinite(metrics->ink_bottom_72)) {
      // With y up, the union takes the greatest top and the least bottom; value_or seeds it with
      // the first glyph. Tops 52 and 70 with bottoms 0 and -15 give 70 and -15.
      tally.top = std::max(tally.top.value_or(metrics->ink_top_72), metrics->ink_top_72);
      tally.bottom = std::min(tally.bottom.value_or(metrics->ink_bottom_72), metrics->ink_bottom_72);
    }
  }
  return tally;
}

}  // namespace

std::vector<uint64_t> distinct_source_line_ids(const TextLine& line) {
  std::vector<uint64_t> ids;
  std::set<uint64_t> seen;
  for (const TextSpan& span : line.spans) {
    // Id 0 stands for no source line. The set drops repeats while the vector keeps span order: 7,
    // 0, 7, 3 gives 7, 3.
    if (span.source_line_id != 0 && seen.insert(span.source_line_id).second) ids.push_back(span.source_line_id);
  }
  return ids;
}

bool is_ocr_blank(uint32_t cp) { return cp == 0 || cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0x20; }

bool is_ocr_invisible(uint32_t cp) {
  return is_ocr_blank(cp) || cp == 0x00A0 || cp == 0x200B || cp == kIdeographicSpace;
}

float median_positive(std::vector<float> values) {
  const std::optional<double> median = morvent::common::positive_finite_median({values.begin(), values.end()});
  return static_cast<float>(median.value_or(0.0));
}

float source_line_normal_extent(const TextLine& line, const OcrSourceLineTables& tables) {
  std::optional<float> smallest;
  for (uint64_t id : distinct_source_line_ids(line)) {
    // Skips a source line whose known axis runs across the line: for a horizontal line, axis (0,
    // 1) is dropped and (1, 0) kept. A source line without an axis still takes part.
    if (const auto axis = tables.axis(id); axis && (std::fabs(axis->x) < std::fabs(axis->y)) == line.horizontal) {
      continue;
    }
    const auto extent = tables.normal_extent(id);
    if (extent && is_positive_finite(*extent)) smallest = std::min(smallest.value_or(*extent), *extent);
  }
  if (smallest) return *smallest;
  if (!line.rect.valid()) return 0.0f;
  return line.horizontal ? line.rect.height() : line.rect.width();
}

// The axes are not checked here, so the extents mean something only once
// source_axes_match_textline holds; measure_line asks for them under that condition.
float source_textline_representative_ink_extent(const TextLine& line, const OcrSourceLineTables& tables) {
  std::vector<float> extents;
  for (uint64_t id : distinct_source_line_ids(line)) {
    const auto extent = tables.ink_normal_extent(id);
    if (extent && is_positive_finite(*extent)) extents.push_back(*extent);
  }
  return median_positive(std::move(extents));
}

std::optional<std::string> common_ocr_source_text(const TextLine& line) {
  std::optional<uint64_t> id;
  std::optional<std::string> text;
  for (const TextSpan& span : line.spans) {
    // Blank spans are passed over before the id checks, so a space from another source line does
    // not break the match, while an inked span with id 0 does.
    if (!holds_inked_char(span)) continue;
    if (span.source_line_id == 0) return std::nullopt;
    if (id && *id != span.source_line_id) return std::nullopt;
    id = span.source_line_id;
    if (span.font_name.empty()) continue;
    if (text && *text != span.font_name) return std::nullopt;
    text = span.font_name;
  }
  return text;
}

OcrInkMetrics72 target_textline_ink_metrics_72(const TextLine& line, const nimbel::common::FontInfo& face) {
  InkTally tally;
  if (const auto source = common_ocr_source_text(line)) tally = tally_ink(text_code_points(*source), face);
  // The line's own characters are measured when there is no common source text or when none of its
  // glyphs has a usable height in the face.
  if (tally.heights.empty()) tally = tally_ink(line_code_points(line), face);
  OcrInkMetrics72 result;
  result.median_ink_height = median_positive(tally.heights);
  // Clamped at 0, which the size formulas read as unknown and so do not divide by.
  if (tally.top && tally.bottom) result.union_ink_extent = std::max(0.0f, *tally.top - *tally.bottom);
  if (tally.top) result.union_ink_top = std::max(0.0f, *tally.top);
  return result;
}

float face_line_height_72(const nimbel::common::FontInfo& face) {
  const float height = face.ascent_72 + face.descent_72;
  // The result serves as a divisor when sizes are derived from a line extent, so it has to stay
  // above zero.
  return is_positive_finite(height) ? height : 72.0f;
}

double docx_ocr_line_natural_width(const TextLine& line, const nimbel::common::FontInfo& face, float size) {
  double sum = 0.0;
  for (const TextSpan& span : line.spans) {
    float width = 0.0f;
    if (is_positive_finite(size) && size != span.style.font_size) {
      // The new size goes on a copy, so that measuring leaves the page's span as it was. Spans
      // already at that size are measured directly.
      TextSpan resized = span;
      resized.style.font_size = size;
      width = FontAdjuster::predict_docx_word_compatible_run_width(
          resized, face, GlyphWidthCharFilter::kAll, FontAdjuster::renderer_profile_for_docx_span(resized, false));
    } else {
      width = FontAdjuster::predict_docx_word_compatible_run_width(
          span, face, GlyphWidthCharFilter::kAll, FontAdjuster::renderer_profile_for_docx_span(span, false));
    }
    // Written as a negated comparison so that NaN fails too. One bad span voids the whole line,
    // because a partial sum would pass for a narrower line.
    if (!(width >= 0.0f) || !std::isfinite(width)) return -1.0;
    sum += width;
  }
  return sum;
}

bool source_axes_match_textline(const TextLine& line, const OcrSourceLineTables& tables) {
  for (uint64_t id : distinct_source_line_ids(line)) {
    const auto axis = tables.axis(id);
    if (!axis) continue;
    // An axis that is present but zero or non-finite rejects the line, unlike a missing one, which
    // is skipped.
    if (!std::isfinite(axis->x) || !std::isfinite(axis->y) || !(std::hypot(axis->x, axis->y) > 0.0f)) return false;
    // A diagonal axis counts as running along x, the same reading source_line_normal_extent uses.
    const bool along_x = std::fabs(axis->x) >= std::fabs(axis->y);
    if (along_x != line.horizontal) return false;
  }
  return true;
}

}  // namespace font
