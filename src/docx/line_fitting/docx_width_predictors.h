#pragma once

#include <functional>

#include "model/text_model.h"

namespace font {
class FontManager;
}  // namespace font

namespace morvent::common {

// How wide Word will draw a line or a run with the catalogue face the span resolves to
// (`SpanFaceWidths`).
class DocxWidthPredictors {
 public:
  using LineWidth = std::function<float(const nimbel::common::TextLine&)>;
  using SpanWidth = std::function<float(const nimbel::common::TextSpan&)>;

  // The sum of the predicted widths of the line's non-blank spans; 0 when a span has no
  // characters, is a split piece, has no face or no acceptable width.
  static LineWidth line_width_predictor(const font::FontManager* fonts);
  // The predicted width of the span's text, measured as Word sees it (characters rebuilt from
  // the text); 0 for a blank span, -1 when the face is unknown or the width is not acceptable.
  static SpanWidth span_width_predictor(const font::FontManager* fonts);
};

}  // namespace morvent::common
