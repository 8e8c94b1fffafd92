/*
 * Turns a page's vector path groups into Word drawing groups, or into pictures where a drawing is
 * not possible, and appends the results to a shared target. Preparation comes first, since it
 * fills the text anchors that the stacking decision reads. Mapping then handles the groups in
 * paint order with a running ordinal. A snapshot taken beforehand lets the caller measure what was
 * added and undo it when mapping fails or the page proves too heavy.
 */
#include "docx/docx_page_path_mapping.h"

#include <algorithm>

#include "pdf/paths/page_backdrop.h"
#include "docx/drawing/docx_source_images.h"
#include "docx/drawing/path_group_fallback_picture.h"
#include "docx/drawing/path_group_paint_runs.h"
#include "docx/drawing/path_group_stacking.h"
#include "docx/evidence/word_anchor_predictions.h"
#include "docx/evidence/word_overlay_z_order.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::PathGroup;
using nimbel::common::Rect;

bool proper(const Rect& rect) { return rect.valid(-1.0f); }

// An empty group still takes one ordinal: groups of 3, 0 and 2 paths start at 0, 3 and 4, and the
// next would start at 6.
int advance(int ordinal, const PathGroup& group) {
  return ordinal + std::max(1, static_cast<int>(group.paths.size()));
}

// An image without pixels that lets the group's area take part in layout like a figure; it is
// never written.
void append_path_group_layout_carrier(nimbel::common::Page& page, const PathGroup& group) {
  if (!proper(group.bbox)) return;
  // all_of is true for an empty range, so without the emptiness test a group with no paths would
  // pass for a plain backdrop and lose its carrier.
  const bool backdrop_only = !group.paths.empty() &&
                             std::all_of(group.paths.begin(), group.paths.end(), [&page](const auto& path) {
                               return utils::PageBackdropTests::is_default_white_page_backdrop(path, page);
                             });
  if (backdrop_only) return;
  ImageObject carrier;
  carrier.type = ObjectType::kFigure;
  carrier.rect = group.bbox;
  carrier.tag = static_cast<std::int32_t>(group.layer_index);
  carrier.path_visual_fallback = true;
  // This flag makes the height assignment, the visual count and the output manifest pass the
  // carrier by.
  carrier.skip = true;
  page.images.push_back(std::move(carrier));
}

// Derives an image's stacking value from the second bound of its source paint range. Images that
// already hold an overlay value keep it, and so do those with no known range or a value the
// checked conversion rejects.
void assign_source_image_anchor_relative_heights(nimbel::common::Page& page, const base::PdfSourcePageObjects* index) {
  for (ImageObject& image : page.images) {
    if (image.is_annotation || image.skip || is_word_overlay_z_order_value(image.overlay_z_order)) continue;
    const auto range = image_source_paint_range(image, index);
    if (!range) continue;
    if (const auto height = checked_word_overlay_z_order(range->second, 0)) image.overlay_z_order = *height;
  }
}

// The group as a picture, or left to an image of the page that shows it.
bool show_as_picture(PagePathTarget& target, const PathGroup& group, const PathStackingDecision& decision,
                     VisualFallbackKind kind, int ordinal) {
  return append_path_group_fallback_image(target.page, group, target.ownership, ordinal, decision.bounds, kind,
                                          target.index, decision.behind_text, decision.z_order);
}

// Counted afresh from the groups at hand, so rolling groups back lowers it without a separate
// counter to restore.
std::uint64_t emitted_shape_count(const PagePathTarget& target) {
  std::uint64_t shapes = 0;
  for (const auto& group : target.groups) shapes += group.shapes.size();
  return shapes;
}

// A group that cannot be mapped is not a failure; it becomes a picture of the kind the mapper
// names. False means that the picture step failed or that the ownership register gave no token.
bool append_drawing(PagePathTarget& target, const PathGroup& group, const PathStackingDecision& decision, int ordinal) {
  MappedDrawingPathGroup mapped =
      map_path_group_to_drawing_group(group, target.page, ordinal, emitted_shape_count(target), decision);
  if (!mapped.ok) return show_as_picture(target, group, decision, mapped.fallback_kind, ordinal);
  std::uint64_t token = 0;
  if (target.ownership != nullptr) {
    token = register_source_path_output(target.ownership, SourceOutputKind::kDrawingPathGroup, group,
                                        &mapped.shape_path_indices, &mapped.shape_geometry_ranges);
    // Leaving before either push keeps groups and tokens the same length, since the manifest pairs
    // them by position. Without an ownership state a 0 is pushed for the same reason.
    if (token == 0) return false;
  }
  target.tokens.push_back(token);
  target.groups.push_back(std::move(mapped.properties));
  return true;
}

}  // namespace

// Sizes are enough for lists that mapping extends at the end. Existing images can also have their
// stacking value and token changed, so those are saved per image, and the ownership records are
// copied whole.
PagePathSnapshot take_page_path_snapshot(const PagePathTarget& target) {
  PagePathSnapshot snapshot;
  snapshot.images = target.page.images.size();
  for (const ImageObject& image : target.page.images) {
    snapshot.relative_heights.push_back(image.overlay_z_order);
    snapshot.image_tokens.push_back(image.source_output_token);
  }
  snapshot.groups = target.groups.size();
  snapshot.tokens = target.tokens.size();
  snapshot.visuals = target.visuals.size();
  if (target.ownership != nullptr) {
    snapshot.records = target.ownership->records;
    snapshot.next_output_serial = target.ownership->next_output_serial;
  }
  return snapshot;
}

// Undoes additions by truncating, so it relies on the lists having grown only at their ends since
// the snapshot. On a list that had become shorter, resize would append blank elements instead.
void roll_back_page_paths(PagePathTarget& target, const PagePathSnapshot& snapshot) {
  target.page.images.resize(snapshot.images);
  const std::size_t restored = std::min(snapshot.images, snapshot.relative_heights.size());
  for (std::size_t i = 0; i < restored; ++i) {
    target.page.images[i].overlay_z_order = snapshot.relative_heights[i];
    target.page.images[i].source_output_token = snapshot.image_tokens[i];
  }
  target.groups.resize(snapshot.groups);
  target.tokens.resize(snapshot.tokens);
  target.visuals.resize(snapshot.visuals);
  if (target.ownership != nullptr) {
    target.ownership->records = snapshot.records;
    target.ownership->next_output_serial = snapshot.next_output_serial;
  }
}

// Measures what was added after the snapshot. Pictures are counted from two places: unskipped
// fallback images on the page and the entries of target.visuals.
PagePathMeasure measure_page_paths(const PagePathTarget& target, const PagePathSnapshot& snapshot) {
  PagePathMeasure measure;
  for (std::size_t i = snapshot.groups; i < target.groups.size(); ++i) {
    measure.cost += drawing_path_group_cost(target.groups[i]);
    measure.shapes += static_cast<std::int64_t>(target.groups[i].shapes.size());
    ++measure.added;
  }
  for (std::size_t i = snapshot.images; i < target.page.images.size(); ++i) {
    const ImageObject& image = target.page.images[i];
    if (image.path_visual_fallback && !image.skip) ++measure.visuals;
  }
  // The min keeps the unsigned subtraction from wrapping: with 5 visuals in the snapshot and 3
  // now, it gives 0.
  measure.visuals += static_cast<std::int64_t>(target.visuals.size() - std::min(snapshot.visuals, target.visuals.size()));
  return measure;
}

// The limits themselves are still allowed. A cost of 4000 with 48 pictures makes 4096 and passes
// that test, while 49 pictures make 4098 and overload the page.
bool page_paths_overloaded(const PagePathMeasure& measure) {
  constexpr std::int64_t kMaxCost = 4096;
  constexpr std::int64_t kMaxShapes = 128;
  constexpr std::int64_t kMaxDrawings = 128;
  return measure.cost + 2 * measure.visuals > kMaxCost || measure.shapes > kMaxShapes ||
         measure.visuals + measure.added > kMaxDrawings;
}

void prepare_page_path_mapping(PagePathTarget& target, const std::vector<PathGroup>& groups) {
  // Carriers are appended before the anchors are built, so the barriers are made from the page
  // with its final image list.
  for (const PathGroup& group : groups) append_path_group_layout_carrier(target.page, group);
  assign_source_image_anchor_relative_heights(target.page, target.index);
  target.text_anchors = make_anchored_text_output_barriers(target.page);
}

// Handles one group and calls itself for its paint runs. False can leave output of earlier runs in
// the target, which a rollback then has to remove.
bool append_group_as_drawing_or_visual_fallback(PagePathTarget& target, const PathGroup& group, int ordinal) {
  if (group.paths.empty()) return true;
  const Rect bounds = path_group_visual_bounds(group);
  // A group centred in the header or footer goes straight to a raster picture and is never tried
  // as a drawing.
  if (path_bounds_centre_in_header_or_footer(bounds, target.regions)) {
    const PathStackingDecision decision = decide_header_footer_path_group_stacking(bounds, group, ordinal, target.index);
    return show_as_picture(target, group, decision, VisualFallbackKind::kRaster, ordinal);
  }
  const PathStackingDecision decision = decide_path_group_stacking(bounds, group, ordinal, target.page, target.regions,
                                                                   target.index, target.text_anchors);
  if (decision.outcome != PathStackingDecision::kPaintRuns) return append_drawing(target, group, decision, ordinal);
  const auto runs = plan_path_group_paint_runs(group, decision, target.index);
  // Without a usable split, the whole group becomes one raster picture.
  if (!runs) return show_as_picture(target, group, decision, VisualFallbackKind::kRaster, ordinal);
  int run_ordinal = ordinal;
  for (const PathGroup& run : *runs) {
    // A run gets its own stacking decision. With the group at ordinal 10, runs of 2 and 3 paths
    // start at 10 and 12.
    if (!append_group_as_drawing_or_visual_fallback(target, run, run_ordinal)) return false;
    run_ordinal = advance(run_ordinal, run);
  }
  return true;
}

bool map_page_path_groups(PagePathTarget& target, const std::vector<PathGroup>& groups) {
  int ordinal = 0;
  for (const PathGroup& group : groups) {
    // Stops at the first failure and keeps what earlier groups added, so the caller needs a
    // snapshot to restore the page.
    if (!append_group_as_drawing_or_visual_fallback(target, group, ordinal)) return false;
    ordinal = advance(ordinal, group);
  }
  return true;
}

}  // namespace morvent::conversion::docx
