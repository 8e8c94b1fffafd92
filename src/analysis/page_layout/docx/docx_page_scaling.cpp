/*
 * Shrinks a page that is larger than Word accepts until its longer side equals the limit. One
 * factor is applied to the page size, margins, boxes, paths and objects alike, so proportions and
 * relative positions stay as they were. Pages within the limit are left untouched and never
 * enlarged.
 */
#include <algorithm>

#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Rect;

// The largest page side Word accepts, points (22 inches less a rounding margin).
constexpr float kMaxWordPageSide = 1583.91455078125f;

void scale_rect(Rect& r, float s) {
  r.left *= s;
  r.top *= s;
  r.right *= s;
  r.bottom *= s;
}

void scale_commands(std::vector<PathCommand>& commands, float s) {
  for (PathCommand& command : commands) {
    for (auto& point : command.points) {
      point.x *= s;
      point.y *= s;
    }
  }
}

void scale_path(PathObject& path, float s) {
  scale_rect(path.bbox, s);
  // Stroke width and dash lengths are distances as well; unscaled, lines would look too heavy and
  // dashes too long on the smaller page.
  path.stroke_width *= s;
  for (float& dash : path.dash_array) dash *= s;
  path.dash_phase *= s;
  scale_commands(path.commands, s);
  // Clips shrink with the path they cut, or they would reveal the wrong part of it.
  for (auto& clip : path.clip_paths) scale_commands(clip.commands, s);
}

void scale_objects(std::vector<PageObject>& objects, float s) {
  for (PageObject& object : objects) object.scale(s);
}

}  // namespace

void PageLayoutPasses::scale_docx_page(Page& page) {
  const float side = std::max(page.page_width, page.page_height);
  if (!(side > kMaxWordPageSide)) return;
  // A longer side of about 3167.83 points gives a factor of 0.5, so a shorter side of 1000 becomes
  // 500.
  const float s = kMaxWordPageSide / side;
  page.page_width *= s;
  page.page_height *= s;
  page.left_margin *= s;
  page.top_margin *= s;
  page.right_margin *= s;
  page.bottom_margin *= s;
  for (auto& image : page.images) scale_rect(image.rect, s);
  for (auto& group : page.path_groups) {
    scale_rect(group.bbox, s);
    for (PathObject& path : group.paths) scale_path(path, s);
  }
  scale_objects(page.header_objects, s);
  scale_objects(page.footer_objects, s);
  for (auto& frame : page.fat_objects) frame.scale(s);
  for (auto& section : page.sections) {
    section.top_offset *= s;
    scale_rect(section.rect, s);
    for (auto& column : section.columns) {
      scale_rect(column.rect, s);
      scale_objects(column.objects, s);
    }
  }
}

}  // namespace morvent::core
