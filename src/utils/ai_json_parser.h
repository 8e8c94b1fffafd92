#pragma once

#include <vector>

#include "model/object.h"
#include "model/table_object.h"
#include "model/text_model.h"

namespace morvent::utils {

// Reader of the host layout and OCR services' JSON answers.
class AIJsonParser {
 public:
  // Appends one layout object per accepted item of the root's "objects" array (pixels of the
  // image the service read); objects already in the list stay. An item needs a numeric
  // "confidence" of at least 0.45 and a "type" that names an object type other than "unknown"
  // ("table" is a ruled table). True when the text parsed, its root is an object and "objects"
  // is an array.
  static bool parse_layout_result(const char* json, std::vector<nimbel::common::Object>& objects);
  // Appends one OCR span per accepted item of the root's "text_spans" array (pixels of the
  // image the service read): an object whose numeric "confidence", when given, is at least
  // 0.1. Its `source_font` holds the item's position from 1; characters come from its "words"
  // when given, else are spread over its "rect". Members of the wrong type take defaults;
  // invalid UTF-8 becomes U+FFFD. True when the text parsed, its root is an object and
  // "text_spans" is an array.
  static bool parse_ocr_result(const char* json, std::vector<nimbel::common::TextSpan>& spans);
  // Fills the table from the host table service's answer (pixels of the table image), each
  // member only when present: "type", "position" (elements 0, 1, 2 and 5 of the four corners),
  // "rows", "cols" and "angle" (only together), "height_of_rows" and "width_of_cols" (appended)
  // and "table_cells" (each gives a colour, an empty per-cell rect and a cell); the whole text
  // goes to the second note. Values of another type count as 0; invalid UTF-8 becomes U+FFFD;
  // the grid is not checked here. True when the text parsed and its root is an object.
  static bool parse_table_result(const char* json, nimbel::common::TableObject& table);
};

}  // namespace morvent::utils
