#pragma once

// Row boundaries of the visual sheet layout: one sheet row per visual line of text, rows that
// follow background edges and table grid lines, no row thinner than a few points unless a
// table line or the page edge needs it.

#include <unordered_set>
#include <utility>
#include <vector>

#include "model/page_object.h"
#include "writers/spreadsheet/xlsx_row_band_boxes.h"
#include "writers/spreadsheet/xlsx_visual_background.h"

namespace morvent::conversion::xlsx {

// One visual line of single-line text objects.
struct TextRowBand {
  float top = 0.0f;
  float bottom = 0.0f;
  std::vector<nimbel::common::Rect> rects;
};

struct VisualRowLayout {
  std::vector<float> rows;                       // ascending y boundaries
  RowBandBoxes band_rects;  // page-wide box of each row band, band order
};

class VisualRows {
 public:
  // The page's row boundaries from its backgrounds, its objects outside `covered` and the row
  // bands of its single-line texts.
  static VisualRowLayout build_visual_row_boundaries(
      const std::vector<nimbel::common::PageObject*>& objects,
      const std::unordered_set<const nimbel::common::PageObject*>& covered,
      const std::vector<VisualBackground>& backgrounds, const nimbel::common::Rect& page);
  // Groups single-line text boxes into visual lines, sorted by top. Each box is compared only
  // with the bands that reach down to its top, so a page of many lines costs O(n log n) plus,
  // per box, the members of the bands it touches.
  static std::vector<TextRowBand> build_text_row_bands(std::vector<nimbel::common::Rect> rects);
  // A single-line text's rectangle stretched to the row band it overlaps most. Only the bands
  // whose top lies within the tallest band's height of the rectangle's centre are read, so the
  // cost is O(log bands + bands in that window).
  static nimbel::common::Rect snap_to_text_row_band(const nimbel::common::PageObject& object,
                                                    const nimbel::common::Rect& rect,
                                                    const RowBandBoxes& bands);
  // First and last sheet row of an object; a single-line text takes the one row holding its
  // vertical centre.
  static std::pair<int, int> visual_row_span_for(const nimbel::common::PageObject& object,
                                                 const nimbel::common::Rect& rect,
                                                 const std::vector<float>& rows);
  static bool is_single_line_text(const nimbel::common::PageObject& object);
};

}  // namespace morvent::conversion::xlsx
