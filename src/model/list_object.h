#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_object.h"

namespace nimbel::common {

// One level of a list numbering (one Word numbering level).
struct ListLevelStyle {
  int32_t level = 1;  // start value
  LevelNumFmt num_fmt = LevelNumFmt::kNone;
  std::string level_text;  // marker pattern, e.g. "%1." or the bullet glyph
  // Layout of the level; the float lengths are in points and scale with the page.
  AlignmentType alignment = AlignmentType::kUndetermined;
  float indent_left = 0.0f;
  float hanging = 0.0f;
  float first_line = 0.0f;
  float tab_position = 0.0f;  // <= 0: no tab follows the marker
  int32_t layout_present = 0;
  float marker_left_offset = 0.0f;
  float marker_center_offset = 0.0f;
  float marker_right_offset = 0.0f;
  int32_t layout_value_a = 0;
  int32_t layout_value_b = 0;
  std::string suffix;
  // The marker run.
  float run_offset_x = 0.0f;  // points
  float run_offset_y = 0.0f;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int32_t spacing_twips = 0;
  int32_t scale_percent = 100;
  int32_t number_gap_points = 0;  // whole points
  float size_half_points = 0.0f;
  float run_extent = 0.0f;  // points
  std::string font_hint;
  std::string ascii_font;
  std::string east_asia_font;
  std::string h_ansi_font;
  std::string cs_font;
  Color color;
  bool color_unset = false;
  bool marker_style_set = false;

  static std::string_view NumFmtToString(LevelNumFmt format);
};

struct ListNumberingStyle {
  int32_t id = -1;  // -1: no numbering definition yet
  std::string name;
  std::vector<ListLevelStyle> levels;
};

// One list item as the list detector records it.
struct ListItemInfo {
  int32_t level = -1;  // -1: not detected
  int32_t first_marker_value = 0;
  int32_t second_marker_value = 0;
  LevelNumFmt num_fmt = LevelNumFmt::kNone;
  std::vector<int32_t> number_path;  // one number per level of a marker such as 3.2.1
};

// Payload of ordered and unordered lists.
struct ListObject final : Object {
  // Numbering shapes of a list marker.
  enum class NumberingType : int32_t {
    kDecimalPeriod = 7,       // "1."
    kDecimalParen = 8,        // "1)"
    kCjkNumeralComma = 9,     // "一、"
    kUpperLetterPeriod = 10,  // "A."
    kCjkNumeralParens = 11,   // "(一)"
    kLowerLetterParen = 12,   // "a)"
    kLowerRomanPeriod = 13,   // "iv."
    kNone = 14,
    kLowerLetterPeriod = 16,  // "a."
    kDecimalParens = 17,      // "(1)"
  };

  ListObject() : body(ObjectType::kParagraph, Rect{}, 0.0f, -1) { type = ObjectType::kOrderedList; }
  ListObject(ObjectType object_type, const Rect& box, float detection_confidence, int32_t number)
      : Object(object_type, box, detection_confidence, number),
        body(ObjectType::kParagraph, Rect{}, 0.0f, -1) {}

  int32_t list_kind = 0;
  int32_t marker_format = 14;
  bool list_flag = false;
  ListNumberingStyle numbering;
  std::vector<ListItemInfo> items;
  int32_t marker_value = 0;
  Color marker_color;
  std::string marker_text;
  TextObject body;
  std::vector<float> marker_positions;
  std::vector<TextObject> marker_objects;
  std::vector<TextObject> item_objects;
  std::vector<std::vector<TextObject>> item_groups;
  Rect list_extent;
  std::vector<ListLevelStyle> level_styles;
  int32_t start_level = -1;
  int32_t chain_id = -1;  // DOCX list chain: lists with the same id >= 0 continue one numbering
};

}  // namespace nimbel::common
