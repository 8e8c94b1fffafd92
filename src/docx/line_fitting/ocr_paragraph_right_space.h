#pragma once

#include <vector>

#include "docx/line_fitting/paragraph_context.h"
#include "model/text_model.h"

// The right space of an all-OCR DOCX paragraph: Word gives each line the width the recognised
// lines have.
namespace morvent::common {

// Where the wrapping of an OCR paragraph stands: some line but the last wraps softly, and the
// largest right edge of those lines (the lowest float when none qualifies).
struct OcrParagraphWrap {
  bool wrapped = false;
  float edge = -3.4028235e38f;
};
OcrParagraphWrap ocr_paragraph_wrap(const std::vector<nimbel::common::TextLine>& lines,
                                    const nimbel::common::Rect& rect);

// Before fitting: the right space leaves the room up to the wrap edge, and no less than the
// leftmost line needs to reach it.
void apply_ocr_flow_right_space(const std::vector<nimbel::common::TextLine>& lines, const nimbel::common::Rect& rect,
                                const float* left, float* right, const OcrParagraphWrap& wrap);

// Each line's Word width as fitted and the room it needs after its last glyph (its largest
// font size), for the right-space extent.
struct OcrLineWidths {
  std::vector<float> natural;
  std::vector<float> allowance;
};

// Lowers the right space so that the widest line (as recognised, or as Word lays it out when
// the alignment lets that count) fits; nothing in text frames, headers and footers.
void expand_ocr_paragraph_right_space(const std::vector<nimbel::common::TextLine>& lines,
                                      const font::ParagraphContext& context, const float* left, float* right,
                                      const OcrParagraphWrap& wrap, float initial_right, const OcrLineWidths& widths);

}  // namespace morvent::common
