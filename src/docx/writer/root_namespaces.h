#pragma once

#include <pugixml.hpp>

namespace razizov::serialize::detail {

// Namespace declarations of the roots of the main document part (w:document), a header part
// (w:hdr) and a footer part (w:ftr), appended in their fixed order.
void append_legacy_document_root_namespaces(pugi::xml_node root);
void append_legacy_header_root_namespaces(pugi::xml_node root);
void append_legacy_footer_root_namespaces(pugi::xml_node root);

}  // namespace razizov::serialize::detail
