/*
 * Replaces single characters of OCR spans by the code point sequences a substitution table gives
 * for them. One visitor is led through the page's own spans and those nested in its objects,
 * headers, footers, section columns and floating frames. A span with at least one replacement has
 * its characters rebuilt first, and then its count, text and rectangle, which follow from them.
 */
#include "docx/line_fitting/ocr_compatibility_code_points.h"

#include "docx/line_fitting/docx_paragraph_line_fitting.h"
#include "model/span_text.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr std::uint32_t kDegreeSign = 0xB0;

bool is_ocr_span(const TextSpan& span) { return span.is_ocr || span.source_font != nullptr; }

// A box of zero width or an invalid one is not divided; each new character then keeps it whole.
bool cuttable(const Rect& r) { return r.left != r.right && r.valid(); }

void visit_text(TextObject& text, const std::function<void(TextSpan&)>& visit) {
  for (nimbel::common::TextLine& line : text.lines) {
    for (TextSpan& span : line.spans) visit(span);
  }
}

void visit_texts(std::vector<TextObject>& texts, const std::function<void(TextSpan&)>& visit) {
  for (TextObject& text : texts) visit_text(text, visit);
}

// `replaced` as the code points `codes`, its box cut in equal parts along the writing direction.
void append_replacement(std::vector<Char>& out, const Char& replaced, const std::vector<std::uint32_t>& codes,
                        std::size_t first, bool vertical) {
  // Can be 0: when the only code is a degree sign that is already there, the replaced character
  // vanishes.
  const std::size_t n = codes.size() - first;
  const Rect& box = replaced.box;
  for (std::size_t i = 0; i < n; ++i) {
    Char c = replaced;
    c.char_code = c.code_point = c.alt_code = codes[first + i];
    c.keep = true;
    // A box from 10 to 20 cut for two codes gives 10 to 15 and 15 to 20. A single code keeps the
    // original box and origin.
    if (n >= 2 && cuttable(box)) {
      const float k = static_cast<float>(i);
      if (vertical) {
        const float h = (box.bottom - box.top) / static_cast<float>(n);
        c.box.top = box.top + k * h;
        // The last part takes the box's own edge, so that rounding leaves no gap.
        c.box.bottom = i + 1 == n ? box.bottom : box.top + (k + 1) * h;
        c.origin.y = c.box.bottom;
      } else {
        const float w = (box.right - box.left) / static_cast<float>(n);
        c.box.left = box.left + k * w;
        c.box.right = i + 1 == n ? box.right : box.left + (k + 1) * w;
        c.origin.x = c.box.left;
      }
    }
    out.push_back(c);
  }
}

void normalize_span(TextSpan& span, const OcrCompatibilitySubstitutions& substitutions) {
  if (!is_ocr_span(span) || substitutions.empty() || span.chars.empty()) return;
  std::vector<Char> chars;
  bool replaced_any = false;
  for (const Char& c : span.chars) {
    const auto found = substitutions.find(c.code_point);
    // An empty entry means no replacement, not deletion.
    if (found == substitutions.end() || found->second.empty()) {
      chars.push_back(c);
      continue;
    }
    replaced_any = true;
    const std::vector<std::uint32_t>& codes = found->second;
    // Avoids a doubled sign: after a degree sign, a character mapped to 0xB0 0x43 adds only 0x43.
    // The test looks at the rebuilt characters, so it also sees a sign that an earlier replacement
    // produced.
    const bool doubled_degree = !chars.empty() && chars.back().code_point == kDegreeSign && codes.front() == kDegreeSign;
    append_replacement(chars, c, codes, doubled_degree ? 1 : 0, span.orientation == nimbel::common::Orientation::kVertical);
  }
  // An untouched span keeps its font plan, text and rectangle.
  if (!replaced_any) return;
  span.chars = std::move(chars);
  span.char_count = static_cast<std::int32_t>(span.chars.size());
  // The plan was made for the old characters, so it is cleared.
  span.font_plan = {};
  utils::set_span_text(span);
  Rect box;
  for (const Char& c : span.chars) grow_box_union(box, c.box);
  span.rect = box;
}

}  // namespace

// The visitor may change a span's contents but must not resize the containers being walked.
void visit_page_object_spans(std::vector<nimbel::common::PageObject>& objects,
                             const std::function<void(TextSpan&)>& visit) {
  for (nimbel::common::PageObject& object : objects) {
    if (TextObject* text = object.get_text()) {
      visit_text(*text, visit);
    } else if (nimbel::common::ListObject* list = object.get_list()) {
      visit_text(list->body, visit);
      visit_texts(list->marker_objects, visit);
      visit_texts(list->item_objects, visit);
      // The groups hold text objects of their own, so visiting item_objects does not reach them.
      for (std::vector<TextObject>& group : list->item_groups) visit_texts(group, visit);
    } else if (nimbel::common::CatalogueObject* catalogue = object.get_catalogue()) {
      visit_text(catalogue->heading, visit);
      for (nimbel::common::CatalogueObject::CatalogueBody& entry : catalogue->entries) visit_text(entry.text, visit);
    } else if (nimbel::common::TableObject* table = object.get_table()) {
      visit_text(table->caption, visit);
      for (std::vector<TextObject>& cell : table->cell_texts) visit_texts(cell, visit);
    }
  }
}

void normalize_page_ocr_compatibility_units(nimbel::common::Page& page,
                                            const OcrCompatibilitySubstitutions& substitutions) {
  const auto visit = [&](TextSpan& span) { normalize_span(span, substitutions); };
  for (TextSpan& span : page.spans) visit(span);
  for (TextSpan& span : page.rotated_spans) visit(span);
  visit_page_object_spans(page.objects, visit);
  visit_page_object_spans(page.header_objects, visit);
  visit_page_object_spans(page.footer_objects, visit);
  for (nimbel::common::Section& section : page.sections) {
    for (nimbel::common::Column& column : section.columns) visit_page_object_spans(column.objects, visit);
  }
  for (nimbel::common::FatObject& frame : page.fat_objects) visit_page_object_spans(frame.members, visit);
}

}  // namespace morvent::common
