#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/image_object.h"
#include "model/text_model.h"

namespace nimbel::common {

// The payload of every text kind: a block of lines in reading order.
struct TextObject final : Object {
  TextObject() { type = ObjectType::kParagraph; }
  using Object::Object;

  TextLineSpacingType line_spacing_type = TextLineSpacingType::kExact;
  float first_line_indent = 0.0f;
  float hanging_indent = 0.0f;
  float line_spacing = 0.0f;
  float spacing_extra = 0.0f;
  uint8_t option_a = 0;
  uint8_t option_b = 0;
  Rect aux_rect;
  bool suppress_spacing = false;
  bool suppress_indents = false;
  bool suppress_tabs = false;
  bool has_first_line_indent = false;
  bool has_hanging_indent = false;
  bool auto_space_de = false;
  bool auto_space_dn = false;
  bool fills_container = false;  // a single line that spans its container
  uint8_t vote_excluded = 0;     // kept out of a table column's alignment vote
  float rotation = 0.0f;         // radians; 0 for upright text
  Rect frame_rect;               // output rectangle when the text is written as a Word text frame
  int32_t min_source_order = -1;
  int32_t max_source_order = -1;
  bool source_order_valid = false;
  int32_t heading_level = 0;  // a title's level, 1 the highest; 0 when the page gives none
  std::string text;  // attached by producers; the block's own text comes from lines
  std::set<float> tab_stops;
  std::vector<TextLine> lines;
  std::vector<ImageObject> images;

  // Text-object operations (text_object_operations.cpp).
  void cleanup(bool limit_gap);
  void merge(TextObject* other, bool by_line);
  void remove_chars_in_rect(const Rect& area);
  bool is_no_chars() const;
  std::string get_text(bool newline) const;
  std::wstring get_wtext(bool newline) const;
  void recompute_source_paint_order();
};

}  // namespace nimbel::common
