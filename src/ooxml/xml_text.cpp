#include "ooxml/xml_text.h"

#include "model/xml_chars.h"

namespace razizov::serialize::detail {

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  const std::string safe = morvent::utils::xml_safe_text(value);
  attr.set_value(safe.c_str());
  return attr;
}

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  attr.set_value(static_cast<long long>(value));
  return attr;
}

void set_text(pugi::xml_node node, std::string_view value) {
  const std::string safe = morvent::utils::xml_safe_text(value);
  node.text().set(safe.c_str());
}

}  // namespace razizov::serialize::detail
