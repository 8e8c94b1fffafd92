/*
 * Turns a ready group plan into one Word drawing group, either a picture combined with the shapes
 * of a path group or a run of fallback pictures. Both entry points first test the plan and its
 * inputs, then find each output's image, ownership record and manifest record by token, and refuse
 * with a reason as soon as something disagrees. Children are added in paint order or plan order,
 * and the frame grows to hold them. The ownership records of the replaced outputs are then merged
 * into one for the group. Page and ownership state are only read; results go to the replacement,
 * which may be half filled on failure.
 */
#include "docx/drawing/source_drawing_group_picture_materializer.h"

#include <algorithm>

#include "docx/drawing/source_drawing_group_atomic_picture_evidence.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_materializer_common.h"
#include "docx/drawing/source_drawing_group_mixed_evidence.h"
#include "model/page.h"
#include "utils/vel_cv_utils.h"

namespace morvent::conversion::docx {

namespace {

using razizov::model::DrawingGroupPicture;
using razizov::model::DrawingPathGroupProperties;
using nimbel::common::ImageObject;

// Sets the reason and returns false in one expression, so a check can end with a single return
// statement.
bool fail(std::string& reason, const char* text) {
  reason = text;
  return false;
}

// The one image of the token where a replaced picture may be; a body-flow image only for a
// leaf run.
const ImageObject* locate_mixed_image_output(const nimbel::common::Page& page, std::uint64_t token, bool leaf_run,
                                             std::string& reason) {
  // Expects an empty reason on entry: a leftover text would suppress the "missing" message below,
  // though the result would still be null.
  const ImageObject* found = nullptr;
  visit_page_images_with_token(page, token, [&](const ImageObject& image, SourceImagePlace place) {
    if (place == SourceImagePlace::kBodyFlow && !leaf_run) {
      reason = "mixed-group-image-container-not-atomic";
    } else if (found != nullptr) {
      // A second image with the same token makes the choice ambiguous, so the first match is given
      // up instead of being preferred.
      reason = "mixed-group-image-token-location-not-unique";
    } else {
      found = &image;
      return true;
    }
    // Reached by both refusals. Clearing the pointer keeps an earlier match from being returned
    // together with a reason.
    found = nullptr;
    return false;
  });
  // An empty reason here means no image was visited at all, as each refusal in the visitor has
  // already written its own text.
  if (found == nullptr && reason.empty()) reason = "mixed-group-image-token-location-missing";
  return found;
}

// Fills frame, extension and name before encoding, so on false the picture holds those but no
// usable bytes. The extension given here also selects the encoding, which keeps the stored name
// and the bytes in step.
bool encode_picture(const ImageObject& image, const std::string& extension, std::string name,
                    DrawingGroupPicture& picture) {
  picture.frame = image_rect_emu(image);
  picture.extension = extension;
  picture.name = std::move(name);
  return utils::VelCVUtils::encode_image_by_object(image, extension, picture.bytes);
}

// Starts from a copy of the path record, so whatever is not changed below, such as the shape
// partitions, carries over from the path output. The picture's ids, raster kinds and blockers are
// then added to it.
SourceOutputOwnershipRecord build_mixed_group_ownership(const SourceOutputOwnershipRecord& picture,
                                                        const SourceOutputOwnershipRecord& path, bool picture_first) {
  SourceOutputOwnershipRecord record = path;
  // The group stands for two former outputs, so the token copied from the path record must not
  // remain on it.
  record.token = 0;
  record.kind = SourceOutputKind::kDrawingGroup;
  auto append = [](std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& from) {
    to.insert(to.end(), from.begin(), from.end());
    detail::normalize_source_ids(to);
  };
  append(record.source_ids, picture.source_ids);
  append(record.image_source_ids, picture.image_source_ids);
  append(record.shading_source_ids, picture.shading_source_ids);
  record.raster_source_facts.kind_mask |= picture.raster_source_facts.kind_mask;
  // Exactness is an AND: one inexact side makes the whole group inexact.
  record.pixel_selection_exact = record.pixel_selection_exact && picture.pixel_selection_exact;
  record.exact = record.exact && picture.exact;
  record.blockers.insert(record.blockers.end(), picture.blockers.begin(), picture.blockers.end());
  if (picture_first) {
    // Partitions refer to shapes by position among the group's children. With the picture at
    // position 0, path shapes 0 and 1 become children 1 and 2, so each index moves up by one.
    for (auto& partition : record.shape_partitions) ++partition.shape_index;
  }
  normalize_fragments(record.fragments);
  normalize_blockers(record.blockers);
  return record;
}

// Merges any number of picture records by concatenating their lists and normalizing once at the
// end. An empty list gives an inexact group.
SourceOutputOwnershipRecord build_atomic_picture_group_ownership(
    const std::vector<const SourceOutputOwnershipRecord*>& records) {
  SourceOutputOwnershipRecord group;
  group.kind = SourceOutputKind::kDrawingGroup;
  group.exact = !records.empty();
  for (const SourceOutputOwnershipRecord* record : records) {
    if (record == nullptr) {
      // A null record adds nothing but still costs the group its exactness, so the gap shows in
      // the result.
      group.exact = false;
      continue;
    }
    group.source_ids.insert(group.source_ids.end(), record->source_ids.begin(), record->source_ids.end());
    group.image_source_ids.insert(group.image_source_ids.end(), record->image_source_ids.begin(),
                                  record->image_source_ids.end());
    group.shading_source_ids.insert(group.shading_source_ids.end(), record->shading_source_ids.begin(),
                                    record->shading_source_ids.end());
    group.fragments.insert(group.fragments.end(), record->fragments.begin(), record->fragments.end());
    group.unpartitioned_fragments.insert(group.unpartitioned_fragments.end(), record->unpartitioned_fragments.begin(),
                                         record->unpartitioned_fragments.end());
    group.raster_source_facts.kind_mask |= record->raster_source_facts.kind_mask;
    group.pixel_selection_exact = group.pixel_selection_exact && record->pixel_selection_exact;
    group.exact = group.exact && record->exact;
    group.blockers.insert(group.blockers.end(), record->blockers.begin(), record->blockers.end());
  }
  detail::normalize_source_ids(group.source_ids);
  detail::normalize_source_ids(group.image_source_ids);
  detail::normalize_source_ids(group.shading_source_ids);
  normalize_fragments(group.fragments);
  normalize_fragments(group.unpartitioned_fragments);
  normalize_blockers(group.blockers);
  // The merged record gets no shape partitions of its own, so it must not claim an exact
  // partition.
  group.partition_exact = false;
  return group;
}

// The vector children's paint range and the picture child; false when either is unknown.
bool mixed_paint_order(const SourceDrawingGroupPlan& plan, std::uint32_t& first, std::uint32_t& last,
                       const SourceDrawingChildPlan*& picture) {
  // The sentinel marks "no vector child seen yet" and is tested again at the end. For vector
  // children painted at 4 to 6 and 9 to 12, first becomes 4 and last 12.
  first = base::kNoSourcePaintOrder;
  last = 0;
  picture = nullptr;
  for (const auto& child : plan.children) {
    if (child.kind == SourceDrawingChildKind::kVector) {
      first = std::min(first, child.paint_order_min);
      last = std::max(last, child.paint_order_max);
    } else if (child.kind == SourceDrawingChildKind::kPicture) {
      picture = &child;
    }
  }
  return picture != nullptr && first != base::kNoSourcePaintOrder;
}

// The group's relative height and plane from the two outputs' slots; false when the paths would
// have to move behind the text.
bool mixed_plane(const SourceOutputManifestRecord& picture, const SourceOutputManifestRecord& path,
                 razizov::model::DrawingGroupProperties& group) {
  // The mixed planes are handled one way only: paths behind the text may come forward with a
  // picture in front, but a picture behind the text cannot take front paths with it.
  if (picture.behind_text && !path.behind_text) return false;
  if (picture.behind_text == path.behind_text) {
    // On a shared plane the group takes the lower of the two heights: 20 and 35 give 20.
    group.relativeHeight = std::min(picture.relative_height, path.relative_height);
    group.behindDoc = picture.behind_text;
  } else {
    // Here the picture is in front of the text and the paths are behind it, so the group takes the
    // picture's height and plane.
    group.relativeHeight = picture.relative_height;
    group.behindDoc = false;
  }
  return true;
}

}  // namespace

bool materialize_source_drawing_group_mixed_group(const SourceDrawingCompileInput& input,
                                                  const SourceDrawingGroupPlan& plan,
                                                  SourceDrawingOutputPatch::DrawingGroupReplacement& replacement,
                                                  std::string& reason) {
  // Only these two unit kinds pair a picture with a path group; the other kinds are turned away
  // before any token is read.
  const bool mixed_kind =
      plan.unit_kind == SourceDrawingUnitKind::kFormSubtree || plan.unit_kind == SourceDrawingUnitKind::kLeafImagePathRun;
  if (!mixed_kind || !plan.ready || input.page == nullptr || input.ownership_state == nullptr) {
    return fail(reason, "mixed-group-plan-not-ready");
  }
  MixedGroupTokenSelection tokens;
  std::vector<std::string> blockers;
  if (!collect_mixed_group_tokens(plan, tokens, blockers)) {
    // Only the first blocker is reported; the fixed text covers a failure that named none.
    reason = blockers.empty() ? "mixed-group-token-collection-failed" : blockers.front();
    return false;
  }
  const bool leaf_run = plan.unit_kind == SourceDrawingUnitKind::kLeafImagePathRun;
  const ImageObject* image = locate_mixed_image_output(*input.page, tokens.picture_token, leaf_run, reason);
  if (image == nullptr) return false;
  const DrawingPathGroupProperties* path_group = locate_source_drawing_group_path_output(input, tokens.path_token, reason);
  if (path_group == nullptr) return false;
  // The new group is built from the shapes alone and would drop a VML fallback, so a path group
  // that carries one is refused.
  if (!path_group->vmlFallback.empty()) return fail(reason, "mixed-group-path-vml-fallback-unsupported");
  // The picture and path frames are united below, which has a meaning only if both are measured
  // from the page.
  if (path_group->horizontalRelativeFrom != "page" || path_group->verticalRelativeFrom != "page") {
    return fail(reason, "mixed-group-path-position-space-unsupported");
  }
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  const SourceDrawingChildPlan* picture_child = nullptr;
  if (!mixed_paint_order(plan, first, last, picture_child)) return fail(reason, "mixed-group-paint-order-incomplete");
  // The picture must lie wholly before or wholly after the paths. With paths at 4 to 12, a picture
  // at 2 to 3 goes first and one at 13 goes last, while one at 7 to 8 is refused, since a single
  // child position cannot express it.
  const bool picture_first = picture_child->paint_order_max < first;
  if (!picture_first && !(last < picture_child->paint_order_min)) {
    return fail(reason, "mixed-group-picture-path-order-interleaved");
  }
  const SourcePageOutputOwnershipState& state = *input.ownership_state;
  const auto* picture_record = detail::unique_ownership_record(state, tokens.picture_token);
  const auto* path_record = detail::unique_ownership_record(state, tokens.path_token);
  const auto* picture_slot = detail::unique_manifest_record(state, tokens.picture_token);
  const auto* path_slot = detail::unique_manifest_record(state, tokens.path_token);
  if (picture_record == nullptr || path_record == nullptr || picture_slot == nullptr || path_slot == nullptr) {
    return fail(reason, "mixed-group-output-evidence-missing");
  }
  auto& group = replacement.group;
  if (!mixed_plane(*picture_slot, *path_slot, group)) return fail(reason, "mixed-group-output-plane-migration-unsupported");
  DrawingGroupPicture picture;
  // JPEG has no alpha channel, so an image with four or more channels is written as PNG to keep
  // its transparency.
  const std::string extension = image->channels >= 4 ? "png" : "jpg";
  if (!encode_picture(*image, extension, "Image " + std::to_string(tokens.picture_token), picture)) {
    return fail(reason, "mixed-group-picture-encode-failed");
  }
  replacement.id = plan.id;
  replacement.unit_kind = plan.unit_kind;
  replacement.picture_token = tokens.picture_token;
  replacement.path_token = tokens.path_token;
  replacement.shape_count = path_group->shapes.size();
  // The shapes are copied unchanged, so one count serves as both the before and the after value.
  replacement.geometries_before = replacement.geometries_after = count_drawing_path_group_geometry(*path_group);
  group.frame = union_source_drawing_group_rects(picture.frame, path_group->frame);
  group.inlineMode = 0;
  group.horizontalRelativeFrom = path_group->horizontalRelativeFrom;
  group.verticalRelativeFrom = path_group->verticalRelativeFrom;
  group.wrap = path_group->wrap;
  group.name = "Source Drawing Group " + plan.id;
  // Later children of a group are drawn over earlier ones, so the picture's position reproduces
  // the original paint order. The same flag goes to the ownership merge below, which must agree
  // with this layout.
  if (picture_first) group.children.emplace_back(std::move(picture));
  for (const auto& shape : path_group->shapes) group.children.emplace_back(shape);
  if (!picture_first) group.children.emplace_back(std::move(picture));
  replacement.ownership = build_mixed_group_ownership(*picture_record, *path_record, picture_first);
  // Checked last because it needs the finished group. Without shapes the group would hold nothing
  // but the picture.
  if (path_group->shapes.empty() || !razizov::model::drawing_group_is_serializable(group)) {
    return fail(reason, "mixed-group-not-serializable");
  }
  return true;
}

namespace {

// Appends the picture of the i-th token of an atomic run; false with `reason` set.
bool add_atomic_picture(const SourceDrawingCompileInput& input, const SourceDrawingGroupPlan& plan,
                               std::size_t i, SourceDrawingOutputPatch::AtomicPictureDrawingGroupReplacement& replacement,
                               std::vector<const SourceOutputOwnershipRecord*>& records, std::string& reason) {
  // The index addresses tokens and children in parallel, and the state and page are dereferenced
  // unchecked; the caller has tested the equal sizes and the pointers beforehand.
  const SourcePageOutputOwnershipState& state = *input.ownership_state;
  const std::uint64_t token = plan.atomic_picture_tokens[i];
  const SourceDrawingChildPlan& child = plan.children[i];
  const auto* record = detail::unique_ownership_record(state, token);
  const auto* slot = detail::unique_manifest_record(state, token);
  // The record must be exact, free of blockers and of the path group picture kind, and its slot
  // must lie on the text plane the plan chose, since the group has a single plane for all its
  // pictures.
  if (record == nullptr || slot == nullptr || !record->exact || record->kind != SourceOutputKind::kPathGroupPicture ||
      !record->blockers.empty() || !is_supported_atomic_picture_manifest(*slot, state) ||
      static_cast<std::uint8_t>(slot->behind_text) != plan.atomic_behind_text) {
    return fail(reason, "atomic-picture-output-evidence-changed");
  }
  // The child must name exactly this one token and carry the slot's present height; otherwise the
  // plan's order no longer describes the output.
  if (child.output_tokens != std::vector<std::uint64_t>{token} || child.kind != SourceDrawingChildKind::kAtomicPicture ||
      child.z_order != slot->relative_height) {
    return fail(reason, "atomic-picture-child-order-changed");
  }
  const ImageObject* image = locate_mixed_image_output(*input.page, token, false, reason);
  if (image == nullptr) return false;
  const auto frame = image_rect_emu(*image);
  // The manifest rectangle is truncated to EMU before the comparison, so the edges must match as
  // whole numbers, with no tolerance.
  if (!image->path_visual_fallback || frame.left != truncated_emu(slot->rect.left) ||
      frame.top != truncated_emu(slot->rect.top) || frame.right != truncated_emu(slot->rect.right) ||
      frame.bottom != truncated_emu(slot->rect.bottom)) {
    return fail(reason, "atomic-picture-image-location-changed");
  }
  DrawingGroupPicture picture;
  if (!encode_picture(*image, "png", "Path fallback " + std::to_string(token), picture)) {
    return fail(reason, "atomic-picture-encode-failed");
  }
  auto& group = replacement.group;
  // The first picture sets the frame outright; a union with the frame the group started with could
  // stretch it. Later pictures widen it: 100 to 200 joined with 150 to 400 spans 100 to 400.
  group.frame = group.children.empty() ? picture.frame : union_source_drawing_group_rects(group.frame, picture.frame);
  group.children.emplace_back(std::move(picture));
  // Stores a pointer into the ownership state, not a copy, so that state must stay unchanged until
  // the records are merged.
  records.push_back(record);
  return true;
}

// The plan's source ids are compared as a vector, so order and duplicates count; the merged ids
// were normalized beforehand. The fragments must cover exactly the same ids, and there must be one
// child per token.
bool atomic_postconditions_hold(const SourceDrawingGroupPlan& plan,
                                const SourceDrawingOutputPatch::AtomicPictureDrawingGroupReplacement& replacement) {
  const auto& ownership = replacement.ownership;
  return !replacement.group.children.empty() && ownership.exact && ownership.blockers.empty() &&
         ownership.source_ids == plan.source_ids &&
         detail::source_id_sets_equal(fragment_source_ids(ownership.fragments), ownership.source_ids) &&
         replacement.group.children.size() == replacement.token_count &&
         razizov::model::drawing_group_is_serializable(replacement.group);
}

}  // namespace

bool materialize_source_drawing_group_atomic_picture_group(
    const SourceDrawingCompileInput& input, const SourceDrawingGroupPlan& plan,
    SourceDrawingOutputPatch::AtomicPictureDrawingGroupReplacement& replacement, std::string& reason) {
  // A run needs at least two tokens, as grouping a single picture would save no anchor, and one
  // child per token because the loop below indexes both lists together.
  if (plan.unit_kind != SourceDrawingUnitKind::kAtomicFallbackPictureRun || !plan.ready || !plan.atomic_picture_ready ||
      input.page == nullptr || input.ownership_state == nullptr || plan.atomic_picture_tokens.size() < 2 ||
      plan.children.size() != plan.atomic_picture_tokens.size()) {
    return fail(reason, "atomic-picture-plan-not-ready");
  }
  replacement.id = plan.id;
  replacement.tokens = plan.atomic_picture_tokens;
  replacement.token_count = replacement.tokens.size();
  auto& group = replacement.group;
  group.inlineMode = 0;
  // The group sits at the lowest height of the run; the order among the pictures comes from their
  // position as children.
  group.relativeHeight = plan.atomic_z_order_min;
  group.behindDoc = plan.atomic_behind_text != 0;
  group.horizontalRelativeFrom = group.verticalRelativeFrom = "page";
  group.wrap = "none";
  group.layoutInCell = false;
  group.allowOverlap = true;
  group.name = "Source Drawing Group " + plan.id;
  std::vector<const SourceOutputOwnershipRecord*> records;
  for (std::size_t i = 0; i < plan.atomic_picture_tokens.size(); ++i) {
    if (!add_atomic_picture(input, plan, i, replacement, records, reason)) return false;
  }
  replacement.ownership = build_atomic_picture_group_ownership(records);
  // Must follow the merge, because that assignment replaces the whole ownership record.
  replacement.ownership.placements = static_cast<std::uint8_t>(SourceOutputPlacement::kBody);
  return atomic_postconditions_hold(plan, replacement) || fail(reason, "atomic-picture-materialize-postcondition-failed");
}

}  // namespace morvent::conversion::docx
