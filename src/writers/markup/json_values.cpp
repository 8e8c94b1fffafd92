#include "writers/markup/json_values.h"

#include <cmath>

#include "model/xml_chars.h"

namespace veljson {

rapidjson::Value JsonValues::number(double value) {
  return rapidjson::Value(std::isfinite(value) ? value : 0.0);
}

rapidjson::Value JsonValues::string(std::string_view text, Allocator& allocator) {
  const std::string clean = morvent::utils::xml_safe_text(text.substr(0, text.find('\0')));
  return rapidjson::Value(clean.c_str(), static_cast<rapidjson::SizeType>(clean.size()),
                          allocator);
}

rapidjson::Value JsonValues::corners(const Corners& corners, Allocator& allocator) {
  rapidjson::Value array(rapidjson::kArrayType);
  for (float value : corners) array.PushBack(number(value), allocator);
  return array;
}

}  // namespace veljson
