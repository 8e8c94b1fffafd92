#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace razizov::serialize::detail {

// Every document string reaches the XML tree through these, cleaned by the shared filter
// morvent::utils::xml_safe_text.
pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value);
void set_text(pugi::xml_node node, std::string_view value);
pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value);

// As set_attr, for a node known to lack the attribute (one just appended, each name set once):
// the attribute is appended without looking for it first.
pugi::xml_attribute add_attr(pugi::xml_node node, const char* name, std::string_view value);
pugi::xml_attribute add_attr(pugi::xml_node node, const char* name, std::int64_t value);

}  // namespace razizov::serialize::detail
