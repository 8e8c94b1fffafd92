/*
 * Reads the JSON results of text recognition and layout analysis and appends what they hold to the
 * caller's list of spans or objects. Each parse function first checks the document as a whole and
 * returns false for a null, malformed or wrongly shaped one before appending anything. Items are
 * then judged singly: a rejected one is skipped and the rest still count, so true can come with
 * nothing added. Member types are tested before a value is read, since rapidjson's typed getters
 * assert on a value of another type.
 */
#include "utils/ai_json_parser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <rapidjson/document.h>

#include "model/name_tables.h"
#include "model/string_utils.h"
#include "model/text_orientation.h"
#include "model/vel_logger.h"
#include "utils/text_chars.h"

namespace morvent::utils {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Items the service is less sure of than this are dropped.
constexpr float kMinLayoutConfidence = 0.45f;
constexpr float kMinOcrConfidence = 0.1f;

// "table" is settled before the map is consulted, so an entry of that name there has no effect.
// Names found in neither place become kUnknown, which makes layout_item drop the item.
ObjectType object_type_named(const std::string& name) {
  if (name == "table") return ObjectType::kStandardTable;
  const auto found = nimbel::common::robject_map.find(name);
  return found == nimbel::common::robject_map.end() ? ObjectType::kUnknown : found->second;
}

// A missing number cannot be told from a real 0: a rect with left 10 and no "right" gets a right
// edge of 0.
float number_member(const rapidjson::Value& object, const char* name) {
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsNumber()) return 0.0f;
  return member->value.GetFloat();
}

// The pointer leads into the parsed document and is valid only while that document lives. Null
// covers both a missing member and one of the wrong type.
const rapidjson::Value* member_of_type(const rapidjson::Value& object, const char* name,
                                      bool (rapidjson::Value::*is_type)() const) {
  const auto member = object.FindMember(name);
  return member != object.MemberEnd() && (member->value.*is_type)() ? &member->value : nullptr;
}

// A colour component as a 32-bit integer; 0 when missing, not an integer or out of range.
std::int32_t component_member(const rapidjson::Value& object, const char* name) {
  // To rapidjson 12.0 is not an integer, so it gives 0. Integers are not clamped: 300 stays 300.
  const rapidjson::Value* value = member_of_type(object, name, &rapidjson::Value::IsInt);
  return value != nullptr ? value->GetInt() : 0;
}

// A string member up to its first NUL; empty when missing or not a string.
std::string string_member(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = member_of_type(object, name, &rapidjson::Value::IsString);
  return value != nullptr ? std::string(value->GetString()) : std::string();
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
  // A score of exactly 0.45 passes. Unlike in ocr_item, a missing confidence has already dropped
  // the item.
  if (!(score >= kMinLayoutConfidence)) return std::nullopt;
  const auto type = item.FindMember("type");
  if (type == item.MemberEnd() || !type->value.IsString()) return std::nullopt;
  const ObjectType kind = object_type_named(type->value.GetString());
  if (kind == ObjectType::kUnknown) return std::nullopt;
  const auto num = item.FindMember("num");
  const bool numbered = num != item.MemberEnd() && num->value.IsInt();
  // The fallback number counts from 0 and includes dropped items: if the first item is dropped, a
  // second one without "num" gets 1.
  return Object(kind, item_rect(item), score, numbered ? num->value.GetInt() : position);
}

void read_ocr_style(const rapidjson::Value& item, TextSpan& span) {
  const rapidjson::Value* style = member_of_type(item, "style", &rapidjson::Value::IsObject);
  // Without a style object the span keeps its default size and colour; either of the two may also
  // be missing alone.
  if (style == nullptr) return;
  if (const rapidjson::Value* size = member_of_type(*style, "font_size", &rapidjson::Value::IsNumber)) {
    span.style.font_size = size->GetFloat();
  }
  if (const rapidjson::Value* color = member_of_type(*style, "font_color", &rapidjson::Value::IsObject)) {
    span.style.color = {component_member(*color, "r"), component_member(*color, "g"),
                        component_member(*color, "b"), 255};
  }
}

// Characters of the item's words, each word's spread over its box; k counts the words that
// gave characters.
void append_word_chars(const rapidjson::Value& words, std::vector<Char>& chars) {
  int k = 0;
  for (const rapidjson::Value& word : words.GetArray()) {
    if (!word.IsObject() || !word.HasMember("text") || !word.HasMember("rect")) continue;
    const std::wstring text = StringUtils::utf8_to_wide(string_member(word, "text"));
    if (text.empty()) continue;
    // The old size marks where this word's characters begin, so the loop below leaves those of
    // earlier words untouched.
    const std::size_t first = chars.size();
    TextChars::wstring2chars(text, item_rect(word), chars);
    for (std::size_t i = first; i < chars.size(); ++i) {
      chars[i].origin = {chars[i].box.left, chars[i].box.top};
      chars[i].char_group = k;
      chars[i].char_mark = chars[i].code_point == U'\t';
    }
    // Skipped words do not advance the group: "ab", an empty word and "c" give the groups 0, 0 and
    // 1.
    ++k;
  }
}

// The span of the item at `position` (from 1), none when the item is dropped.
std::optional<TextSpan> ocr_item(const rapidjson::Value& item, std::uint64_t position) {
  if (!item.IsObject()) return std::nullopt;
  const rapidjson::Value* confidence = member_of_type(item, "confidence", &rapidjson::Value::IsNumber);
  // An item that states no confidence is kept; only a stated one below 0.1 drops it.
  if (confidence != nullptr && confidence->GetFloat() < kMinOcrConfidence) return std::nullopt;
  TextSpan span;
  span.is_ocr = true;
  // The position is stored as a pointer value to tell items apart; it points at no object and must
  // not be dereferenced. Counting from 1 keeps the first item's value from being null. Numbering
  // restarts with each parse, so spans of two results can share a value.
  span.source_font = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(position));
  span.text = string_member(item, "text");
  span.font_name = span.text;
  if (const rapidjson::Value* rotation = member_of_type(item, "rotation", &rapidjson::Value::IsNumber)) {
    span.rotation = rotation->GetFloat();
  }
  span.rect = item_rect(item);
  span.line_rect = span.rect;
  read_ocr_style(item, span);
  const std::wstring text = StringUtils::utf8_to_wide(span.text);
  // A "words" array, even an empty one, decides the characters; the item's whole text is spread
  // over its box only when there is no such array.
  if (const rapidjson::Value* words = member_of_type(item, "words", &rapidjson::Value::IsArray)) {
    append_word_chars(*words, span.chars);
  } else {
    TextChars::wstring2chars(text, span.rect, span.chars);
  }
  // The box of a lone character tells nothing about the direction of a line, so shorter texts keep
  // the default orientation.
  if (text.size() >= 2) {
    span.orientation = TextOrientation::cal_text_line_orientation_by_rect(
        span.rect, TextOrientation::kHorizontalRatio, TextOrientation::kVerticalRatio);
  }
  return span;
}

}  // namespace

bool AIJsonParser::parse_ocr_result(const char* json, std::vector<TextSpan>& spans) {
  if (json == nullptr) return false;
  rapidjson::Document document;
  document.Parse(json);
  if (document.HasParseError() || !document.IsObject()) {
    log_format(kLogDebug, "AIJsonParser: failed to parse OCR JSON");
    return false;
  }
  const rapidjson::Value* items = member_of_type(document, "text_spans", &rapidjson::Value::IsArray);
  if (items == nullptr) return false;
  std::uint64_t position = 0;
  for (const rapidjson::Value& item : items->GetArray()) {
    // The position rises for dropped items too: the third item gets 3 even when the second was
    // dropped.
    if (std::optional<TextSpan> span = ocr_item(item, ++position)) spans.push_back(std::move(*span));
  }
  return true;
}

// Entries already in the list stay, and new ones follow in the order of the array.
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
