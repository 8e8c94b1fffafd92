#include "docx/docx_anchor_predictions.h"

#include "docx/docx_source_images.h"
#include "docx/maker/docx_image_layer.h"
#include "docx/maker/docx_units.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;

WordLayerFact known_fact(WordLayerPlane plane, std::int32_t relative_height) {
  WordLayerFact fact;
  fact.plane = static_cast<std::uint8_t>(plane);
  fact.relative_height = relative_height;
  fact.scope_known = fact.container_known = fact.z_domain_known = true;
  fact.plane_known = fact.relative_height_known = true;
  return fact;
}

void append_image(std::vector<WordAnchorBarrierPredictionRecord>& out, const ImageObject& image) {
  if (image.skip || image.wrap_type == nimbel::common::ImageWrapType::kInline) return;
  WordAnchorBarrierPredictionRecord record;
  record.token = image.source_output_token;
  record.kind = WordAnchorBarrierKind::kAnchoredPicture;
  record.layer = known_fact(docx_image_layer_plane(image.wrap_type, SourceOutputPlacement::kBody),
                            docx_image_relative_height(image));
  record.rect = {image.rect.left, image.rect.top, image.rect.right, image.rect.bottom};
  record.anchored = true;
  out.push_back(record);
}

}  // namespace

std::vector<WordAnchorBarrierPredictionRecord> make_predicted_word_anchor_barriers(
    nimbel::common::Page& page, const std::vector<ImageObject>& path_visual_images,
    const std::vector<razizov::model::DrawingPathGroupProperties>& groups, const std::vector<std::uint64_t>& tokens) {
  std::vector<WordAnchorBarrierPredictionRecord> out;
  for (const ImageObject* image : collect_body_occluder_images(page)) append_image(out, *image);
  for (const ImageObject& image : path_visual_images) append_image(out, image);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& group = groups[i];
    WordAnchorBarrierPredictionRecord record;
    record.token = i < tokens.size() ? tokens[i] : 0;
    record.kind = WordAnchorBarrierKind::kDrawingPathGroup;
    record.layer = known_fact(group.behindDoc ? WordLayerPlane::kBehindText : WordLayerPlane::kInFrontOfText,
                              group.relativeHeight);
    record.rect = {emu_to_points(group.frame.left), emu_to_points(group.frame.top), emu_to_points(group.frame.right),
                   emu_to_points(group.frame.bottom)};
    record.anchored = true;
    out.push_back(record);
  }
  return out;
}

}  // namespace morvent::conversion::docx
