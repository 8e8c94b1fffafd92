#pragma once

#include <functional>

#include "analysis/merging/line_scales.h"
#include "model/enums.h"
#include "model/geometry.h"
#include "model/page.h"
#include "model/text_object.h"

namespace morvent::core {

// The page layout: the per-page driver, column and frame layout, and its decisions for one
// paragraph.
class PageLayout {
 public:
  PageLayout() = delete;

  // Width of a text line in points, measured the way the output will set it.
  using LineWidthMeasure = std::function<float(const nimbel::common::TextLine&)>;

  // Lays out one analysed page in place: margin bands and page numbers, object merges, sections
  // with columns holding the objects in reading order, floating frames and page margins; DOCX
  // pages larger than the output allows are scaled down. With margin_objects_as_paragraphs,
  // header, footer and page-number objects are plain paragraphs first. ink_rects and
  // line_width may be null.
  static void process_page_layout(nimbel::common::ConvertType type, nimbel::common::Page& page,
                                  bool margin_objects_as_paragraphs, const utils::OcrInkRects* ink_rects,
                                  const LineWidthMeasure* line_width);
  // Lays the column's objects out top-down from previous_bottom (DOCX first splits blocks into
  // visual paragraphs); returns the bottom of the last object that advanced the flow.
  static float process_column_layout(nimbel::common::ConvertType type, nimbel::common::Column& column,
                                     float previous_bottom, const utils::OcrInkRects* ink_rects);
  // Hands one object to the layout of its payload kind inside the container; images and
  // objects without payload are left alone.
  static void lay_out_object(const nimbel::common::Rect& container, float previous_bottom,
                             nimbel::common::ConvertType type, nimbel::common::PageObject& object);

  // Stores what the paragraph layout measured: alignments, left and right spaces, indents and
  // the fills-container flag. DOCX takes the spaces from the glyph extent inside a valid
  // container; an undetermined alignment becomes left with indents read off the first two
  // lines; centred and right-aligned paragraphs lose their indents (and a centred one-line OCR
  // paragraph in DOCX its spaces). Null is ignored.
  static void apply_paragraph_layout_evidence(const nimbel::common::Rect& container,
                                              nimbel::common::ConvertType type,
                                              nimbel::common::AlignmentType horizontal,
                                              nimbel::common::AlignmentType vertical, float left_gap,
                                              float right_gap, float first_indent, float second_indent,
                                              float leftmost_origin, float rightmost_edge, bool fills_container,
                                              bool ocr_provenance, nimbel::common::TextObject* text);
  // Line spacing of a paragraph of two or more lines for every format but DOCX: the line
  // advance (the slope of the line centres) as a multiple of the dominant single-line height,
  // at least 1.02, or as exact points when no line height is known.
  static void resolve_paragraph_line_spacing(nimbel::common::TextObject* text, nimbel::common::ConvertType type);
};

}  // namespace morvent::core
