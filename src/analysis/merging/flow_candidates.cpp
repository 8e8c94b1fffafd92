/*
 * Decides which text objects may take part in merging and whether two of them fit together. A
 * candidate is an unrotated paragraph without tab stops, whose valid lines read horizontally and
 * come wholly from OCR or wholly from native text. Style checks compare one representative span
 * from each object, and a missing size or family does not block a match. Type checks let a
 * paragraph join another type, and the merged object then takes the more specific type.
 */
#include "analysis/merging/flow_candidates.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/geometry/inline_script.h"
#include "analysis/merging/non_blank_text.h"
#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

bool is_paragraph(const nimbel::common::Object& object) {
  return object.type == nimbel::common::ObjectType::kParagraph;
}

// What the spans of an object's lines are made of: recognised text, native text, or both.
struct SpanProvenance {
  bool ocr = false;
  bool native_text = false;

  // An OCR span counts even when blank, but a native span counts only with a visible character, so
  // blank native spans between OCR text do not make a line mixed.
  void add(const nimbel::common::TextLine& line) {
    for (const nimbel::common::TextSpan& span : line.spans) {
      if (has_ocr_layout_provenance(span)) {
        ocr = true;
      } else if (first_visible_char(span) != nullptr) {
        native_text = true;
      }
    }
  }
};

}  // namespace

// The shorter side must reach 10 and the width be at most 0.625 of the height: 20 by 32 gives
// exactly 0.625 and is vertical, while 8 by 40 is too narrow to judge and is not.
bool box_reads_vertically(const nimbel::common::Rect& box) {
  constexpr float kMinSide = 10.0f;
  constexpr float kTallAspect = 0.625f;
  const float w = box.width();
  const float h = box.height();
  return w > 0.0f && h > 0.0f && std::min(w, h) >= kMinSide && w / h <= kTallAspect;
}

// The first line speaks for the whole object; an object without lines counts as unrotated.
float text_object_rotation(const nimbel::common::TextObject& text) {
  return text.lines.empty() ? 0.0f : text.lines.front().rotation;
}

bool text_object_is_unrotated(const nimbel::common::TextObject& text) {
  return std::fabs(text_object_rotation(text)) <= kRotationTolerance;
}

bool line_has_ocr_provenance(const nimbel::common::TextLine& line) {
  return std::any_of(line.spans.begin(), line.spans.end(), has_ocr_layout_provenance);
}

bool is_docx_horizontal_flow_candidate(const nimbel::common::PageObject& object, bool* has_ocr) {
  // Cleared first, so the flag is false on each rejecting path and can be true only together with
  // a true result.
  if (has_ocr != nullptr) *has_ocr = false;
  const nimbel::common::TextObject* text = object.get_text();
  if (!is_paragraph(object) || text == nullptr || text->lines.empty() ||
      !text_object_is_unrotated(*text) || !text->tab_stops.empty()) {
    return false;
  }
  bool any_valid = false;
  SpanProvenance provenance;
  for (const nimbel::common::TextLine& line : text->lines) {
    // Invalid lines are ignored rather than fatal, but at least one valid line is required. A
    // single vertical line among the valid ones rejects the whole object.
    if (!is_valid_text_line(line)) continue;
    if (box_reads_vertically(line.rect)) return false;
    any_valid = true;
    provenance.add(line);
  }
  // OCR and native text in one object disqualify it, which lets the single has_ocr flag describe
  // the whole object.
  if (!any_valid || (provenance.ocr && provenance.native_text)) return false;
  if (has_ocr != nullptr) *has_ocr = provenance.ocr;
  return true;
}

bool is_native_flow_candidate(const nimbel::common::PageObject& object) {
  bool ocr = false;
  return is_docx_horizontal_flow_candidate(object, &ocr) && !ocr;
}

// Takes the first span that has characters and a valid box; the characters may be blanks. The
// pointer refers into `text` and is lost once its lines or spans are rebuilt.
const nimbel::common::TextSpan* get_representative_span(const nimbel::common::TextObject& text) {
  for (const nimbel::common::TextLine& line : text.lines) {
    for (const nimbel::common::TextSpan& span : line.spans) {
      if (!span.chars.empty() && span.rect.valid()) return &span;
    }
  }
  return nullptr;
}

// Without a representative span on either side the answer is false. Sizes are compared only when
// both are usable, and spans related as inline script, such as a superscript beside its base, may
// differ in size. An empty family name matches any other.
bool horizontal_flow_styles_are_compatible(const nimbel::common::TextObject& a,
                                           const nimbel::common::TextObject& b,
                                           bool compare_fonts) {
  const nimbel::common::TextSpan* ra = get_representative_span(a);
  const nimbel::common::TextSpan* rb = get_representative_span(b);
  if (ra == nullptr || rb == nullptr) return false;
  const float size_a = ra->style.font_size;
  const float size_b = rb->style.font_size;
  if (is_positive_finite(size_a) && is_positive_finite(size_b) &&
      !spans_have_inline_script_relationship(*ra, *rb) && !font_size_rule_holds(size_a, size_b)) {
    return false;
  }
  if (!compare_fonts || ra->style.font_family.empty() || rb->style.font_family.empty()) {
    return true;
  }
  return ra->style.font_family == rb->style.font_family;
}

bool text_object_types_are_mergeable(const nimbel::common::Object& a,
                                     const nimbel::common::Object& b) {
  return is_paragraph(a) || is_paragraph(b) || a.type == b.type;
}

// Only a paragraph gives up its type; a kept object of another type stays as it is, whatever it
// absorbs. Together with text_object_types_are_mergeable, this means the order of the pair does
// not affect the resulting type.
void adopt_merged_object_type(nimbel::common::Object& kept,
                              const nimbel::common::Object& absorbed) {
  if (is_paragraph(kept) && !is_paragraph(absorbed)) kept.type = absorbed.type;
}

// A negative number on either side means the sources cannot be told apart, so the answer is false,
// not "different".
bool has_distinct_layout_source(const nimbel::common::Object& a, const nimbel::common::Object& b) {
  return a.num >= 0 && b.num >= 0 && a.num != b.num;
}

float representative_text_font_size(const nimbel::common::TextObject& text) {
  std::vector<float> sizes;
  for (const nimbel::common::TextLine& line : text.lines) {
    for (const nimbel::common::TextSpan& span : line.spans) {
      // Each span adds one entry whatever its length, so a long span weighs no more in the median
      // than a short one. Empty spans and sizes that are not positive are left out.
      if (!span.chars.empty() && span.style.font_size > 0.0f) sizes.push_back(span.style.font_size);
    }
  }
  return median_value(std::move(sizes));
}

}  // namespace morvent::utils
