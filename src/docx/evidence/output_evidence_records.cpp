#include "docx/evidence/output_evidence_records.h"

#include <algorithm>
#include <cstdint>

#include "docx/model/docx_units.h"

namespace morvent::conversion::docx {

WordAnchorBarrierKind word_anchor_barrier_kind_of(SourceOutputKind kind) {
  switch (kind) {
    case SourceOutputKind::kDrawingPathGroup:
      return WordAnchorBarrierKind::kDrawingPathGroup;
    case SourceOutputKind::kDrawingGroup:
      return WordAnchorBarrierKind::kDrawingGroup;
    default:
      return WordAnchorBarrierKind::kImage;
  }
}

WordLayerPlane word_layer_plane_from_behind_text(bool behind_text) {
  return behind_text ? WordLayerPlane::kBehindText : WordLayerPlane::kInFrontOfText;
}

bool word_layer_fact_is_behind_text(const WordLayerFact& fact) {
  return fact.plane_known && fact.plane == WordLayerPlane::kBehindText;
}

bool word_layer_fact_is_in_front_of_text(const WordLayerFact& fact) {
  return fact.plane_known && fact.plane == WordLayerPlane::kInFrontOfText;
}

bool word_layer_fact_has_exact_anchor_order(const WordLayerFact& fact) {
  const bool all_known = fact.placement_known && fact.container_known && fact.z_order_scheme_known &&
                         fact.plane_known && fact.relative_height_known;
  const bool comparable = fact.z_order_scheme == WordZOrderScheme::kDrawingRelativeHeight ||
                          fact.z_order_scheme == WordZOrderScheme::kVmlZIndex;
  const bool floating = fact.plane != WordLayerPlane::kUnknown && fact.plane != WordLayerPlane::kTextLayer;
  return all_known && fact.placement != SourceOutputPlacement::kNone &&
         fact.container != SourceOutputContainer::kNone && comparable && floating;
}

WordLayerFact known_word_layer_fact(SourceOutputPlacement placement, SourceOutputContainer container,
                                    WordZOrderScheme scheme, WordLayerPlane plane, std::int32_t relative_height) {
  WordLayerFact fact;
  fact.placement = placement;
  fact.container = container;
  fact.z_order_scheme = scheme;
  fact.plane = plane;
  fact.relative_height = relative_height;
  fact.placement_known = placement != SourceOutputPlacement::kNone;
  fact.container_known = container != SourceOutputContainer::kNone;
  fact.z_order_scheme_known = fact.plane_known = fact.relative_height_known = true;
  return fact;
}

void normalize_blockers(std::vector<std::string>& blockers) {
  std::sort(blockers.begin(), blockers.end());
  blockers.erase(std::unique(blockers.begin(), blockers.end()), blockers.end());
}

double snap_to_emu(double points) { return emu_to_points(to_emu(points)); }

SourceOutputRect snapped_output_rect(double left, double top, double right, double bottom) {
  return {snap_to_emu(left), snap_to_emu(top), snap_to_emu(right), snap_to_emu(bottom)};
}

SourceOutputRect output_rect_from_emu(const razizov::model::RectEmu& rect) {
  const auto points = [](std::int64_t emu) {
    const auto clamped = std::clamp<std::int64_t>(emu, INT32_MIN, INT32_MAX);
    return emu_to_points(clamped);
  };
  return {points(rect.left), points(rect.top), points(rect.right), points(rect.bottom)};
}

}  // namespace morvent::conversion::docx
