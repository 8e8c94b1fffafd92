#pragma once

#include <cstdint>

#include "analysis/merging/line_scales.h"
#include "model/page.h"
#include "model/page_object.h"

// What spacer sizing needs to know about one flowing object, and the spacer paragraph itself.
namespace morvent::core {

// The summary of a flowing object for spacer sizing. Twips values count only when their flag
// is set.
struct DocxFlowSpacerContext {
  nimbel::common::TextSpan span;  // the first run of the object's first text block
  float line_height = 0.0f;       // points
  int64_t top_leading_twips = 0;  // from the top of the first Word line box to the first ink or em box
  int64_t bottom_leading_twips = 0;
  int64_t first_ink_top_gap_twips = 0;
  int64_t last_ink_bottom_gap_twips = 0;
  int64_t first_baseline_twips = 0;  // page y of the first source baseline
  int64_t last_baseline_twips = 0;
  int64_t first_line_above_twips = 0;
  int64_t last_line_below_twips = 0;
  float source_ink_top = 0.0f;                 // points: where the object's source ink starts
  int64_t source_ink_top_offset_twips = 0;     // source ink top minus flow top
  int64_t source_ink_bottom_offset_twips = 0;  // flow bottom minus source ink bottom
  int64_t list_baseline_drift_twips = 0;
  int64_t single_glyph_extra_twips = 0;  // height a lone OCR glyph needs beyond its Word ink
  bool has_span = false;
  bool text_like = false;  // text, list or catalogue
  bool has_top_leading = false;
  bool has_bottom_leading = false;
  bool has_first_ink_top_gap = false;
  bool has_last_ink_bottom_gap = false;
  bool has_first_baseline = false;
  bool has_last_baseline = false;
  bool has_first_line_above = false;
  bool has_last_line_below = false;
  bool has_source_ink_top_offset = false;
  bool has_source_ink_bottom_offset = false;
  bool has_list_baseline_drift = false;
  bool has_single_glyph_extra = false;
  bool exact_ocr_flow = false;  // first and last text blocks are exact-spaced and hold OCR runs
};

// Summarises the object for spacer sizing, with the page's OCR source-line ink boxes (may be
// empty) and, when `single_glyph_correction` is set, the extra height of a lone OCR glyph.
DocxFlowSpacerContext make_docx_flow_spacer_context(const nimbel::common::PageObject& object,
                                                    const utils::OcrInkRects& ink, bool single_glyph_correction);

// An empty exact-height paragraph of `height` points at `top`, as wide as the column (the
// reference object when the column has no valid box), carrying the context's run style.
nimbel::common::PageObject make_docx_flow_spacer_object(const nimbel::common::Column& column,
                                                        const nimbel::common::PageObject& reference,
                                                        const DocxFlowSpacerContext& context, float top,
                                                        float height);

// Spacer paragraphs carry their mark in option_a.
inline bool is_docx_flow_spacer(const nimbel::common::TextObject& text) { return text.option_a != 0; }

}  // namespace morvent::core
