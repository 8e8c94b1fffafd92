// The host table service's JSON answer as a table object.
#include <algorithm>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "analysis/tables/table_route.h"
#include "utils/ai_json_parser.h"

namespace morvent::utils {
namespace {

using nimbel::common::CellPosition;
using nimbel::common::Color;
using nimbel::common::Rect;
using nimbel::common::TableObject;

int32_t int_member(const rapidjson::Value& object, const char* name) {
  const auto member = object.FindMember(name);
  return member != object.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : 0;
}

bool has_int(const rapidjson::Value& object, const char* name) {
  const auto member = object.FindMember(name);
  return member != object.MemberEnd() && member->value.IsInt();
}

const rapidjson::Value* array_member(const rapidjson::Value& object, const char* name) {
  const auto member = object.FindMember(name);
  return member != object.MemberEnd() && member->value.IsArray() ? &member->value : nullptr;
}

std::vector<int32_t> int_list(const rapidjson::Value& object, const char* name) {
  std::vector<int32_t> values;
  const rapidjson::Value* array = array_member(object, name);
  if (array == nullptr) return values;
  for (const auto& item : array->GetArray()) values.push_back(item.IsInt() ? item.GetInt() : 0);
  return values;
}

// The box around the four corners of "position" (x, y pairs); all zero when it is not 8 ints.
Rect quad_box(const rapidjson::Value& object) {
  const std::vector<int32_t> corners = int_list(object, "position");
  if (corners.size() != 8) return {};
  Rect box{static_cast<float>(corners[0]), static_cast<float>(corners[1]), static_cast<float>(corners[0]),
           static_cast<float>(corners[1])};
  for (std::size_t i = 2; i < corners.size(); i += 2) {
    box.left = std::min(box.left, static_cast<float>(corners[i]));
    box.right = std::max(box.right, static_cast<float>(corners[i]));
    box.top = std::min(box.top, static_cast<float>(corners[i + 1]));
    box.bottom = std::max(box.bottom, static_cast<float>(corners[i + 1]));
  }
  return box;
}

bool has_background(const rapidjson::Value& cell) {
  return has_int(cell, "cell_background_color_r") && has_int(cell, "cell_background_color_g") &&
         has_int(cell, "cell_background_color_b");
}

int32_t channel(const rapidjson::Value& cell, const char* name) {
  return std::clamp(int_member(cell, name), 0, 255);
}

// Cells in order; colours run in step with the cells while every cell so far gave one.
void read_cells(const rapidjson::Value& root, TableObject& table) {
  const rapidjson::Value* cells = array_member(root, "table_cells");
  if (cells == nullptr) return;
  bool colours_in_step = true;
  for (const auto& cell : cells->GetArray()) {
    if (!cell.IsObject()) continue;
    const CellPosition position{int_member(cell, "start_row"), int_member(cell, "end_row"),
                                int_member(cell, "start_col"), int_member(cell, "end_col")};
    table.table_cells.emplace_back(position, quad_box(cell));
    colours_in_step = colours_in_step && has_background(cell);
    if (colours_in_step) {
      table.cell_colors.push_back(Color{channel(cell, "cell_background_color_r"),
                                        channel(cell, "cell_background_color_g"),
                                        channel(cell, "cell_background_color_b"), 255});
    }
  }
}

}  // namespace

bool AIJsonParser::parse_table_result(const char* json, TableObject& table) {
  if (json == nullptr) return false;
  rapidjson::Document document;
  document.Parse(json);
  if (document.HasParseError() || !document.IsObject()) return false;
  const auto type = document.FindMember("type");
  if (type != document.MemberEnd() && type->value.IsString()) {
    table.table_type = type->value.GetString();
    table.type = static_cast<nimbel::common::ObjectType>(TableRoute::recognized_table_type_from_name(table.table_type));
  }
  table.table_note_a = json;
  table.rect = quad_box(document);
  table.rows = int_member(document, "rows");
  table.cols = int_member(document, "cols");
  const auto angle = document.FindMember("angle");
  table.angle = angle != document.MemberEnd() && angle->value.IsNumber() ? angle->value.GetFloat() : 0.0f;
  table.height_of_rows = int_list(document, "height_of_rows");
  table.width_of_cols = int_list(document, "width_of_cols");
  read_cells(document, table);
  return true;
}

}  // namespace morvent::utils
