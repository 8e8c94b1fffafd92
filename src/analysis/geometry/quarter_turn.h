#pragma once

#include <vector>

#include "model/layout_objects.h"
#include "model/page.h"
#include "model/text_model.h"

namespace morvent::utils {

// Quarter turns of page geometry, to treat vertical text as horizontal and back. With extent
// s (the page width before a forward turn, which is the turned page's height), a point (x, y)
// turns forward to (y, s - x) and back to (s - y, x); back after forward is the identity.

void trans_point(nimbel::common::Point& point, float s, bool forward);
void trans_rect(nimbel::common::Rect& rect, float s, bool forward);
// Margins held as (left, top, right, bottom) move one side round: forward the new left is
// the old top.
void trans_margin(nimbel::common::Rect& margins, bool forward);
// Turns line, span and glyph boxes and glyph origins; angles and orientations stay.
void h2v_line(std::vector<nimbel::common::TextLine>& lines, float s, bool forward);
// Turns text and image page objects (header, payload box and text lines); tables, lists and
// catalogues are left as they are.
void h2v_(std::vector<nimbel::common::PageObject>& page_objects, float s, bool forward);

class QuarterTurn {
 public:
  // Turns a whole page: the objects, the page objects, the lines, the page size, content box
  // and margins, the floating groups and the sections with their columns. A null pointer is
  // skipped.
  static void h2v(std::vector<nimbel::common::Object>& objects,
                  std::vector<nimbel::common::PageObject>* page_objects,
                  nimbel::common::Page* page, std::vector<nimbel::common::TextLine>& lines,
                  bool forward);
};

}  // namespace morvent::utils
