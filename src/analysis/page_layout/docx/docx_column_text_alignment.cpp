#include "analysis/page_layout/page_layout_passes.h"
#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "analysis/page_layout/docx/docx_section_topology_policy.h"

namespace morvent::core {
namespace {

// The right space sets a paragraph's measure to its lines' source extent, which Word keeps only
// when the runs are set in the faces their font plans froze; runs without a plan come out wider
// and the narrower measure would wrap them.
bool has_planned_runs(const nimbel::common::TextObject& text) {
  FrozenWordLineBox box;
  return resolve_frozen_word_line_box(text, box);
}

}  // namespace

void PageLayoutPasses::align_docx_column_texts(nimbel::common::Page& page) {
  for (auto& section : page.sections) {
    for (auto& column : section.columns) {
      if (!column.rect.valid()) continue;
      for (auto& object : column.objects) {
        auto* text = object.get_text();
        if (text == nullptr) continue;
        text->horizontal_alignment = resolve_docx_column_text_alignment(*text, column.rect);
        if (has_planned_runs(*text)) text->right_indent = resolve_docx_column_text_right_space(*text, column.rect.right);
      }
    }
  }
}

}  // namespace morvent::core
