/*
 * Settles the spacing, alignment, indents, tab stops and line breaks of one paragraph for the
 * target format. process_layout cleans the text up, takes the space above it from its rectangle,
 * runs parse_horizontal_layout, and resolves line spacing last for targets other than DOCX. The
 * horizontal pass classifies the alignment, corrects it for DOCX, derives the indents from the
 * corrected value and hands the results on as evidence. Tab stops come after that, because their
 * gate reads the alignment stored in the text.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/alignment/alignment_entry_points.h"
#include "analysis/alignment/vel_align_utils.h"
#include "analysis/merging/visual_line.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/paragraphs/paragraph_alignment_rules.h"
#include "analysis/paragraphs/text_parser.h"
#include "model/line_geometry.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::Orientation;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// DOCX keeps two lines that share a band but are separate visual rows apart.
bool has_separate_rows_in_one_band(const TextObject& text) {
  const auto& lines = text.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].horizontal || !lines[i].rect.valid()) continue;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      // The two tests must disagree: the rectangles count as one line while the comparison of the
      // whole lines does not. Lines that are not horizontal or lack a valid rectangle take no
      // part.
      if (lines[j].horizontal && lines[j].rect.valid() &&
          utils::LineGeometry::is_same_line(lines[i].rect, lines[j].rect, true) &&
          !utils::VisualLine::is_same_visual_line(lines[i], lines[j])) {
        return true;
      }
    }
  }
  return false;
}

bool has_ocr_provenance(const TextObject& text) {
  return std::any_of(text.lines.begin(), text.lines.end(), [](const TextLine& line) {
    return std::any_of(line.spans.begin(), line.spans.end(), utils::has_ocr_layout_provenance);
  });
}

// The smallest pen position of the glyphs (spaces included); the rectangle's left when none.
float leftmost_origin(const TextObject& text) {
  float left = std::numeric_limits<float>::infinity();
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) {
      for (const Char& c : span.chars) {
        const uint32_t cp = c.code_point;
        // U+0020 is not in this list, so leading spaces count and an indent typed with them keeps
        // its true start.
        if (cp == 0x00 || cp == 0x09 || cp == 0x0A || cp == 0x0D || !c.box.valid() || !std::isfinite(c.origin.x)) {
          continue;
        }
        left = std::min(left, c.origin.x);
      }
    }
  }
  return std::isinf(left) ? text.rect.left : left;
}

// Blanks more than leftmost_origin skips: the spaces and the zero-width U+200B and U+FEFF are here
// too, so a trailing space cannot push the right edge out.
bool is_extent_blank(uint32_t cp) {
  switch (cp) {
    case 0x00: case 0x09: case 0x0A: case 0x0D: case 0x20: case 0xA0: case 0x200B: case 0x3000: case 0xFEFF:
      return true;
    default:
      return false;
  }
}

// The largest right edge the engine reported for the visible glyphs of unrotated horizontal
// text; minus infinity when none.
float rightmost_source_edge(const TextObject& text) {
  float right = -std::numeric_limits<float>::infinity();
  for (const TextLine& line : text.lines) {
    if (line.rotation != 0.0f) continue;
    for (const TextSpan& span : line.spans) {
      if (span.orientation != Orientation::kHorizontal) continue;
      for (const Char& c : span.chars) {
        if (!is_extent_blank(c.code_point) && c.box.valid() && std::isfinite(c.char_value)) {
          right = std::max(right, c.char_value);
        }
      }
    }
  }
  return right;
}

}  // namespace

void TextParser::process_layout(const Rect& container, float previous_bottom, ConvertType type, TextObject* text,
                                bool in_table_cell) {
  if (text == nullptr) return;
  if (type != ConvertType::kDocx || !has_separate_rows_in_one_band(*text)) text->cleanup(false);
  // A top at 712 after a bottom at 700 gives 12; a paragraph overlapping the previous one gives 0,
  // not a negative space.
  text->space_before = std::max(0.0f, text->rect.top - previous_bottom);
  parse_horizontal_layout(container, type, text, in_table_cell);
  if (type != ConvertType::kDocx) PageLayout::resolve_paragraph_line_spacing(text, type);
}

void TextParser::parse_horizontal_layout(const Rect& container, ConvertType type, TextObject* text,
                                         bool in_table_cell) {
  if (text == nullptr || text->lines.empty()) return;
  utils::AlignSettings settings;
  const bool spreadsheet = type == ConvertType::kXlsx;
  if (spreadsheet) settings.zone_single_line_rule = true;
  // The classifier and the indents read the same measured lines; nothing moves in between.
  const utils::VisibleGlyphRects visible = utils::get_visible_glyph_rects(*text);
  const utils::AlignmentResult r = spreadsheet
                                       ? utils::parse_alignment_three_zone(container, *text, settings, in_table_cell)
                                       : utils::parse_alignment_optimized(container, *text, visible, settings);
  AlignmentType alignment = r.alignment;
  const bool docx = type == ConvertType::kDocx;
  // In a container from 0 to 500, a one-row text from 400 to 490 turns right: its width 90 is
  // within 460, the left gap 400 is at least 60, the right gap 10 is at most 45, and 400 is at
  // least 2 * 10 + 4.
  if (docx && alignment == AlignmentType::kLeft && reads_as_single_row_right(container, *text)) {
    alignment = AlignmentType::kRight;
  }
  const bool ocr = has_ocr_provenance(*text);
  // Two lines are needed because the wrap test looks at the break between neighbours.
  if (docx && alignment == AlignmentType::kCenter && ocr && text->lines.size() >= 2 &&
      centred_ocr_text_wraps(container, *text)) {
    alignment = AlignmentType::kJustify;
  }
  // Must follow both corrections: the indents belong to the alignment passed on as evidence, not
  // to the raw r.alignment.
  const auto [first, second] = utils::VelAlignUtils::compute_indents(*text, visible.lines, alignment, settings);
  const AlignmentType vertical = utils::compute_vertical_alignment(container, text);
  PageLayout::apply_paragraph_layout_evidence(container, type, alignment, vertical, r.left_gap, r.right_gap, first,
                                              second, leftmost_origin(*text), rightmost_source_edge(*text),
                                              r.fills_container, ocr, text);
  // Compares the alignment stored by now with the uncorrected classifier result: a stored kLeft
  // over kUndetermined gets tab stops with one line but not with two.
  if (paragraph_takes_tab_stops(text->horizontal_alignment, r.alignment, text->lines.size())) {
    parse_tab_stop(container, type, text, nullptr, true, true);
  }
  parse_line_break(container, type, text, in_table_cell);
}

}  // namespace morvent::core
