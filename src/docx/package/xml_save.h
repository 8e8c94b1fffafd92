#pragma once

#include <string>

#include <pugixml.hpp>

namespace razizov::opc {

// Raw output (no whitespace added) after the part declaration (ooxml/xml_declaration.h),
// unless the document holds one of its own.
std::string save_xml_with_declaration_raw(pugi::xml_document& doc);

}  // namespace razizov::opc

namespace razizov::serialize::detail {

// Raw output after the part declaration: the Word parts other than headers and footers.
std::string save_xml_with_declaration(pugi::xml_document& doc);
// Declaration, a line feed, then the tree indented by two spaces: headers and footers.
std::string save_xml_pretty_with_declaration(pugi::xml_document& doc);
// Appends the node's raw output to `out`, as the raw save of its document writes it.
void append_raw_node_xml(pugi::xml_node node, std::string& out);

}  // namespace razizov::serialize::detail
