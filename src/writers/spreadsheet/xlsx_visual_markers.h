#pragma once

// Text markers of the visual sheet layout: small path groups drawn just before a text line (a
// bullet drawn as vector art), kept as pictures beside the text they mark.

#include <optional>
#include <unordered_map>
#include <vector>

#include "model/enums.h"
#include "model/page.h"
#include "model/path_records.h"

namespace morvent::conversion::xlsx {

struct XlsxVisualTextMarker {
  nimbel::common::ImageObject image;  // the rendered group with its page rectangle
  nimbel::common::Rect line_rect;     // the marked text line
  float gap = 0.0f;                   // line left minus group right, at least 0
};

struct XlsxTextMarkerTarget {
  nimbel::common::Rect line_rect;
  float gap = 0.0f;
  float score = 0.0f;
};

// Where a marker goes inside the cell of the text that claimed it.
struct XlsxTextMarkerPlacement {
  int row = 0;       // page row
  int col = 0;       // sheet column
  int x_offset = 0;  // pixels
  int y_offset = 0;
};

// What the placement of one page's markers shares between the texts of the page.
struct XlsxTextMarkerContext {
  const std::vector<float>& row_heights;  // points, one per page row
  const std::vector<XlsxVisualTextMarker>& markers;
  std::unordered_map<const XlsxVisualTextMarker*, XlsxTextMarkerPlacement>& placements;
};

class VisualTextMarkers {
 public:
  // The line's box when valid, else the union of its spans with text and a valid box.
  static nimbel::common::Rect xlsx_text_line_rect(const nimbel::common::TextLine& line);
  // The text line the group stands just before: a group no larger than max(2.25 line height,
  // 18) whose right edge lies close before the line's left and that agrees with it vertically;
  // the best scored line wins.
  static std::optional<XlsxTextMarkerTarget> find_xlsx_text_marker_target(
      const nimbel::common::Page& page, const nimbel::common::PathGroup& group);
  // Claims the still unplaced markers of the text's lines for the cell of rows
  // [first_row, last_row] at column `col` whose left boundary lies at `column_left`; returns
  // the indent level (0 to 15) that clears the widest claimed marker, 0 when none.
  static int place_text_markers(const nimbel::common::TextObject& text, int first_row, int last_row,
                                int col, nimbel::common::AlignmentType vertical_alignment,
                                float column_left, XlsxTextMarkerContext& context);
};

}  // namespace morvent::conversion::xlsx
