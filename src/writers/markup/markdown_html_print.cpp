#include "writers/markup/markdown_html_print.h"

#include <sstream>

namespace velmarkdown {

std::string print_html_block(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "\t", pugi::format_indent);
  return out.str() + "  \n";
}

void set_html_attribute(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) attribute = node.append_attribute(name);
  attribute.set_value(value.c_str());
}

}  // namespace velmarkdown
