#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/page_layout/margin_measures.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::Column;
using nimbel::common::ConvertType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;

// An image within this distance of both opposite page edges is a backdrop, not content.
constexpr float kBackdropEdge = 5.0f;

// One section of one column covering the page, for pages where no section was found.
Section whole_page_section(const Page& page) {
  Section section;
  section.section_value = 1;  // the object count: one column
  section.rect = {0.0f, 0.0f, page.page_width, page.page_height};
  section.columns.push_back(Column{section.rect, {}});
  return section;
}

// The objects' extent, DOCX widened to their ink; page-wide and page-high images left out.
Rect content_extent(ConvertType type, const Page& page) {
  Rect horizontal;
  Rect vertical;
  for (const PageObject& object : page.objects) {
    const Rect& r = object.rect;
    const bool image = object.get_image() != nullptr;
    if (!image || r.left >= kBackdropEdge || r.right <= page.page_width - kBackdropEdge) {
      Rect widened = r;
      const auto ink = type == ConvertType::kDocx ? docx_object_pen_extent(object) : std::nullopt;
      if (ink) {
        widened.left = std::min(widened.left, ink->first);
        widened.right = std::max(widened.right, ink->second);
      }
      horizontal.union_rect(widened, false);
    }
    if (!image || r.top >= kBackdropEdge || r.bottom <= page.page_height - kBackdropEdge) vertical.union_rect(r, false);
  }
  return {horizontal.left, vertical.top, horizontal.right, vertical.bottom};
}

// Sections stacked between the top and bottom margins, their outer columns on the side margins.
void fit_sections_to_margins(Page& page) {
  const float top = page.top_margin;
  const float bottom = page.page_height - page.bottom_margin;
  const float left = page.left_margin;
  const float right = page.page_width - page.right_margin;
  page.sections.front().rect.top = top;
  page.sections.back().rect.bottom = bottom;
  for (std::size_t i = 0; i < page.sections.size(); ++i) {
    Section& section = page.sections[i];
    if (i > 0) section.rect.top = page.sections[i - 1].rect.bottom;
    section.rect.left = left;
    section.rect.right = right;
    for (Column& column : section.columns) {
      column.rect.top = section.rect.top;
      column.rect.bottom = section.rect.bottom;
    }
    if (section.columns.empty()) continue;
    section.columns.front().rect.left = left;
    section.columns.back().rect.right = right;
  }
}

bool centre_inside(const Rect& object, const Rect& area) {
  const float x = (object.left + object.right) / 2.0f;
  const float y = (object.top + object.bottom) / 2.0f;
  return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

// DOCX: each column widens to the ink of the objects centred in it, up to its neighbours.
void widen_columns_to_ink(const Page& page, Section& section) {
  for (std::size_t i = 0; i < section.columns.size(); ++i) {
    Rect& column = section.columns[i].rect;
    if (!column.valid()) continue;
    float left = column.left;
    float right = column.right;
    for (const PageObject& object : page.objects) {
      const auto ink = centre_inside(object.rect, column) ? docx_object_pen_extent(object) : std::nullopt;
      if (!ink) continue;
      left = std::min(left, ink->first);
      right = std::max(right, ink->second);
    }
    const float left_bound = i == 0 ? section.rect.left : section.columns[i - 1].rect.right;
    const float right_bound = i + 1 == section.columns.size() ? section.rect.right : section.columns[i + 1].rect.left;
    column.left = std::max(left, left_bound);
    column.right = std::min(right, right_bound);
  }
}

}  // namespace

void PageLayoutPasses::frame_page_sections(ConvertType type, Page& page) {
  PageLayout::get_page_sections(type, page);
  if (page.sections.empty()) page.sections.push_back(whole_page_section(page));
  page.content_rect = content_extent(type, page);
  PageLayout::update_page_margin(page);
  fit_sections_to_margins(page);
  if (type != ConvertType::kDocx) return;
  for (Section& section : page.sections) widen_columns_to_ink(page, section);
}

}  // namespace morvent::core
