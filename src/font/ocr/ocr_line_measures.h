#pragma once

#include <optional>
#include <string>
#include <vector>

#include "font/font_info.h"
#include "font/ocr/ocr_source_line_tables.h"
#include "model/text_model.h"

// Measures of one OCR text line that the OCR size passes share: its source geometry and the
// ink of its glyphs in a face.
namespace font {

// Glyph ink of a line's code points in a face, at 72 pt (y up).
struct OcrInkMetrics72 {
  float median_ink_height = 0.0f;
  float union_ink_extent = 0.0f;  // highest top minus lowest bottom
  float union_ink_top = 0.0f;
};

// Characters that carry no ink and no width of their own in the OCR passes.
bool is_ocr_blank(uint32_t cp);
// The blanks above and also no-break space, zero width space and ideographic space.
bool is_ocr_invisible(uint32_t cp);

// Each non-zero source-line id of the line's spans once, in span order.
std::vector<uint64_t> distinct_source_line_ids(const nimbel::common::TextLine& line);

// The middle of the positive finite values (mean of the two middle ones for an even count); 0
// when there is none.
float median_positive(std::vector<float> values);

// The smallest extent across the axis of the line's source lines whose axis runs the line's
// way; the line box's cross extent when there is none.
float source_line_normal_extent(const nimbel::common::TextLine& line, const OcrSourceLineTables& tables);

// The median ink extent across the line of its source lines; 0 when none is known.
float source_textline_representative_ink_extent(const nimbel::common::TextLine& line,
                                                const OcrSourceLineTables& tables);

// The recognised text of the one source line every inked span of the line comes from; none
// when the spans come from several lines or disagree on it.
std::optional<std::string> common_ocr_source_text(const nimbel::common::TextLine& line);

// Ink of the line's recognised text (else of its characters) in `face`, whose metrics must be
// loaded.
OcrInkMetrics72 target_textline_ink_metrics_72(const nimbel::common::TextLine& line,
                                               const nimbel::common::FontInfo& face);

// The face's ascent plus descent at 72 pt; 72 when that is not positive.
float face_line_height_72(const nimbel::common::FontInfo& face);

}  // namespace font

namespace font {

// The line's predicted Word width in `face` with every span at `size` (a non-positive size
// keeps the spans' own); -1 when a span cannot be measured.
double docx_ocr_line_natural_width(const nimbel::common::TextLine& line, const nimbel::common::FontInfo& face,
                                   float size);

// Every source line of the line that has an axis runs the line's way (horizontal lines along
// x, vertical ones along y); true when none has one.
bool source_axes_match_textline(const nimbel::common::TextLine& line, const OcrSourceLineTables& tables);

}  // namespace font
