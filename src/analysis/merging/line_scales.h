#pragma once

#include <optional>

#include "model/geometry.h"
#include "model/ocr_ink_rects.h"
#include "model/text_model.h"

// Whether two lines were set at one scale: by their boxes, or, for recognised text, by the ink
// of their source lines.
namespace morvent::utils {

// The box height (0 for an invalid box), raised to every span's font size and positive
// metric line height.
float source_text_line_height(const nimbel::common::TextLine& line);

// Heights within 3:4 of each other; heights that are not positive and finite always pass.
bool source_line_box_scales_are_compatible(const nimbel::common::TextLine& a,
                                           const nimbel::common::TextLine& b);

// The union of the ink rectangles of the source lines the line's spans come from; none without
// a map or a known source line.
std::optional<nimbel::common::Rect> source_line_ink_rect(const nimbel::common::TextLine& line,
                                                         const OcrInkRects* ink_rects);

// Whether the two lines' ink heights are within 3:4; none when either is unknown.
std::optional<bool> source_line_ink_scales_are_compatible(const nimbel::common::TextLine& a,
                                                          const nimbel::common::TextLine& b,
                                                          const OcrInkRects* ink_rects);

}  // namespace morvent::utils
