// The host table service's JSON answer as a table object.
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "model/string_utils.h"
#include "model/table_type_names.h"
#include "model/vel_logger.h"
#include "utils/ai_json_parser.h"

namespace morvent::utils {
namespace {

using nimbel::common::CellPosition;
using nimbel::common::Color;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// Elements of a "position" array read as left, top, right and bottom: the corners run
// top-left, top-right, bottom-right, bottom-left as x, y pairs.
constexpr rapidjson::SizeType kLeft = 0, kTop = 1, kRight = 2, kBottom = 5;

// A value as a 32-bit integer; anything else (null, strings, fractions, larger numbers) is 0.
int32_t as_int(const rapidjson::Value& value) { return value.IsInt() ? value.GetInt() : 0; }

int32_t int_member(const rapidjson::Value& object, const char* name) {
  const auto member = object.FindMember(name);
  return member != object.MemberEnd() ? as_int(member->value) : 0;
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
  const auto found = object.FindMember(name);
  return found != object.MemberEnd() ? &found->value : nullptr;
}

const rapidjson::Value* array_member(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = member(object, name);
  return value != nullptr && value->IsArray() ? value : nullptr;
}

// The box of a "position" array; none when it is missing, no array or too short to hold the
// bottom.
bool read_position(const rapidjson::Value& object, Rect& box) {
  const rapidjson::Value* corners = array_member(object, "position");
  if (corners == nullptr || corners->Size() <= kBottom) return false;
  box = {float(as_int((*corners)[kLeft])), float(as_int((*corners)[kTop])),
         float(as_int((*corners)[kRight])), float(as_int((*corners)[kBottom]))};
  return true;
}

void append_ints(const rapidjson::Value& root, const char* name, std::vector<int32_t>& values) {
  const rapidjson::Value* array = array_member(root, name);
  if (array == nullptr) return;
  for (const auto& item : array->GetArray()) values.push_back(as_int(item));
}

void read_grid_size(const rapidjson::Value& root, TableObject& table) {
  const rapidjson::Value* rows = member(root, "rows");
  const rapidjson::Value* cols = member(root, "cols");
  const rapidjson::Value* angle = member(root, "angle");
  if (rows == nullptr || cols == nullptr || angle == nullptr) return;
  table.rows = as_int(*rows);
  table.cols = as_int(*cols);
  table.angle = angle->IsNumber() ? angle->GetFloat() : 0.0f;
}

// Cells in order, each with its colour (missing components 0) and an empty per-cell rect.
void read_cells(const rapidjson::Value& root, TableObject& table) {
  const rapidjson::Value* cells = array_member(root, "table_cells");
  if (cells == nullptr) return;
  for (const auto& cell : cells->GetArray()) {
    if (!cell.IsObject()) continue;
    const Color colour{int_member(cell, "cell_background_color_r"), int_member(cell, "cell_background_color_g"),
                       int_member(cell, "cell_background_color_b"), 255};
    const CellPosition position{int_member(cell, "start_row"), int_member(cell, "end_row"),
                                int_member(cell, "start_col"), int_member(cell, "end_col")};
    Rect box;
    read_position(cell, box);
    table.cell_colors.push_back(colour);
    table.cell_rects.emplace_back();
    table.table_cells.emplace_back(position, box);
  }
}

}  // namespace

bool AIJsonParser::parse_table_result(const char* json, TableObject& table) {
  if (json == nullptr) return false;
  rapidjson::Document document;
  document.Parse(json);
  if (document.HasParseError() || !document.IsObject()) {
    log_format(kLogDebug, "AIJsonParser: failed to parse table JSON");
    return false;
  }
  if (const rapidjson::Value* type = member(document, "type"); type != nullptr && type->IsString()) {
    table.table_type = StringUtils::wide_to_utf8(StringUtils::utf8_to_wide(type->GetString()));
    table.type = static_cast<nimbel::common::ObjectType>(recognized_table_type_from_name(table.table_type));
  }
  read_position(document, table.rect);
  read_grid_size(document, table);
  table.table_note_a = StringUtils::wide_to_utf8(StringUtils::utf8_to_wide(json));
  append_ints(document, "height_of_rows", table.height_of_rows);
  append_ints(document, "width_of_cols", table.width_of_cols);
  read_cells(document, table);
  return true;
}

}  // namespace morvent::utils
