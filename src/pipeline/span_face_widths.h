#pragma once

#include "font/font_info.h"
#include "model/text_model.h"

namespace font {
class FontManager;
}  // namespace font

namespace morvent::common {

// The catalogue face a span resolves to and how wide Word draws its text in it.
class SpanFaceWidths {
 public:
  // The catalogue face of the span: its font plan's face, else the document font of its family,
  // else of its matched font name; null when none has a name.
  static const nimbel::common::FontInfo* find_span_face(const nimbel::common::TextSpan& span,
                                                        const font::FontManager* fonts);

  // The width of the span's text set in `face` as Word measures it (characters rebuilt from the
  // text, the span's scale and spacing applied); -1 when the width is not acceptable.
  static float text_width_in_face(const nimbel::common::TextSpan& span, const nimbel::common::FontInfo& face);

  // The width of the span as it stands, set in `face` as Word measures it.
  static float rendered_width(const nimbel::common::TextSpan& span, const nimbel::common::FontInfo& face);

  // Zero or a positive finite number.
  static bool is_acceptable(float width);
};

}  // namespace morvent::common
