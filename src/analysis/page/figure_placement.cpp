/*
 * Decides for each figure whether it is anchored, free-standing or alone in its band. The figure's
 * box is compared with the text, list, catalogue and table boxes of the page, the findings are
 * gathered in one Surroundings value, and floating frames are checked last. Only boxes are read,
 * so the order of the figures does not matter.
 */
#include "analysis/page/figure_placement.h"

#include "model/line_geometry.h"

namespace morvent::utils {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;

constexpr int32_t kAnchored = 0;
constexpr int32_t kFreeStanding = 1;
constexpr int32_t kAloneInBand = 3;
constexpr int32_t kVisualCropMask = 8;

bool is_flow_neighbour(const PageObject& object) {
  if (object.type == ObjectType::kHeader || object.type == ObjectType::kFooter) return false;
  return object.get_text() != nullptr || object.get_list() != nullptr || object.get_catalogue() != nullptr ||
         object.get_table() != nullptr;
}

struct Surroundings {
  bool nothing_intersects = true;
  bool all_clear = true;
  bool above = false;
  bool below = false;
  bool beside = false;
};

void look_at(const Rect& figure, const Rect& other, Surroundings& around, int32_t& mode) {
  if (figure.is_overlap_on_x(other, 0.0f)) {
    if (figure.intersect(other, 0.0f)) {
      mode = kAnchored;
      around.all_clear = false;
      around.nothing_intersects = false;
    } else if (LineGeometry::is_same_line(figure, other, true)) {
      mode = kAnchored;
      around.all_clear = false;
    }
    around.above = around.above || figure.top >= other.bottom;
    around.below = around.below || other.top >= figure.bottom;
  } else if (figure.is_overlap_on_y(other, 0.0f)) {
    around.beside = true;
  }
}

int32_t placement_of(const nimbel::common::Page& page, const PageObject& figure, const ImageObject& image) {
  // This test comes first, so a page-level visual crop is free-standing too.
  if (image.page_level) return kFreeStanding;
  if ((image.source_mask & kVisualCropMask) != 0) return kAnchored;
  int32_t mode = image.placement_mode;
  Surroundings around;
  for (const PageObject& other : page.objects) {
    if (&other != &figure && is_flow_neighbour(other)) look_at(figure.rect, other.rect, around, mode);
  }
  for (const auto& fat : page.fat_objects) {
    // Touching a floating frame outweighs whatever the text around the figure suggests.
    if (figure.rect.intersect(fat.rect, 0.0f)) return kAnchored;
  }
  // A figure from 200 to 300 with text ending at 190 and more starting at 310 gets this mode,
  // unless something stands beside it.
  if (around.above && around.below && around.all_clear && !around.beside) return kAloneInBand;
  return around.nothing_intersects ? kFreeStanding : mode;
}

}  // namespace

void FigurePlacement::assign_figure_placement_modes(nimbel::common::Page& page) {
  for (PageObject& object : page.objects) {
    ImageObject* image = object.get_image();
    if (object.type != ObjectType::kFigure || image == nullptr || !object.rect.valid()) continue;
    image->placement_mode = placement_of(page, object, *image);
  }
}

}  // namespace morvent::utils
