#include "docx/writer/numbering_xml.h"

#include <pugixml.hpp>

#include "docx/package/xml_save.h"
#include "docx/writer/namespaces.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

std::string build_numbering_xml(const model::Doc&) {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("w:numbering");
  set_attr(root, "xmlns:w", ns::kW);
  return save_xml_with_declaration(xml);
}

}  // namespace razizov::serialize::detail
