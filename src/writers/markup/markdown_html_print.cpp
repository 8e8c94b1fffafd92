/*
 * Prints a pugixml tree as an inline-HTML block, with markup in its strings escaped, and sets
 * attributes for the blocks that build such trees.
 */
#include "writers/markup/markdown_html_print.h"

#include <sstream>

#include "utils/xml_tree_chars.h"

namespace velmarkdown {

std::string print_html_block(const pugi::xml_node& node) {
  // A copy whose strings keep to the characters XML allows.
  pugi::xml_document copy;
  // A document node cannot be a child of another document, so its children are copied instead.
  if (node.type() == pugi::node_document) {
    for (const pugi::xml_node child : node.children()) copy.append_copy(child);
  } else {
    copy.append_copy(node);
  }
  morvent::utils::keep_xml_chars(copy);
  std::ostringstream out;
  copy.print(out, "\t", pugi::format_indent);
  return out.str() + "  \n";
}

void set_html_attribute(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) attribute = node.append_attribute(name);
  attribute.set_value(value.c_str());
}

}  // namespace velmarkdown
