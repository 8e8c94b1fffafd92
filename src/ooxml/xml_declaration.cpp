/*
 * Puts an XML declaration at the front of a document that does not begin with one.
 */
#include "ooxml/xml_declaration.h"

namespace razizov::serialize::detail {

void ensure_part_declaration(pugi::xml_document& doc) {
  if (doc.first_child().type() == pugi::node_declaration) return;
  // Prepended because XML allows a declaration nowhere but at the start; an empty document gets
  // one too.
  pugi::xml_node declaration = doc.prepend_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  declaration.append_attribute("standalone") = "yes";
}

}  // namespace razizov::serialize::detail
