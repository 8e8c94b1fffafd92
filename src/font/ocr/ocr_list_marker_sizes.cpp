/*
 * Carries the size of list item text over to the list's markers. The walk goes through the page's
 * section columns, fat objects, body, header and footer, and acts on list objects it meets
 * directly in those vectors; it does not descend into other objects. For each item the text size
 * is measured first, then written to the marker at the same index. Spans without OCR layout
 * provenance are neither measured nor changed.
 */
#include "font/ocr/ocr_list_marker_sizes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "font/font_adjuster.h"
#include "font/ocr/ocr_line_sampling.h"
#include "font/ocr/weighted_median.h"
#include "font/positive_finite.h"
#include "model/layout_objects.h"
#include "model/span_measures.h"

namespace font {
namespace {

using nimbel::common::PageObject;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Sizes closer than this are the same size.
constexpr float kSameSize = 0.01f;

int32_t visible_chars(const TextSpan& span) {
  return static_cast<int32_t>(std::count_if(span.chars.begin(), span.chars.end(),
                                            [](const auto& c) { return is_ocr_visible_char(c.code_point); }));
}

// Each span votes with its visible character count, so a line with 3 characters at 10 and 8 at 12
// gives 12. The first line with a positive median decides; 0 tells align_list to leave the marker
// alone.
float item_text_size(const TextObject& item) {
  for (const auto& line : item.lines) {
    morvent::utils::WeightedSizes samples;
    for (const TextSpan& span : line.spans) {
      const int32_t n = visible_chars(span);
      if (morvent::utils::has_ocr_layout_provenance(span) && span.style.font_size > 0.0f && n > 0) {
        samples.emplace_back(span.style.font_size, n);
      }
    }
    const float size = morvent::utils::weighted_median_positive(samples);
    if (size > 0.0f) return size;
  }
  return 0.0f;
}

bool resize_marker(TextObject& marker, float size) {
  bool changed = false;
  for (auto& line : marker.lines) {
    for (TextSpan& span : line.spans) {
      // Written as a negated comparison so that a NaN difference is skipped too.
      if (!morvent::utils::has_ocr_layout_provenance(span) || !(std::fabs(span.style.font_size - size) >= kSameSize)) {
        continue;
      }
      span.style.font_size = size;
      // A usable line height is kept even though the size changes.
      if (!is_positive_finite(span.style.line_height)) span.style.line_height = size;
      FontAdjuster::invalidate_resolved_font_plan_metrics(span);
      changed = true;
    }
  }
  return changed;
}

bool align_list(nimbel::common::ListObject& list) {
  bool changed = false;
  // Items and markers pair by index; the surplus of the longer list is left untouched.
  const std::size_t count = std::min(list.item_objects.size(), list.marker_objects.size());
  for (std::size_t i = 0; i < count; ++i) {
    const float size = item_text_size(list.item_objects[i]);
    // The call stands left of || so that it still runs once changed is true.
    if (size > 0.0f) changed = resize_marker(list.marker_objects[i], size) || changed;
  }
  return changed;
}

bool align_objects(std::vector<PageObject>& objects) {
  bool changed = false;
  for (PageObject& object : objects) {
    if (nimbel::common::ListObject* list = object.get_list()) changed = align_list(*list) || changed;
  }
  return changed;
}

}  // namespace

bool align_ocr_list_marker_sizes(nimbel::common::Page& page) {
  bool changed = false;
  for (auto& section : page.sections) {
    for (auto& column : section.columns) changed = align_objects(column.objects) || changed;
  }
  for (auto& fat : page.fat_objects) changed = align_objects(fat.members) || changed;
  changed = align_objects(page.objects) || changed;
  changed = align_objects(page.header_objects) || changed;
  changed = align_objects(page.footer_objects) || changed;
  return changed;
}

}  // namespace font
