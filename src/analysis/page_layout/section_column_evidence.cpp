#include "analysis/page_layout/section_column_evidence.h"

#include <algorithm>
#include <cmath>

#include "analysis/merging/flow_candidates.h"
#include "model/code_point_classes.h"
#include "model/rotation_tolerance.h"
#include "model/text_code_points.h"

namespace morvent::core {

using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

namespace {


bool is_upright_horizontal(const TextLine& line) {
  return line.horizontal && std::fabs(line.rotation) <= nimbel::common::kRotationTolerance;
}

bool is_white_space(uint32_t cp) {
  return cp == 0 || utils::is_blank_code_point(cp, utils::BlankSet::kWordSpaces) ||
         utils::is_blank_code_point(cp, utils::BlankSet::kLayoutBlanks);
}

// At least one visible character, and every visible one is punctuation.
bool is_punctuation_line(const TextLine& line) {
  bool visible = false;
  for (const auto& span : line.spans) {
    for (const auto& c : span.chars) {
      if (is_white_space(c.code_point)) continue;
      if (::utils::classify_codepoint(c.code_point) != ::utils::Script::kPunctuation) return false;
      visible = true;
    }
  }
  return visible;
}

const TextObject* upright_text(const PageObject& object) {
  const TextObject* text = object.get_text();
  return text != nullptr && utils::text_object_is_unrotated(*text) ? text : nullptr;
}

// Rows are compared by their line boxes overlapping vertically.
bool shares_row(const TextLine& line, const TextObject& other) {
  return std::any_of(other.lines.begin(), other.lines.end(), [&line](const TextLine& l) {
    return is_upright_horizontal(l) && l.rect.top < line.rect.bottom && line.rect.top < l.rect.bottom;
  });
}

}  // namespace

bool is_docx_section_column_evidence(const PageObject& object, const std::vector<PageObject>& page_objects) {
  const TextObject* text = upright_text(object);
  if (text == nullptr || !text->images.empty() || text->lines.size() != 1) return true;
  const TextLine& line = text->lines.front();
  if (!is_upright_horizontal(line) || !is_punctuation_line(line)) return true;
  return std::none_of(page_objects.begin(), page_objects.end(), [&](const PageObject& other) {
    const TextObject* other_text = upright_text(other);
    return &other != &object && other_text != nullptr && shares_row(line, *other_text);
  });
}

}  // namespace morvent::core
