#pragma once

#include <string>

#include <pugixml.hpp>

namespace velmarkdown {

// An inline-HTML block's text: the node printed with one tab per depth, each element on its
// own line, followed by a hard line break ("  \n").
std::string print_html_block(const pugi::xml_node& node);

// Sets (or replaces) the attribute.
void set_html_attribute(pugi::xml_node node, const char* name, const std::string& value);

}  // namespace velmarkdown
