#pragma once

#include <cstdint>

#include "model/enums.h"

namespace font {

// Where a paragraph sits, for the per-line fitting of its lines.
struct ParagraphContext {
  float available_width = 0.0f;  // points the paragraph may use
  float cell_box_width = 0.0f;   // points: the recognised table cell's width (table-cell text only)
  float first_line_indent = 0.0f;    // start of the first line, points from the rectangle's left edge
  float continuation_indent = 0.0f;  // start of every other line, likewise
  bool in_table_cell = false;
  bool in_catalogue = false;
  bool in_text_frame = false;
  bool is_list_marker = false;
  bool is_list_body = false;
  bool in_header_footer = false;
  int32_t column_count = 1;  // columns of the enclosing section
  nimbel::common::AlignmentType alignment = nimbel::common::AlignmentType::kUndetermined;
  nimbel::common::ObjectType object_type = nimbel::common::ObjectType::kUnknown;
};

}  // namespace font
