/*
 * Changes the character spacing of lines so that Word breaks them where the page does, with run
 * widths coming from the caller's callback. The main step weighs the room of a line against its
 * own width and the first word of the next line, then spreads the resulting twips over the line. A
 * separate measure finds how large the left space of a cell paragraph may be. Widths are in points
 * and tracking in twips, 20 to the point.
 */
#include "docx/line_fitting/ocr_paragraph_wrap_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "docx/line_fitting/docx_run_predicates.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "model/code_point_classes.h"

namespace morvent::common {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;

bool is_word_space(std::uint32_t cp) { return cp == ' ' || cp == 0xA0; }

// The non-breaking hyphen 0x2011 is absent, so a word runs on through it.
bool is_hyphen(std::uint32_t cp) {
  switch (cp) {
    case 0x2D: case 0xAD: case 0x58A: case 0x2010: case 0x2012: case 0x2013: case 0x2E17:
      return true;
    default:
      return false;
  }
}

bool is_closing_line(const std::vector<TextLine>& lines, std::size_t i) {
  return i + 1 == lines.size() || lines[i].line_end_flag != 0;
}

}  // namespace

// With 100 points available, a line of 90 and a next word of 8, 2 points or 40 twips are left
// over, and 41 twips push the word out. A line of 101.5 gives -30, which tightens it. With a line
// of 95 the word does not fit anyway and the answer is 0.
int ocr_next_word_tracking_twips(double available, double line, double next_word) {
  if (!(available > 0.0 && line > 0.0 && next_word > 0.0)) return 0;
  const double with_word = std::floor((available - (next_word + line)) * 20.0);
  const double without = std::floor((available - line) * 20.0);
  if (!(with_word < without)) return 0;
  if (without < 0.0) return static_cast<int>(without);
  if (with_word < 0.0) return 0;
  return static_cast<int>(with_word) + 1;
}

float ocr_first_word_width(const TextLine& line, const OcrRunWidth& width) {
  for (const TextSpan& span : line.spans) {
    const auto first = std::find_if(span.chars.begin(), span.chars.end(),
                                    [](const nimbel::common::Char& c) { return !is_word_space(c.code_point); });
    if (first == span.chars.end()) continue;
    if (::utils::is_east_asia_fullwidth_codepoint(first->code_point)) {
      const int j = static_cast<int>(first - span.chars.begin());
      return width(make_span_slice(span, j, j + 1));
    }
    break;
  }
  // A word may run over several spans, so the widths of its parts are added until a space or
  // hyphen ends it.
  float total = 0.0f;
  bool started = false;
  for (const TextSpan& span : line.spans) {
    const int n = static_cast<int>(span.chars.size());
    int begin = -1;
    for (int k = 0; k < n; ++k) {
      const std::uint32_t cp = span.chars[static_cast<std::size_t>(k)].code_point;
      if (is_word_space(cp)) {
        if (!started) continue;
        // `begin` is still unset when the word ended with an earlier span; its width is then
        // already in the total.
        return begin < 0 ? total : total + width(make_span_slice(span, begin, k));
      }
      if (begin < 0) begin = k;
      started = true;
      if (is_hyphen(cp)) return total + width(make_span_slice(span, begin, k + 1));
    }
    if (begin >= 0) total += width(make_span_slice(span, begin, n));
  }
  return total;
}

float ocr_line_width(const TextLine& line, const OcrRunWidth& width) {
  float total = 0.0f;
  for (const TextSpan& span : line.spans) {
    if (!is_boundary_placeholder(span)) total += width(span);
  }
  return total;
}

void apply_ocr_wrap_control(std::vector<TextLine>& lines, const std::vector<float>& available,
                            const OcrRunWidth& width) {
  for (std::size_t i = 0; i + 1 < lines.size() && i < available.size(); ++i) {
    if (lines[i].line_end_flag != 0) continue;
    const int twips = ocr_next_word_tracking_twips(available[i], ocr_line_width(lines[i], width),
                                                   ocr_first_word_width(lines[i + 1], width));
    if (twips != 0) distribute_docx_non_space_twips(lines[i], twips);
  }
  // Measures again, since the first pass may have changed the spacing, and takes in the last line
  // and lines before a break. Rounding down errs towards tighter: an excess of 0.51 points gives
  // -11 twips, not -10.
  for (std::size_t i = 0; i < lines.size() && i < available.size(); ++i) {
    const float room = available[i];
    const float line = ocr_line_width(lines[i], width);
    if (room > 0.0f && room < line) distribute_docx_non_space_twips(lines[i], static_cast<int>(std::floor((room - line) * 20.0f)));
  }
}

float ocr_table_cell_left_space_limit(const std::vector<TextLine>& lines, float available_width, float left,
                                      const OcrRunWidth& width) {
  float limit = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!is_closing_line(lines, i)) continue;
    float line = 0.0f;
    float largest_size = 0.0f;
    for (const TextSpan& span : lines[i].spans) {
      const float w = width(span);
      if (std::isfinite(w) && w >= 0.0f) line += w;
      largest_size = std::max(largest_size, span.style.font_size);
    }
    // With 200 available, a left space of 30, a line of 180 and a size of 10, 5 + 180 + 30 exceeds
    // 200, so the limit is 15.
    if (line > 0.0f && largest_size * 0.5f + line + left > available_width) {
      limit = std::min(limit, available_width - line - largest_size * 0.5f);
    }
  }
  return limit;
}

}  // namespace morvent::common
