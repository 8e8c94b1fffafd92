#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/lines/line_end_space.h"
#include "analysis/paragraphs/line_break_tests.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Other formats: a paragraph at most this share of its container wide breaks every line ...
constexpr float kNarrowShare = 0.5f;
// ... and otherwise a line whose end stays further than this share from the edge it runs to.
constexpr float kShortLineShare = 0.135f;
// A cell line ending within max(this share of the cell, kCellEdgeSlack) of the cell's right
// edge, or filling kCellFullShare of it, is full.
constexpr float kCellEdgeShare = 0.05f;
constexpr float kCellEdgeSlack = 4.0f;
constexpr float kCellFullShare = 0.8f;

void break_by_line_ends(const Rect& container, const TextObject& text, std::vector<TextLine>& lines) {
  const float w = std::max(0.001f, container.right - container.left);
  const bool narrow = (text.rect.right - text.rect.left) / w <= kNarrowShare;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const Rect& box = lines[i].rect;
    float d = std::abs(container.right - box.right);
    if (text.horizontal_alignment == AlignmentType::kRight) d = std::abs(container.left - box.left);
    if (text.horizontal_alignment == AlignmentType::kCenter) d = 2.0f * std::abs(container.right - box.right);
    lines[i].line_end_flag = narrow || d / w > kShortLineShare ? 1 : 0;
  }
}

bool keeps_tab_break(const TextLine& line) {
  return line.line_end_flag != 0 &&
         std::any_of(line.spans.begin(), line.spans.end(), [](const TextSpan& s) { return s.begins_at_tab(); });
}

bool fills_cell(const Rect& container, const TextLine& line) {
  if (!container.valid() || !line.rect.valid()) return false;
  const float cw = container.right - container.left;
  const float share = cw > 0.0f ? line.rect.width() / cw : 0.0f;
  return container.right - line.rect.right <= std::max(kCellEdgeShare * cw, kCellEdgeSlack) || share >= kCellFullShare;
}

// Both sides of the boundary are ASCII symbols that no joining rule asks to separate.
bool is_text_break(const TextLine& a, const TextLine& b) {
  const Char* last = last_visible_char(a);
  const Char* first = first_visible_char(b);
  if (last == nullptr || first == nullptr || a.spans.back().chars.empty() ||
      is_line_end_white(a.spans.back().chars.back().code_point) || is_ascii_split_word_hyphenation(a, b)) {
    return false;
  }
  const auto symbol = [](uint32_t cp) {
    return cp <= 0x7F && !((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) && !is_line_end_white(cp);
  };
  return last->code_point != '-' && symbol(last->code_point) && symbol(first->code_point) &&
         !utils::is_line_need_last_space(a) && !needs_docx_reference_line_end_space(a, b) &&
         !needs_docx_soft_line_separator_space(a, b);
}

// The right edge of the line's visible glyphs; minus infinity when none has a valid box.
float visible_right(const TextLine& line) {
  float right = -std::numeric_limits<float>::infinity();
  for (const TextSpan& s : line.spans) {
    for (const Char& c : s.chars) {
      if (!is_break_blank(c.code_point) && c.box.valid()) right = std::max(right, c.box.right);
    }
  }
  return right;
}

// The next line's first word would have fitted where line a ended: the source broke the line.
bool is_wrap_break(const TextObject& text, const TextLine& a, const TextLine& b, float a_right, float widest) {
  if (!text.rect.valid() || !a.rect.valid() || !b.rect.valid() || is_ascii_split_word_hyphenation(a, b)) return false;
  const Char* first = first_visible_char(a);
  if (first == nullptr || !std::isfinite(first->origin.x)) return false;
  const float unit = first_docx_line_break_unit_advance(b);
  if (!(std::isfinite(unit) && unit > 0.0f)) return false;
  const float used = a_right - first->origin.x;
  const float room = widest - first->origin.x;
  const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  return positive(used) && positive(room) && room >= unit + used;
}

void break_docx_lines(const Rect& container, TextObject& text, bool in_table_cell) {
  std::vector<TextLine>& lines = text.lines;
  std::vector<float> rights(lines.size());
  std::transform(lines.begin(), lines.end(), rights.begin(), visible_right);
  const float widest = *std::max_element(rights.begin(), rights.end());
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    TextLine& a = lines[i];
    const TextLine& b = lines[i + 1];
    bool line_break = true;
    if (!keeps_tab_break(a) && !(in_table_cell && fills_cell(container, a))) {
      line_break = is_text_break(a, b) || is_wrap_break(text, a, b, rights[i], widest);
    }
    a.line_end_flag = line_break ? 1 : 0;
    if (!line_break) append_docx_line_end_space(a, &b);
  }
}

}  // namespace

void TextParser::parse_line_break(const Rect& container, ConvertType type, TextObject* text, bool in_table_cell) {
  if (text == nullptr || text->lines.empty()) return;
  if (type == ConvertType::kDocx) {
    break_docx_lines(container, *text, in_table_cell);
  } else {
    break_by_line_ends(container, *text, text->lines);
  }
  text->lines.back().line_end_flag = 0;
}

void TextParser::append_docx_ocr_seam_spaces(std::vector<TextLine>& lines) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].line_end_flag == 0) append_docx_line_end_space(lines[i], &lines[i + 1]);
  }
}

}  // namespace morvent::core
