#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/text_object.h"

namespace nimbel::common {

// Payload of a table of contents.
struct CatalogueObject : Object {
  struct CatalogueBody {
    int64_t leading_value = 0;
    std::wstring title;
    std::string anchor;
    int64_t entry_value = 0;
    std::wstring page_text;  // page number as printed
    std::vector<std::wstring> parts;
    TextObject text;  // the entry's lines
    int32_t trailing_value = 0;
  };

  struct DocxLevelStyle {
    int64_t value_a = 0;
    int64_t value_b = 0;
    int64_t value_c = 0;
    int64_t value_d = 0;
    Style style;  // style of the entries of one level
  };

  CatalogueObject() : heading(ObjectType::kParagraph, Rect{}, 0.0f, -1) { type = ObjectType::kCatalogue; }
  CatalogueObject(ObjectType object_type, const Rect& box, float detection_confidence, int32_t number)
      : Object(object_type, box, detection_confidence, number),
        heading(ObjectType::kParagraph, Rect{}, 0.0f, -1) {}

  TextObject heading;
  std::vector<CatalogueBody> entries;
  std::vector<DocxLevelStyle> level_styles_docx;
  bool catalogue_flag_a = false;  // absorbed the entries of a contents list spread over pages
  bool catalogue_flag_b = false;  // set by the catalogue parser
};

}  // namespace nimbel::common
