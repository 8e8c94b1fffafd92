#include "ooxml/xml_text.h"

#include "model/xml_chars.h"

namespace razizov::serialize::detail {

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  // Text the filter keeps as it is (most of it) goes in without a cleaned copy.
  if (morvent::utils::is_plain_ascii_xml(value)) {
    attr.set_value(value.data(), value.size());
  } else {
    attr.set_value(morvent::utils::xml_safe_text(value).c_str());
  }
  return attr;
}

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  attr.set_value(static_cast<long long>(value));
  return attr;
}

void set_text(pugi::xml_node node, std::string_view value) {
  if (morvent::utils::is_plain_ascii_xml(value)) {
    node.text().set(value.data(), value.size());
  } else {
    node.text().set(morvent::utils::xml_safe_text(value).c_str());
  }
}

}  // namespace razizov::serialize::detail
