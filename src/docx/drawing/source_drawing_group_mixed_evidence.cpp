/*
 * Gathers and tests the evidence for joining one picture output and one path output. Token
 * selection comes first, and the slot validation builds on it: it looks up both outputs' records,
 * then compares their containers, text plane and stacking heights, adding a blocker to the plan
 * for each failed test. The remaining functions are independent lookups and predicates that find
 * an output by token or test sources, paint order, opacity and bounds; they answer null or false
 * when the evidence is missing or ambiguous.
 */
#include "docx/drawing/source_drawing_group_mixed_evidence.h"

#include <algorithm>

#include <opencv2/core.hpp>

#include "docx/drawing/source_drawing_group_finalization.h"
#include "docx/drawing/source_drawing_group_materializer_common.h"
#include "model/page.h"
#include "utils/vel_cv_utils.h"

namespace morvent::conversion::docx {

namespace {

constexpr std::uint8_t kAnchoredForm = 1;

// Sorting has to come first because std::unique removes only neighbouring duplicates: {7,3,7}
// becomes {3,7,7}, then {3,7}.
void normalize_tokens(std::vector<std::uint64_t>& tokens) {
  std::sort(tokens.begin(), tokens.end());
  tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
}

bool anchored_body_slot(const SourceOutputManifestRecord& record, SourceOutputKind kind, std::int32_t page,
                        SourceOutputContainer container) {
  return record.kind == kind && record.page_number == page && record.placement == SourceOutputPlacement::kBody &&
         record.anchored && record.container == container;
}

// Blockers of the two outputs' ownership records; false when a manifest record is missing.
bool check_slot_evidence(SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state,
                         const MixedGroupTokenSelection& tokens, const SourceOutputManifestRecord*& picture,
                         const SourceOutputManifestRecord*& path) {
  const auto* picture_record = detail::unique_ownership_record(state, tokens.picture_token);
  // A null record fails the first term, so the later ones never dereference it. Ownership failures
  // only add blockers and let the check go on, so one pass can report several.
  if (picture_record == nullptr || !picture_record->exact || picture_record->kind != SourceOutputKind::kRasterImage ||
      !picture_record->pixel_selection_exact) {
    plan.blockers.emplace_back("mixed-group-image-ownership-incomplete");
  }
  const auto* path_record = detail::unique_ownership_record(state, tokens.path_token);
  if (path_record == nullptr || !path_record->exact || path_record->kind != SourceOutputKind::kDrawingPathGroup) {
    plan.blockers.emplace_back("mixed-group-path-ownership-incomplete");
  }
  picture = detail::unique_manifest_record(state, tokens.picture_token);
  path = detail::unique_manifest_record(state, tokens.path_token);
  // This one stops the validation, since the caller dereferences both manifest records straight
  // afterwards.
  if (picture == nullptr || path == nullptr) {
    plan.blockers.emplace_back("mixed-group-output-manifest-not-unique");
    return false;
  }
  return true;
}

}  // namespace

bool collect_mixed_group_tokens(const SourceDrawingGroupPlan& plan, MixedGroupTokenSelection& selection,
                                std::vector<std::string>& blockers) {
  std::vector<std::uint64_t> paths;
  std::vector<std::uint64_t> pictures;
  int picture_children = 0;
  int vector_children = 0;
  for (const SourceDrawingChildPlan& child : plan.children) {
    if (child.kind == SourceDrawingChildKind::kVector) {
      ++vector_children;
      paths.insert(paths.end(), child.output_tokens.begin(), child.output_tokens.end());
    } else if (child.kind == SourceDrawingChildKind::kPicture) {
      ++picture_children;
      pictures.insert(pictures.end(), child.output_tokens.begin(), child.output_tokens.end());
    } else {
      blockers.emplace_back("mixed-group-child-representation-unsupported");
    }
  }
  normalize_tokens(paths);
  normalize_tokens(pictures);
  // Children and distinct tokens are counted separately. Three vector children that all name token
  // 7 pass, as they reduce to one path token, but two picture children fail even if they share a
  // token.
  if (picture_children != 1 || pictures.size() != 1) blockers.emplace_back("mixed-group-picture-token-not-unique");
  if (vector_children < 1 || paths.size() != 1) blockers.emplace_back("mixed-group-path-token-not-unique");
  if (!blockers.empty()) return false;
  selection = {pictures.front(), paths.front()};
  // Zero is refused as a token, and the two must differ, because one output can't be both the
  // picture and the path.
  if (selection.picture_token != 0 && selection.path_token != 0 && selection.picture_token != selection.path_token) {
    return true;
  }
  blockers.emplace_back("mixed-group-output-token-invalid");
  return false;
}

void validate_mixed_group_output_slot(SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state) {
  MixedGroupTokenSelection tokens;
  // The plan's own blocker list is passed in, so a plan that arrives already blocked returns here
  // without any slot checks.
  if (!collect_mixed_group_tokens(plan, tokens, plan.blockers)) return;
  const SourceOutputManifestRecord* picture = nullptr;
  const SourceOutputManifestRecord* path = nullptr;
  if (!check_slot_evidence(plan, state, tokens, picture, path)) return;
  if (!anchored_body_slot(*picture, SourceOutputKind::kRasterImage, state.page_number, SourceOutputContainer::kPageImage)) {
    plan.blockers.emplace_back("mixed-group-image-container-unsupported");
  }
  if (!anchored_body_slot(*path, SourceOutputKind::kDrawingPathGroup, state.page_number,
                          SourceOutputContainer::kPageDrawing)) {
    plan.blockers.emplace_back("mixed-group-path-container-unsupported");
  }
  if (picture->behind_text != path->behind_text) plan.blockers.emplace_back("mixed-group-output-plane-mismatch");
  // The span covers the stacking heights between the two outputs, whichever is on top: a picture
  // at 12 and a path at 9 give 9 to 12. Another output inside it would lie between the two, and a
  // single merged drawing couldn't keep that order.
  const std::int32_t low = std::min(picture->relative_height, path->relative_height);
  const std::int32_t high = std::max(picture->relative_height, path->relative_height);
  // Only outputs in front of the text get this additional anchor check; the span test below runs
  // for both planes.
  if (!picture->behind_text) {
    validate_front_plane_anchor_inventory(plan, state, {tokens.picture_token, tokens.path_token}, low, high,
                                          {"mixed-group-front-plane-anchor-inventory-inexact",
                                           "mixed-group-front-plane-cross-stack-order-unproven",
                                           "mixed-group-external-layer-interleaving"});
  }
  if (external_output_in_layer_span(state, {tokens.picture_token, tokens.path_token}, picture->behind_text, low, high)) {
    plan.blockers.emplace_back("mixed-group-external-layer-interleaving");
  }
}

// The result points into the caller's emitted group list, so it is valid only while that list is
// neither resized nor destroyed.
const razizov::model::DrawingPathGroupProperties* locate_source_drawing_group_path_output(
    const SourceDrawingCompileInput& input, std::uint64_t token, std::string& reason) {
  if (input.emitted_groups == nullptr || input.emitted_group_tokens == nullptr ||
      input.emitted_groups->size() != input.emitted_group_tokens->size()) {
    reason = "mixed-group-path-output-index-incomplete";
    return nullptr;
  }
  const auto& tokens = *input.emitted_group_tokens;
  // Counting first rules out duplicates; the later find would silently settle for the first match.
  const auto count = std::count(tokens.begin(), tokens.end(), token);
  if (count != 1) {
    reason = count == 0 ? "mixed-group-path-token-location-missing" : "mixed-group-path-token-location-not-unique";
    return nullptr;
  }
  return &(*input.emitted_groups)[static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), token) - tokens.begin())];
}

const nimbel::common::ImageObject* find_unique_body_image_output(const nimbel::common::Page* page, std::uint64_t token) {
  if (page == nullptr || token == 0) return nullptr;
  const nimbel::common::ImageObject* found = nullptr;
  int count = 0;
  visit_page_images_with_token(*page, token, [&](const nimbel::common::ImageObject& image, SourceImagePlace) {
    found = &image;
    // The walk stops at the second match, which is enough to prove the token ambiguous. An image
    // list entry and a fat object member with the same token therefore give null.
    return ++count < 2;
  });
  return count == 1 ? found : nullptr;
}

bool leaf_sources_are_top_level(const std::vector<std::uint32_t>& ids, const SourceRecordMap& records) {
  if (ids.empty()) return false;
  return std::all_of(ids.begin(), ids.end(), [&records](std::uint32_t id) {
    const auto found = records.find(id);
    // An ancestor of 0 means that no form encloses the object. An id without a record fails the
    // whole list.
    return found != records.end() && found->second->type != base::PdfSourceObjectType::kForm &&
           detail::top_level_form_ancestor(id, records) == 0;
  });
}

// Either side may come first: a child painted at 4 to 6 is adjacent to a group at 7 to 9 or at 1
// to 3. A gap or an overlap fails. Each maximum is checked against the sentinel before 1 is added,
// so that an unset value can't be taken for a real paint order.
bool paint_ranges_are_adjacent(const SourceDrawingChildPlan& child, const SourceDrawingGroupPlan& group) {
  constexpr std::uint32_t kNone = base::kNoSourcePaintOrder;
  if (child.paint_order_min == kNone || group.paint_order_min == kNone) return false;
  return (child.paint_order_max != kNone && group.paint_order_min == child.paint_order_max + 1) ||
         (group.paint_order_max != kNone && child.paint_order_min == group.paint_order_max + 1);
}

bool image_pixels_are_proven_opaque(const nimbel::common::ImageObject& image) {
  // One or three channels carry no alpha, so these pass without a look at the pixels. Any other
  // count except four is refused.
  if (image.channels == 1 || image.channels == 3) return true;
  if (image.channels != 4) return false;
  const cv::Mat pixels = utils::VelCVUtils::image_object_to_mat_view(image);
  if (pixels.empty() || pixels.type() != CV_8UC4) return false;
  cv::Mat alpha;
  cv::extractChannel(pixels, alpha, 3);
  // Every alpha value must be exactly 255; a single pixel at 254 makes the image count as not
  // proven opaque.
  return cv::countNonZero(alpha != 255) == 0;
}

// Shared edges count as inside, so two equal valid boxes contain each other. An invalid box on
// either side gives false.
bool source_bbox_contains(const base::PdfSourceObjectBBox& outer, const base::PdfSourceObjectBBox& inner) {
  return detail::source_bbox_valid(outer) && detail::source_bbox_valid(inner) && inner.left >= outer.left &&
         inner.top >= outer.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
}

}  // namespace morvent::conversion::docx
