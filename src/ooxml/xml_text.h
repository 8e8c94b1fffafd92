#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace razizov::serialize::detail {

// Every document string reaches the XML tree, or XML text written without a tree, through
// these, cleaned by the shared filter morvent::utils::xml_safe_text.
pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value);
void set_text(pugi::xml_node node, std::string_view value);
pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value);

// As set_attr, for a node known to lack the attribute (one just appended, each name set once):
// the attribute is appended without looking for it first.
pugi::xml_attribute add_attr(pugi::xml_node node, const char* name, std::string_view value);
pugi::xml_attribute add_attr(pugi::xml_node node, const char* name, std::int64_t value);

// Append the cleaned value to `out` escaped as pugixml's print escapes an attribute value
// (& < " and every byte below 0x20 as an entity) or element text (& < > and the bytes below
// 0x20 other than tab, line feed and carriage return).
void append_attr_value_text(std::string& out, std::string_view value);
void append_attr_value_text(std::string& out, std::int64_t value);
void append_element_text(std::string& out, std::string_view value);

}  // namespace razizov::serialize::detail
