#include "docx/writer/properties_xml.h"

#include <pugixml.hpp>

#include "docx/package/xml_save.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

constexpr const char* kDescription = "Powered by Morvent 1.2.0";
constexpr const char* kApplication = "Morvent Conversion SDK 1.2.0";

}  // namespace

std::string build_core_props_xml() {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("cp:coreProperties");
  set_attr(root, "xmlns:cp",
           "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
  set_attr(root, "xmlns:dc", "http://purl.org/dc/elements/1.1/");
  set_attr(root, "xmlns:dcterms", "http://purl.org/dc/terms/");
  set_attr(root, "xmlns:dcmitype", "http://purl.org/dc/dcmitype/");
  set_attr(root, "xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  root.append_child(pugi::node_pcdata).set_value(" ");
  set_text(root.append_child("dc:description"), kDescription);
  return save_xml_with_declaration(xml);
}

std::string build_app_props_xml() {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("Properties");
  set_attr(root, "xmlns",
           "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
  set_attr(root, "xmlns:vt",
           "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes");
  set_text(root.append_child("Application"), kApplication);
  return save_xml_with_declaration(xml);
}

}  // namespace razizov::serialize::detail
