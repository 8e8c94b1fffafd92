#include "ooxml/xml_text.h"

#include <charconv>

#include "model/xml_chars.h"

namespace razizov::serialize::detail {
namespace {

pugi::xml_attribute existing_or_appended(pugi::xml_node node, const char* name) {
  pugi::xml_attribute attr = node.attribute(name);
  return attr ? attr : node.append_attribute(name);
}

pugi::xml_attribute set_value(pugi::xml_attribute attr, std::string_view value) {
  // Text the filter keeps as it is (most of it) goes in without a cleaned copy.
  if (morvent::utils::is_plain_ascii_xml(value)) {
    attr.set_value(value.data(), value.size());
  } else {
    attr.set_value(morvent::utils::xml_safe_text(value).c_str());
  }
  return attr;
}

pugi::xml_attribute set_value(pugi::xml_attribute attr, std::int64_t value) {
  char digits[24];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  attr.set_value(digits, static_cast<std::size_t>(written.ptr - digits));
  return attr;
}

}  // namespace

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value) {
  return set_value(existing_or_appended(node, name), value);
}

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value) {
  return set_value(existing_or_appended(node, name), value);
}

pugi::xml_attribute add_attr(pugi::xml_node node, const char* name, std::string_view value) {
  return set_value(node.append_attribute(name), value);
}

pugi::xml_attribute add_attr(pugi::xml_node node, const char* name, std::int64_t value) {
  return set_value(node.append_attribute(name), value);
}

void set_text(pugi::xml_node node, std::string_view value) {
  if (morvent::utils::is_plain_ascii_xml(value)) {
    node.text().set(value.data(), value.size());
  } else {
    node.text().set(morvent::utils::xml_safe_text(value).c_str());
  }
}

}  // namespace razizov::serialize::detail
