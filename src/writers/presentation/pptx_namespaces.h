#pragma once

#include <string>

#include "ooxml/ooxml_names.h"
#include "ooxml/namespaces.h"

namespace velppt {

// The namespaces shared with the Word package.
inline constexpr const char* kDrawingNamespace = razizov::serialize::ns::kA;
inline constexpr const char* kRelationshipsNamespace = razizov::serialize::ns::kR;
inline constexpr const char* kPackageRelationshipsNamespace = razizov::opc::kPackageRelationshipsNamespace;

inline constexpr const char* kPresentationNamespace =
    "http://schemas.openxmlformats.org/presentationml/2006/main";
inline constexpr const char* kDrawingTableNamespace =
    "http://schemas.openxmlformats.org/drawingml/2006/table";
inline constexpr const char* kDrawing2014Namespace =
    "http://schemas.microsoft.com/office/drawing/2014/main";

// The officeDocument relationship type of `kind` ("slide", "image", "hyperlink", ...).
inline std::string relationship_type(const std::string& kind) {
  std::string type = kRelationshipsNamespace;
  type += '/';
  type += kind;
  return type;
}

}  // namespace velppt
