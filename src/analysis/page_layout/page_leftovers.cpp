/*
 * Three separate passes adjust a page's frames and images. One shrinks the bottom margin to make
 * room for low frame text; the others move images from page.objects into the first overlapping
 * column or into new frames. Moved images leave moved-from entries behind, so page.objects keeps
 * its length.
 */
#include <algorithm>
#include <utility>

#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::FatObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

bool overlaps_strictly(const Rect& a, const Rect& b) {
  // Touching edges count as overlap only when at least one rectangle is not valid.
  if (a.valid() && b.valid()) return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

nimbel::common::Column* first_overlapping_column(Page& page, const Rect& r) {
  for (auto& section : page.sections) {
    for (auto& column : section.columns) {
      if (overlaps_strictly(column.rect, r)) return &column;
    }
  }
  return nullptr;
}

}  // namespace

void PageLayoutPasses::extend_docx_bottom_margin_to_frames(Page& page) {
  float lowest = 0.0f;
  for (const FatObject& frame : page.fat_objects) {
    for (const PageObject& member : frame.members) {
      if (member.get_text() != nullptr && member.rect.valid()) lowest = std::max(lowest, member.rect.bottom);
    }
  }
  // At page height 800 and margin 50, text reaching 770 gives 30; text past the page end gives 0.
  if (lowest > page.page_height - page.bottom_margin) page.bottom_margin = std::max(page.page_height - lowest, 0.0f);
}

void PageLayoutPasses::attach_leftover_images(Page& page) {
  for (PageObject& object : page.objects) {
    if (object.get_image() == nullptr) continue;
    if (auto* column = first_overlapping_column(page, object.rect)) column->objects.push_back(std::move(object));
  }
}

void PageLayoutPasses::frame_unplaced_images(Page& page) {
  for (PageObject& object : page.objects) {
    if (object.get_image() == nullptr) continue;
    FatObject frame;
    frame.group_value = 1;
    // The rectangle is copied first because the next line moves the object away.
    frame.rect = object.rect;
    frame.members.push_back(std::move(object));
    page.fat_objects.push_back(std::move(frame));
  }
}

}  // namespace morvent::core
