#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/annotation_shapes.h"
#include "model/image_object.h"
#include "model/text_object.h"

namespace nimbel::common {

// Grid span of one cell; a merged cell spans from start to end inclusive.
struct CellPosition {
  int32_t start_row = 0;
  int32_t end_row = 0;
  int32_t start_col = 0;
  int32_t end_col = 0;
};

// One side of a cell border.
struct BorderInfo {
  float width = 0.0f;
  Color color;
  CellBorderStyle style = CellBorderStyle::kNone;
  float distance = std::numeric_limits<float>::max();  // of the matched line; smaller wins
  double coverage = 0.0;  // share of the edge the matched line covers; larger wins
};

struct CellBorderInfo {
  BorderInfo left;
  BorderInfo right;
  BorderInfo top;
  BorderInfo bottom;
  BorderInfo side_5;  // diagonal down
  BorderInfo side_6;  // diagonal up
};

// Two-point ruling segment of a table grid.
using Segment = std::array<Point, 2>;

// Payload of the two table kinds.
struct TableObject final : Object {
  TableObject() : caption(ObjectType::kTableCaption, Rect{}, 0.0f, -1) { type = ObjectType::kStandardTable; }
  TableObject(ObjectType object_type, const Rect& box, float detection_confidence, int32_t number)
      : Object(object_type, box, detection_confidence, number),
        caption(ObjectType::kTableCaption, Rect{}, 0.0f, -1) {}

  int32_t rows = 0;
  int32_t cols = 0;
  float angle = 0.0f;
  std::string table_type;  // when empty the host JSON writes it from the object type
  std::string table_note_a;
  std::string table_note_b;
  TextObject caption;
  std::vector<int32_t> height_of_rows;  // whole points, one per row
  std::vector<int32_t> width_of_cols;   // whole points, one per column
  std::vector<Color> cell_colors;
  std::vector<Rect> cell_rects;
  std::vector<Fill> fills;
  std::vector<Stroke> strokes;
  std::vector<Hyperlink> links;
  std::vector<ImageObject> images;
  std::vector<std::vector<TextObject>> cell_texts;
  std::vector<std::pair<CellPosition, Rect>> table_cells;
  std::vector<Rect> merged_rects;
  std::vector<Segment> row_lines;
  std::vector<Segment> col_lines;
  std::vector<CellBorderInfo> row_borders;
  std::vector<CellBorderInfo> col_borders;
};

}  // namespace nimbel::common
