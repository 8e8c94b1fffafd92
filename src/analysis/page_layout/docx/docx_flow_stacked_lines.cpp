/*
 * Finds the height that overlapping one-line exact paragraphs can give back, by walking the column
 * in order and comparing each top with the lowest bottom reached so far. The result has the same
 * form as the whitespace account, so the overflow rebalancing can use either.
 */
#include "analysis/page_layout/docx/docx_flow_stacked_lines.h"

#include <algorithm>
#include <optional>

#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_flow_height.h"
#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "analysis/page_layout/docx/docx_flow_units.h"
#include "analysis/page_layout/docx/docx_line_metrics.h"

namespace morvent::core {
namespace {

using nimbel::common::PageObject;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;

// A one-line paragraph whose Word height is its exact line height.
TextObject* one_line_exact_text(PageObject& object) {
  auto* text = object.get_text();
  if (text == nullptr || is_docx_flow_spacer(*text) || text->lines.size() != 1 || !text->images.empty()) return nullptr;
  if (text->line_spacing_type != TextLineSpacingType::kExact) return nullptr;
  // Excludes paragraphs whose resolved height differs from the exact spacing, since shrinking that
  // spacing would not shrink them equally.
  return resolve_docx_flow_line_height(text) == text->line_spacing ? text : nullptr;
}

}  // namespace

DocxFlowColumnAccount account_docx_column_stacked_lines(nimbel::common::Column& column) {
  DocxFlowColumnAccount account = account_docx_column_flow(column);
  // Flow height and table excess are kept; only the shrinkable entries are replaced.
  account.whitespace.clear();
  account.shrinkable = 0;
  std::optional<int64_t> reach;
  for (PageObject& object : column.objects) {
    if (!is_docx_flow_object(object)) continue;
    const auto top = docx_twips(get_docx_flow_top(object));
    const auto bottom = docx_twips(get_docx_flow_bottom(object));
    TextObject* text = one_line_exact_text(object);
    if (text != nullptr && top && reach && *reach > *top) {
      const int64_t height = estimate_docx_flow_object_height_twips_impl(object, true);
      const int64_t give = std::min(*reach - *top, height / 2);
      // With reach 2000, top 1900 and height 240, it gives 100 and the floor is 140; an overlap of
      // 200 is capped at 120.
      if (give > 0) {
        account.whitespace.push_back({text, nullptr, height, height - give});
        account.shrinkable += give;
      }
    }
    // Taking the maximum keeps a short object from hiding a taller one before it.
    if (bottom) reach = reach ? std::max(*reach, *bottom) : *bottom;
  }
  return account;
}

}  // namespace morvent::core
