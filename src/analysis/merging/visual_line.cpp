/*
 * Picks the test by direction: two horizontal lines compare spans and boxes, while one
 * non-horizontal line is enough to send the pair to the box test.
 */
#include "analysis/merging/visual_line.h"

#include "analysis/geometry/visual_rows.h"
#include "model/line_geometry.h"

namespace morvent::utils {

bool VisualLine::is_same_visual_line(const nimbel::common::TextLine& a,
                                     const nimbel::common::TextLine& b) {
  if (a.horizontal && b.horizontal) {
    return is_same_horizontal_visual_row(a.spans, a.rect, b.spans, b.rect);
  }
  return LineGeometry::is_same_line(a.rect, b.rect, false);
}

}  // namespace morvent::utils
