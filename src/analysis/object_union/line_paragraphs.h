#pragma once

#include <cstdint>
#include <vector>

#include "model/page.h"
#include "model/page_object.h"

namespace morvent::core {

// A paragraph page object holding the one line, framed by the line's box.
nimbel::common::PageObject one_line_paragraph(nimbel::common::TextLine line, int32_t number, float confidence);

// Every line (consumed) becomes a paragraph of its own through the text parser, framed by the
// line's box (the object's when invalid), with the object's number and confidence. Type
// kUnknown keeps the object's type; any other is the paragraphs' type.
void emit_text_lines_per_paragraph(const nimbel::common::Object& object, nimbel::common::Page& page,
                                   std::vector<nimbel::common::TextLine>&& lines,
                                   nimbel::common::ObjectType type);

}  // namespace morvent::core
