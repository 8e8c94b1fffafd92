#pragma once

#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "writers/markup/json_records.h"

namespace veljson {

// JSON values from page-model values: numbers always finite, strings valid UTF-8.
class JsonValues {
 public:
  using Allocator = rapidjson::Document::AllocatorType;

  // The number, or 0 when it is not finite.
  static rapidjson::Value number(double value);
  // The text up to its first NUL through the shared XML character filter (invalid UTF-8 as
  // U+FFFD, control characters left out), copied.
  static rapidjson::Value string(std::string_view text, Allocator& allocator);
  static rapidjson::Value corners(const Corners& corners, Allocator& allocator);
};

}  // namespace veljson
