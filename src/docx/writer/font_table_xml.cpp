#include "docx/writer/font_table_xml.h"

#include <pugixml.hpp>

#include "docx/package/xml_save.h"
#include "docx/writer/namespaces.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

std::string build_font_table_xml(const model::Doc&) {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("w:fonts");
  set_attr(root, "xmlns:r", ns::kR);
  set_attr(root, "xmlns:w", ns::kW);
  return save_xml_with_declaration(xml);
}

}  // namespace razizov::serialize::detail
