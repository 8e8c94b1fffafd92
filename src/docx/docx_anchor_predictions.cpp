/*
 * Lists the floating anchors expected for one page, in a fixed order: manifest outputs, VML
 * shapes, then text frames. Each record gets a rectangle in points and a layer whose z domain
 * tells DrawingML heights from VML indices. The z counter belongs to the caller and carries on
 * from one call to the next, so the order of pages and objects decides the heights that frames
 * receive.
 */
#include "docx/docx_anchor_predictions.h"

#include <algorithm>
#include <limits>

#include "docx/maker/docx_image_layer.h"
#include "docx/maker/docx_text_predicates.h"
#include "docx/maker/docx_units.h"

namespace morvent::conversion::docx {

namespace {

constexpr std::uint8_t kBodyScope = 1;
constexpr std::uint8_t kDrawingZDomain = 1;  // DrawingML relativeHeight
constexpr std::uint8_t kVmlZDomain = 2;      // VML z-index, not comparable with relativeHeight
// With the counter at 0, the first frame gets 10240000 and the next 10241024.
constexpr std::int32_t kTextFrameZStep = 1024;
constexpr std::int32_t kTextFrameZOffset = 10240000;

using Predictions = std::vector<WordAnchorBarrierPredictionRecord>;

// Marks each part of the layer as known, because the callers supply all of them; no part is left
// for a reader to treat as uncertain.
WordLayerFact known_fact(std::uint8_t container, std::uint8_t z_domain, WordLayerPlane plane,
                         std::int32_t relative_height) {
  WordLayerFact fact;
  fact.scope = kBodyScope;
  fact.container = container;
  fact.z_domain = z_domain;
  fact.plane = static_cast<std::uint8_t>(plane);
  fact.relative_height = relative_height;
  fact.scope_known = fact.container_known = fact.z_domain_known = true;
  fact.plane_known = fact.relative_height_known = true;
  return fact;
}

// EMU count 12700 to the point, so an edge at 127000 becomes 10.
SourceOutputRect points_of(const razizov::model::RectEmu& rect) {
  return {emu_to_points(rect.left), emu_to_points(rect.top), emu_to_points(rect.right), emu_to_points(rect.bottom)};
}

void append_output(Predictions& out, const SourceOutputManifestRecord& record) {
  if (!record.anchored || !record.savable) return;
  WordAnchorBarrierPredictionRecord prediction;
  prediction.token = record.token;
  // Kinds other than a path group are all recorded as anchored pictures.
  prediction.kind = record.kind == SourceOutputKind::kDrawingPathGroup ? WordAnchorBarrierKind::kDrawingPathGroup
                                                                       : WordAnchorBarrierKind::kAnchoredPicture;
  prediction.layer = known_fact(static_cast<std::uint8_t>(record.container), kDrawingZDomain,
                                record.behind_text ? WordLayerPlane::kBehindText : WordLayerPlane::kInFrontOfText,
                                record.relative_height);
  prediction.rect = points_of(record.rect);
  prediction.anchored = true;
  out.push_back(prediction);
}

void append_vml_shape(Predictions& out, const razizov::model::VmlPathShapeProperties& shape) {
  if (shape.path.empty()) return;
  WordAnchorBarrierPredictionRecord prediction;
  prediction.kind = WordAnchorBarrierKind::kVmlPathShape;
  // The sign alone picks the plane: -1 lies behind the text, while 0 and above lie in front.
  prediction.layer = known_fact(0, kVmlZDomain, shape.zIndex < 0 ? WordLayerPlane::kBehindText : WordLayerPlane::kInFrontOfText,
                                shape.zIndex);
  prediction.rect = points_of(shape.frame);
  prediction.anchored = true;
  out.push_back(prediction);
}

void append_text_frames(Predictions& out, const std::vector<nimbel::common::PageObject>& objects,
                        std::int32_t& z_counter) {
  for (const auto& object : objects) {
    const nimbel::common::TextObject* text = object.get_text();
    // Skipped texts leave the counter alone, so they open no gap in the numbering of the frames
    // that follow.
    if (text == nullptr || text->lines.empty() || !docx_text_uses_main_text_frame(*text) ||
        docx_text_uses_vertical_text_frame(*text)) {
      continue;
    }
    std::int32_t height = 0;
    // A height of the text's own is used unchanged and does not advance the counter.
    if (const auto own = docx_text_anchor_relative_height(*text)) {
      height = *own;
    } else {
      height = kTextFrameZOffset + z_counter;
      z_counter = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{z_counter} + kTextFrameZStep,
                                                                   std::numeric_limits<std::int32_t>::max()));
    }
    WordAnchorBarrierPredictionRecord prediction;
    prediction.kind = WordAnchorBarrierKind::kCounterTextFrame;
    prediction.layer = known_fact(0, kDrawingZDomain, WordLayerPlane::kInFrontOfText, height);
    // Copied without the EMU conversion that the other two sources go through.
    prediction.rect = {text->rect.left, text->rect.top, text->rect.right, text->rect.bottom};
    prediction.anchored = true;
    out.push_back(prediction);
  }
}

}  // namespace

// Only the text frames read or move the counter; manifest outputs and VML shapes bring their own
// heights.
Predictions make_predicted_word_anchor_barriers(const nimbel::common::Page& page,
                                                const std::vector<SourceOutputManifestRecord>& manifest,
                                                const std::vector<razizov::model::VmlPathShapeProperties>& vml_shapes,
                                                std::int32_t& z_counter) {
  Predictions out;
  for (const SourceOutputManifestRecord& record : manifest) append_output(out, record);
  for (const auto& shape : vml_shapes) append_vml_shape(out, shape);
  // The page's own objects take their numbers before those in section columns, so swapping these
  // steps would change the heights.
  append_text_frames(out, page.objects, z_counter);
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) append_text_frames(out, column.objects, z_counter);
  }
  return out;
}

}  // namespace morvent::conversion::docx
