#include <algorithm>
#include <vector>

#include "analysis/page_layout/page_layout.h"

namespace morvent::core {

using nimbel::common::Column;
using nimbel::common::Page;
using nimbel::common::Section;

Section PageLayout::create_section(int count, const Column& block, float y, const Page& /*page*/) {
  Section section;
  // An empty block gives an empty one-box section whatever the count.
  section.section_value = block.objects.empty() ? 1 : count;
  if (block.objects.empty()) return section;
  for (const auto& group : group_by_columns(block.objects)) {
    section.columns.push_back(Column{group.rect, {}});
    section.rect.union_rect(group.rect, false);
  }
  section.top_offset = section.rect.top - y;
  return section;
}

void PageLayout::close_section(int count, Column& block, float y, Page& page) {
  Section section = create_section(count, block, y, page);
  if (section.rect.valid() && !section.columns.empty()) page.sections.push_back(std::move(section));
  if (page.sections.empty()) return;
  nimbel::common::Rect& last = page.sections.back().rect;
  last.top = std::min(last.top, block.rect.top);
  last.bottom = std::max(last.bottom, block.rect.bottom);
}

}  // namespace morvent::core
