#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace razizov::serialize::detail {

// Text that XML 1.0 allows: invalid UTF-8 becomes U+FFFD, and control characters other than
// tab, line feed and carriage return, and U+FFFE and U+FFFF, are dropped.
std::string xml_safe(std::string_view text);

// Every document string reaches the XML tree through these two, cleaned by xml_safe.
pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value);
void set_text(pugi::xml_node node, std::string_view value);
pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value);

}  // namespace razizov::serialize::detail
