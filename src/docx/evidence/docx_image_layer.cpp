#include "docx/evidence/docx_image_layer.h"

#include "docx/evidence/word_overlay_z_order.h"

namespace morvent::conversion::docx {

using nimbel::common::ImageWrapType;

WordLayerPlane docx_image_layer_plane(ImageWrapType wrap, SourceOutputPlacement placement) {
  if (placement == SourceOutputPlacement::kFooter) return WordLayerPlane::kInFrontOfText;
  if (placement == SourceOutputPlacement::kHeader) return WordLayerPlane::kBehindText;
  if (wrap == ImageWrapType::kInline) return WordLayerPlane::kTextLayer;
  if (wrap == ImageWrapType::kInFrontOfText || wrap == ImageWrapType::kTopAndBottom) {
    return WordLayerPlane::kInFrontOfText;
  }
  return WordLayerPlane::kBehindText;
}

bool docx_image_front_of_text(ImageWrapType wrap, SourceOutputPlacement placement) {
  return docx_image_layer_plane(wrap, placement) == WordLayerPlane::kInFrontOfText;
}

std::int32_t docx_image_relative_height(const nimbel::common::ImageObject& image) {
  if (is_word_overlay_z_order_value(image.overlay_z_order)) return image.overlay_z_order;
  if (image.path_visual_fallback && is_word_overlay_z_order_value(image.tag)) return image.tag;
  return word_overlay_z_order(image.tag, 0);
}

}  // namespace morvent::conversion::docx
