#pragma once

#include <cstdint>

#include "analysis/merging/line_scales.h"
#include "analysis/page_layout/docx/docx_flow_units.h"
#include "model/page_object.h"

// Per-object geometry of the DOCX flow: which objects flow, their spaces before, their flow
// and ink extents, and the line measures that spacer sizing builds on.
namespace morvent::core {

// A block's angle stands on its lines (its own is set only for frame text): a block is as
// rotated as its first line.
inline float docx_text_rotation(const nimbel::common::TextObject& text) {
  return text.lines.empty() ? 0.0f : text.lines.front().rotation;
}

// Some character of the run lies outside the flow's whitespace.
bool has_docx_visible_glyphs(const nimbel::common::TextSpan& span);

// Text with visible content, inline images or no lines; every list, catalogue and table; an
// image standing in the text flow (placement mode 3).
bool is_docx_flow_object(const nimbel::common::PageObject& object);

// The space before that the flow places above the object, in points.
float get_docx_flow_before_space(const nimbel::common::PageObject& object);
// Sets the object's own space before and the field get_docx_flow_before_space reads (for a
// list or a catalogue also the container's).
void set_docx_flow_before_space(nimbel::common::PageObject& object, float points);
void clear_docx_flow_before_space(nimbel::common::PageObject& object);

// Topmost (lowest) valid line edge over the object's text blocks; a block without valid lines
// stands for the object's rectangle edge, as does an object without text blocks.
float get_docx_flow_top(const nimbel::common::PageObject& object);
float get_docx_flow_bottom(const nimbel::common::PageObject& object);

// Where the line's ink sits on the source page: the union of its OCR source-line ink boxes,
// else a box from the glyph baselines and source font size (from_glyphs set), else the line's
// own rectangle.
nimbel::common::Rect get_text_line_source_ink_rect(const nimbel::common::TextLine& line,
                                                   const utils::OcrInkRects& ink,
                                                   bool* from_glyphs = nullptr);
// Over the object's text blocks: the topmost valid source ink top, with get_docx_flow_top for a
// block without one, and the lowest valid source ink bottom, with get_docx_flow_bottom as the
// fallback. Each line's ink is measured once for both.
struct DocxFlowSourceInk {
  float top = 0.0f;
  float bottom = 0.0f;
};
DocxFlowSourceInk get_docx_flow_source_ink(const nimbel::common::PageObject& object, const utils::OcrInkRects& ink);

// Height of the line's rectangle, else of the union of its valid span rectangles; at least 0.
float resolve_docx_flow_visual_height(const nimbel::common::TextLine& line);

// The upper median origin y of the visible, measured glyphs of the line's non-OCR spans.
bool resolve_docx_source_line_baseline(const nimbel::common::TextLine& line, float* baseline);

// Ink height in twips of an upright one-line text object whose only visible glyph comes from
// an OCR source line with a known ink box.
bool resolve_single_glyph_ocr_source_ink_height(const nimbel::common::PageObject& object,
                                                const utils::OcrInkRects& ink, int64_t* twips);

}  // namespace morvent::core
