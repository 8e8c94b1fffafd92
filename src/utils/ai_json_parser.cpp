#include "utils/ai_json_parser.h"

#include <optional>
#include <string>
#include <utility>

#include <rapidjson/document.h>

#include "model/name_tables.h"
#include "model/vel_logger.h"

namespace morvent::utils {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;

// Items the service is less sure of than this are dropped.
constexpr float kMinLayoutConfidence = 0.45f;

ObjectType object_type_named(const std::string& name) {
  if (name == "table") return ObjectType::kStandardTable;
  const auto found = nimbel::common::robject_map.find(name);
  return found == nimbel::common::robject_map.end() ? ObjectType::kUnknown : found->second;
}

float number_member(const rapidjson::Value& object, const char* name) {
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsNumber()) return 0.0f;
  return member->value.GetFloat();
}

Rect item_rect(const rapidjson::Value& item) {
  const auto rect = item.FindMember("rect");
  if (rect == item.MemberEnd() || !rect->value.IsObject()) return {};
  const rapidjson::Value& box = rect->value;
  return {number_member(box, "left"), number_member(box, "top"), number_member(box, "right"),
          number_member(box, "bottom")};
}

// The layout object of the item at `position`, none when the item is dropped.
std::optional<Object> layout_item(const rapidjson::Value& item, int position) {
  if (!item.IsObject()) return std::nullopt;
  const auto confidence = item.FindMember("confidence");
  if (confidence == item.MemberEnd() || !confidence->value.IsNumber()) return std::nullopt;
  const float score = confidence->value.GetFloat();
  if (!(score >= kMinLayoutConfidence)) return std::nullopt;
  const auto type = item.FindMember("type");
  if (type == item.MemberEnd() || !type->value.IsString()) return std::nullopt;
  const ObjectType kind = object_type_named(type->value.GetString());
  if (kind == ObjectType::kUnknown) return std::nullopt;
  const auto num = item.FindMember("num");
  const bool numbered = num != item.MemberEnd() && num->value.IsInt();
  return Object(kind, item_rect(item), score, numbered ? num->value.GetInt() : position);
}

}  // namespace

bool AIJsonParser::parse_layout_result(const char* json, std::vector<Object>& objects) {
  if (json == nullptr) return false;
  rapidjson::Document document;
  document.Parse(json);
  if (document.HasParseError() || !document.IsObject()) {
    log_format(kLogDebug, "AIJsonParser: failed to parse layout JSON");
    return false;
  }
  const auto items = document.FindMember("objects");
  if (items == document.MemberEnd() || !items->value.IsArray()) return false;
  int position = 0;
  for (const rapidjson::Value& item : items->value.GetArray()) {
    if (std::optional<Object> object = layout_item(item, position)) {
      objects.push_back(std::move(*object));
    }
    ++position;
  }
  return true;
}

}  // namespace morvent::utils
