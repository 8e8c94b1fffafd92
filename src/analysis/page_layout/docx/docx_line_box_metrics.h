#pragma once

#include <cstdint>

#include "model/text_object.h"

// The two pictures of a DOCX line that the line-spacing and text-frame policies compare: where
// the source put its baseline and ink, and the Word line box that the frozen font plans of its
// runs give.
namespace morvent::core {

// Word's auto line rule counts 240ths of a line.
inline constexpr int64_t kWordAutoLineUnits = 240;

// Points above and below the baseline of a Word line box, half the line gap on each side.
struct FrozenWordLineBox {
  float ascent = 0.0f;
  float descent = 0.0f;
};

// A Word line box split around its baseline (twips); both parts 0 when not resolved.
struct DocxWordLineBoxExtents {
  int64_t above = 0;
  int64_t below = 0;
  bool resolved = false;
};

// The span has characters, a character count or text.
bool is_contentful_span(const nimbel::common::TextSpan& span);
// Recognised from the page image: the OCR flag, an OCR line key or an OCR source-line key.
bool is_ocr_keyed_span(const nimbel::common::TextSpan& span);
bool has_ocr_keyed_span(const nimbel::common::TextObject& text);

// The span's Word line box from its frozen plan; false when the plan does not match the
// span's style (flags, face, family, size, scale, spacing, size metric) or its metrics are
// unusable.
bool resolve_frozen_word_line_box(const nimbel::common::TextSpan& span, FrozenWordLineBox& out);
// The element-wise largest box over every contentful span, grown from `out`; false when one
// of them has none or none contributed.
bool resolve_frozen_word_line_box(const nimbel::common::TextObject& text, FrozenWordLineBox& out);
// The highest measured ink top above the baseline over the line's visible spans.
bool resolve_frozen_word_ink_ascent(const nimbel::common::TextLine& line, float& out);
// The source baseline: the upper median glyph origin y of the visible, measured glyphs of the
// line's spans that are not OCR-keyed.
bool resolve_visible_line_baseline(const nimbel::common::TextLine& line, float& out);
// The larger of the visible glyphs' height and the visible spans' font size; 0 for none.
float resolve_docx_visible_line_height(const nimbel::common::TextLine& line);

// Splits a Word line box of `line` twips: a multiple box shorter than its runs scales the
// ascent, a longer one keeps it; the other rules share the difference out evenly, the odd twip
// going below.
DocxWordLineBoxExtents resolve_docx_word_line_box_extents(nimbel::common::TextLineSpacingType type,
                                                          int64_t ascent_twips, int64_t descent_twips,
                                                          int64_t line_twips);

// Twips from the top of the first Word line box down to its baseline, under the paragraph's
// line rule and its first line's frozen boxes.
bool resolve_first_word_baseline_offset_twips(const nimbel::common::TextObject& text, int64_t& out);

// How much further below its line box top Word puts the first baseline than the source has it
// below the first line's top (points; 0 when not measurable).
float resolve_docx_flow_ink_top_shift(const nimbel::common::TextObject& text);
// The source pitch of the baselines: the fitted slope of the line baselines, the box line
// advance without one; for at most one line its height (at least 1).
float resolve_docx_source_line_advance(const nimbel::common::TextObject& text);
// The most frequent Word line height of the spans (weighted by characters), else the dominant
// single-line height of the text.
float resolve_docx_auto_line_height(const nimbel::common::TextObject& text);

}  // namespace morvent::core
