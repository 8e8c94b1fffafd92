#pragma once

#include "model/page_object.h"

// Which text objects may flow into one another, and the style test every text-object merge
// shares.
namespace morvent::utils {

// A paragraph of unrotated horizontal lines without tab stops that does not mix OCR and native
// text; *has_ocr (when given) tells whether any of its spans has OCR provenance.
bool is_docx_horizontal_flow_candidate(const nimbel::common::PageObject& object, bool* has_ocr);
// A line box that is clearly taller than wide (sides of at least 10, width / height at most
// 0.625) reads vertically; any other box reads horizontally.
bool box_reads_vertically(const nimbel::common::Rect& box);

// The text object's rotation: that of its first line (the model keeps no angle per object);
// 0 without lines.
float text_object_rotation(const nimbel::common::TextObject& text);
// The rotation is at most kRotationTolerance in size.
bool text_object_is_unrotated(const nimbel::common::TextObject& text);

// A flow candidate without OCR provenance.
bool is_native_flow_candidate(const nimbel::common::PageObject& object);
bool line_has_ocr_provenance(const nimbel::common::TextLine& line);

// The first span, in line and span order, with characters and a valid box.
const nimbel::common::TextSpan* get_representative_span(const nimbel::common::TextObject& text);

// The representative spans' font sizes follow the font-size rule (unless one is an inline
// script of the other) and, with compare_fonts, their non-empty font families are equal.
bool horizontal_flow_styles_are_compatible(const nimbel::common::TextObject& a,
                                           const nimbel::common::TextObject& b, bool compare_fonts);

// Either object is a paragraph, or both types are equal.
bool text_object_types_are_mergeable(const nimbel::common::Object& a,
                                     const nimbel::common::Object& b);
// A paragraph that absorbs an object of another type takes that type.
void adopt_merged_object_type(nimbel::common::Object& kept, const nimbel::common::Object& absorbed);

// Both numbers are set (non-negative) and differ.
bool has_distinct_layout_source(const nimbel::common::Object& a, const nimbel::common::Object& b);

// The upper median of the positive font sizes of the spans with characters; 0 for none.
float representative_text_font_size(const nimbel::common::TextObject& text);

}  // namespace morvent::utils
