#pragma once

#include "model/enums.h"
#include "model/geometry.h"
#include "model/text_object.h"

namespace nimbel::common {
struct Page;
}

namespace morvent::core {

// The page layout's decisions for one paragraph.
class PageLayout {
 public:
  PageLayout() = delete;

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
  // The last DOCX layout pass of a page: every paragraph of the section columns, text frames,
  // body, header and footer gets Word's indents, whole-twip spacing and text-box overlay heights.
  static void finalize_docx_export_layout(nimbel::common::Page& page);
};

}  // namespace morvent::core
