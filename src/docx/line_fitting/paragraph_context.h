#pragma once

#include <cstdint>

#include "model/enums.h"

namespace font {

// Where a paragraph sits, for the fitting of its lines: the room it may use, its indents from
// the container's left edge, what kind of text it is and how it is aligned. Built once per
// paragraph by the page-object fitting; the line fitting only reads it.
struct ParagraphContext {
  float available_width = 0.0f;  // points
  float cell_box_width = 0.0f;   // recognised table-cell box; only table-cell text sets it
  float first_line_indent = 0.0f;
  float continuation_indent = 0.0f;
  bool in_table_cell = false;
  bool in_catalogue = false;
  bool in_text_frame = false;
  // A member of a frame whose members are placed one by one: it is written in a box of its own
  // with no left indent, so its indents count from that box's left edge.
  bool in_own_frame_box = false;
  bool is_list_marker = false;
  bool is_list_body = false;
  bool in_header_footer = false;
  int32_t column_count = 1;
  nimbel::common::AlignmentType alignment = nimbel::common::AlignmentType::kUndetermined;
  nimbel::common::ObjectType object_type = nimbel::common::ObjectType::kUnknown;
};

}  // namespace font
