#include "writers/markup/json_values.h"

#include <cmath>

#include "model/utf8.h"

namespace veljson {

rapidjson::Value JsonValues::number(double value) {
  return rapidjson::Value(std::isfinite(value) ? value : 0.0);
}

rapidjson::Value JsonValues::string(std::string_view text, Allocator& allocator) {
  text = text.substr(0, text.find('\0'));
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    morvent::utils::utf8::append(clean, morvent::utils::utf8::decode_next(text, &pos));
  }
  return rapidjson::Value(clean.c_str(), static_cast<rapidjson::SizeType>(clean.size()),
                          allocator);
}

rapidjson::Value JsonValues::corners(const Corners& corners, Allocator& allocator) {
  rapidjson::Value array(rapidjson::kArrayType);
  for (float value : corners) array.PushBack(number(value), allocator);
  return array;
}

}  // namespace veljson
