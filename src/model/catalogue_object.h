#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/text_object.h"

namespace nimbel::common {

// Payload of a table of contents.
struct CatalogueObject final : Object {
  struct CatalogueBody {
    int64_t page_number = -1;  // the page label as a number, -1 when it is not decimal digits
    std::wstring title;
    std::string anchor;  // bookmark the entry links to
    int64_t leader_kind = 4;  // 0 other, 1 hyphens, 2 dots, 3 low lines, 4 middle dots or no entry
    std::wstring page_text;  // page number as printed
    std::vector<std::wstring> parts;
    TextObject text;  // the entry's lines
    int32_t level = 1;  // outline level; 1..9 are written. The DOCX export layout assigns it
  };

  // The Word paragraph style of the entries of one level.
  struct DocxLevelStyle {
    int32_t level = 1;  // 1..9
    int32_t space_before_twips = 0;
    int32_t space_after_twips = 0;
    int32_t line_spacing = 0;  // twips for an exact rule, 240ths of a line otherwise
    int32_t indent_left_twips = 0;
    int32_t line_rule = 0;  // 0 exact, other values multiple ("auto")
    int32_t first_line_twips = 0;
    int32_t alignment = 0;  // paragraph justification value
    bool underline = false;
    bool bold = false;
    bool italic = false;
    float font_size = 12.0f;  // points
    std::string font;
    std::string east_asia_font;
    std::string cs_font;
    bool valid = false;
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
