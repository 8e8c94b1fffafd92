#pragma once

#include <functional>
#include <vector>

#include "model/annotation_shapes.h"
#include "model/text_model.h"

namespace morvent::utils {

class ShapeTextStyle {
 public:
  // Highlights, decoration strokes and link areas become the style of the spans they cover; a
  // span covered in part is cut at the shape's edges first. Every line is then cleaned; with
  // no shape at all nothing changes. Link targets are stored as they stand.
  static void parse_shapes_to_text_style(std::vector<nimbel::common::TextLine>& lines,
                                         std::vector<nimbel::common::Fill>& fills,
                                         std::vector<nimbel::common::Stroke>& strokes,
                                         std::vector<nimbel::common::Hyperlink>& links);

  // Overlaps of at most this width (points) style nothing.
  static constexpr float kMinShapeOverlap = 3.0f;
};

// Applies `style` to every span of the line that one of the shapes covers, cutting partly
// covered spans into the parts left of, inside and right of the shape (blank parts stay with
// a neighbour). Instances exist for Fill, Stroke and Hyperlink.
template <typename T>
void parse_shape_to_text_line(
    nimbel::common::TextLine& line, std::vector<T>& shapes,
    const std::function<void(nimbel::common::TextSpan&, const T&)>& style);

}  // namespace morvent::utils
