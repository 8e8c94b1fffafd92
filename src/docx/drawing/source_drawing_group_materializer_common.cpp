/*
 * Shared geometry and lookup helpers: points become EMU rectangles, rectangles are merged, path
 * geometries are counted, and a page's images are searched by output token.
 */
#include "docx/drawing/source_drawing_group_materializer_common.h"

#include <algorithm>
#include <cmath>

#include "docx/model/docx_units.h"
#include "model/page.h"

namespace morvent::conversion::docx {

std::int64_t truncated_emu(double points) {
  // The scaled product is tested, not the input, because a finite value such as 1e308 points can
  // still overflow to infinity once multiplied.
  if (!std::isfinite(points * nimbel::common::kEmuPerPoint)) return 0;
  return to_emu(points);
}

std::uint64_t count_drawing_path_group_geometry(const razizov::model::DrawingPathGroupProperties& group) {
  std::uint64_t count = 0;
  for (const auto& shape : group.shapes) count += shape.paths.size();
  return count;
}

// For (0,0,10,10) and (5,-2,20,8) the result is (0,-2,20,10). An empty rectangle gets no special
// treatment, so an all-zero one stretches the union to the origin.
razizov::model::RectEmu union_source_drawing_group_rects(const razizov::model::RectEmu& a,
                                                         const razizov::model::RectEmu& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

razizov::model::RectEmu image_rect_emu(const nimbel::common::ImageObject& image) {
  return {truncated_emu(image.rect.left), truncated_emu(image.rect.top), truncated_emu(image.rect.right),
          truncated_emu(image.rect.bottom)};
}

void visit_page_images_with_token(
    const nimbel::common::Page& page, std::uint64_t token,
    const std::function<bool(const nimbel::common::ImageObject&, SourceImagePlace)>& visitor) {
  // Null images and other tokens yield true, so the walk goes on; only the visitor can yield
  // false, and the returns below then end the whole walk, not just the current loop.
  auto visit = [&](const nimbel::common::ImageObject* image, SourceImagePlace place) {
    return image == nullptr || image->source_output_token != token || visitor(*image, place);
  };
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      for (const auto& object : column.objects) {
        if (!visit(object.get_image(), SourceImagePlace::kBodyFlow)) return;
      }
    }
  }
  for (const auto& image : page.images) {
    if (!visit(&image, SourceImagePlace::kPageImage)) return;
  }
  for (const auto& fat : page.fat_objects) {
    for (const auto& member : fat.members) {
      if (!visit(member.get_image(), SourceImagePlace::kFatObject)) return;
    }
  }
}

}  // namespace morvent::conversion::docx
