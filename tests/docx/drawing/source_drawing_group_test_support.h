/*
 * Builds small in-memory pages that the drawing-group tests plan against. PaintedPage is the base:
 * add_path writes a source object and its paint record, emit_group then turns record indices into
 * an output group with its ownership record, and input() hands pointers to all of it to the
 * planners. Paths must therefore be added before the group that draws them. ImageAndPathsPage and
 * GroupsPage build on this and also fill the output manifest, which the base leaves alone.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_plan_types.h"
#include "docx/evidence/source_output_ownership.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "model/page.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx::testing {

// A page of painted paths for the drawing-group planners. Each added path is a source path
// object of its own, with one fragment; each emitted group is one DrawingML path group whose
// shapes hold one geometry each, exactly partitioned to the paths it draws.
struct PaintedPage {
  // make_snapshot reads the index, so the index member has to be declared, and thus constructed,
  // before the snapshot member.
  PaintedPage() : snapshot(make_snapshot(index)) {
    index.valid = true;
    state.valid = true;
    state.page_number = 1;
  }

  // The snapshot starts from no paths and an empty ledger; add_path appends its records directly
  // instead.
  static SourcePathPaintSnapshot make_snapshot(const base::PdfSourcePageObjects& index) {
    static const nimbel::common::PathComponents kNoPaths;
    static const base::PathSourceLineageLedger kNoLedger;
    return SourcePathPaintSnapshot(kNoPaths, {}, index, kNoLedger);
  }

  // An object of the index painted at `order`; answers its source id.
  std::uint32_t add_object(base::PdfSourceObjectType type, std::uint32_t order, std::uint32_t parent = 0) {
    base::PdfSourceObjectRecord record;
    // Source ids start at 1, so the record of id n sits at position n - 1, and the default parent
    // of 0 matches no object.
    record.source_id = static_cast<std::uint32_t>(index.records.size() + 1);
    record.parent_id = parent;
    record.type = type;
    record.paint_order = record.first_paint_order = record.last_paint_order = order;
    index.records.push_back(record);
    return record.source_id;
  }

  // A filled rectangular path painted at `order` inside [left, left + 10] x [0, 10]; answers its
  // record index.
  std::uint64_t add_path(std::uint32_t order, double left, std::uint32_t parent = 0) {
    const std::uint32_t id = add_object(base::PdfSourceObjectType::kPath, order, parent);
    SourcePathPaintRecord record;
    // The record index counts paths only and starts at 0, so it drifts from the source id. On a
    // page whose first object is a picture, the first path has source id 2 but record index 0.
    record.record_index = snapshot.records.size();
    record.source_fragments = {{id, 0, 1}};
    record.source_object_ids = {id};
    record.paint_order_first = record.paint_order_last = static_cast<std::int32_t>(order);
    record.visual_bounds = {static_cast<float>(left), 0.0f, static_cast<float>(left + 10), 10.0f};
    record.visual_bounds_complete = true;
    record.has_fill = true;
    record.support_kind = SourcePathSupportKind::kAxisAlignedRect;
    snapshot.records.push_back(record);
    // Kept parallel to the records: one entry per record, at the same position.
    snapshot.support_geometry.emplace_back();
    return record.record_index;
  }

  // A DrawingML path group drawing `records`, one shape each, in order; answers its token.
  std::uint64_t emit_group(const std::vector<std::uint64_t>& records) {
    // The page number 1 fills the high 32 bits and the serial the low 32. Pictures draw from the
    // same counter, so no two outputs of a page share a token.
    const std::uint64_t token = (1ull << 32) | state.next_output_serial++;
    SourceOutputOwnershipRecord owner;
    owner.token = token;
    owner.page_number = 1;
    owner.kind = SourceOutputKind::kDrawingPathGroup;
    owner.exact = owner.partition_exact = true;
    razizov::model::DrawingPathGroupProperties group;
    for (std::size_t shape = 0; shape < records.size(); ++shape) {
      // The lookup is unchecked, so each entry must be a record index that add_path has already
      // returned.
      const SourcePathPaintRecord& record = snapshot.records[records[shape]];
      SourceOutputOwnershipRecord::PathShapePartition partition;
      partition.shape_index = shape;
      partition.path_index = shape;
      // Each shape holds a single geometry, so its partition ends at 1.
      partition.geometry_end = 1;
      partition.source_ids = record.source_object_ids;
      partition.fragments = record.source_fragments;
      partition.resolved = true;
      owner.shape_partitions.push_back(partition);
      owner.source_ids.insert(owner.source_ids.end(), record.source_object_ids.begin(), record.source_object_ids.end());
      owner.fragments.insert(owner.fragments.end(), record.source_fragments.begin(), record.source_fragments.end());
      group.shapes.push_back(rectangle_shape(record.visual_bounds));
    }
    for (std::size_t shape = 0; shape < group.shapes.size(); ++shape) {
      const auto& frame = group.shapes[shape].frame;
      auto& united = group.frame;
      // The first shape seeds the union, so the group's initial frame never enters the min and
      // max. Shapes at 200, 220 and 240 give a frame from 2540000 to 3175000 EMU; starting from a
      // zero frame would stretch it left to 0.
      united = shape == 0 ? frame
                          : razizov::model::RectEmu{std::min(united.left, frame.left), std::min(united.top, frame.top),
                                                    std::max(united.right, frame.right),
                                                    std::max(united.bottom, frame.bottom)};
    }
    normalize_fragments(owner.fragments);
    // Copied after normalizing, so both lists are identical, as the partition_exact flag set above
    // claims.
    owner.partitioned_fragments = owner.fragments;
    state.records.push_back(owner);
    groups.push_back(group);
    // Groups and tokens are matched by position, so they must always be pushed together.
    tokens.push_back(token);
    return token;
  }

  // A filled rectangle over `bounds`: one closed geometry of five commands in the shape's frame.
  static razizov::model::DrawingPathShapeProperties rectangle_shape(const nimbel::common::Rect& bounds) {
    constexpr std::int64_t kEmu = 12700;
    razizov::model::DrawingPathShapeProperties shape;
    shape.filled = true;
    // Coordinates are cut to whole points before scaling to EMU: bounds from 5 to 15 become 63500
    // to 190500. Fixtures should stick to whole numbers.
    shape.frame = {static_cast<std::int64_t>(bounds.left) * kEmu, static_cast<std::int64_t>(bounds.top) * kEmu,
                   static_cast<std::int64_t>(bounds.right) * kEmu, static_cast<std::int64_t>(bounds.bottom) * kEmu};
    const std::int64_t w = shape.frame.right - shape.frame.left;
    const std::int64_t h = shape.frame.bottom - shape.frame.top;
    razizov::model::DrawingPathGeometry geometry;
    geometry.width = w;
    geometry.height = h;
    // The corners are relative to the frame, so a shape placed at 20 still starts at 0, 0. The
    // fifth command carries no point.
    geometry.commands = {{0, {{0, 0}}}, {1, {{w, 0}}}, {1, {{w, h}}}, {1, {{0, h}}}, {3, {}}};
    shape.paths.push_back(geometry);
    return shape;
  }

  // The result points at this page's own members. The page must outlive it, and a copy of the page
  // would not be what the input refers to. Later edits to the page are visible through an input
  // already taken.
  SourceDrawingCompileInput input() const {
    SourceDrawingCompileInput compile;
    compile.object_index = &index;
    compile.paint_snapshot = &snapshot;
    compile.ownership_state = &state;
    compile.emitted_groups = &groups;
    compile.emitted_group_tokens = &tokens;
    compile.page_number = 1;
    compile.page_index = 0;
    return compile;
  }

  base::PdfSourcePageObjects index;
  SourcePathPaintSnapshot snapshot;
  SourcePageOutputOwnershipState state;
  std::vector<razizov::model::DrawingPathGroupProperties> groups;
  std::vector<std::uint64_t> tokens;
};

// Inline because several test sources include this header; a plain definition would clash when
// they are linked together.
inline SourceOutputManifestRecord behind_text_slot(std::uint64_t token, SourceOutputKind kind,
                                                   SourceOutputContainer container, std::int32_t height) {
  SourceOutputManifestRecord slot;
  slot.output_token = token;
  slot.page_number = 1;
  slot.kind = kind;
  slot.container = container;
  slot.anchored = slot.emitted = slot.behind_text = true;
  slot.relative_height = height;
  return slot;
}

// An opaque picture painted at order 7 over [0, 100]^2 and one path group painted at `paths_at`.
struct ImageAndPathsPage : PaintedPage {
  explicit ImageAndPathsPage(std::uint32_t paths_at) {
    const std::uint32_t image_id = add_object(base::PdfSourceObjectType::kImage, 7);
    // Must follow add_object directly, since it changes whichever object was added last.
    index.records.back().bbox = {0, 0, 100, 100};
    image_token = (1ull << 32) | state.next_output_serial++;
    SourceOutputOwnershipRecord picture;
    picture.token = image_token;
    picture.page_number = 1;
    picture.kind = SourceOutputKind::kRasterImage;
    picture.source_ids = picture.image_source_ids = {image_id};
    picture.exact = picture.pixel_selection_exact = true;
    state.records.push_back(picture);
    // The path covers 20 to 30, inside the picture. Its ownership record comes second, after the
    // picture's, but its group is the first entry in groups.
    path_token = emit_group({add_path(paths_at, 20.0)});
    state.manifest_records = {
        behind_text_slot(image_token, SourceOutputKind::kRasterImage, SourceOutputContainer::kPageImage, 251658240),
        behind_text_slot(path_token, SourceOutputKind::kDrawingPathGroup, SourceOutputContainer::kPageDrawing,
                         251658241)};
    nimbel::common::ImageObject image;
    image.rect = {0, 0, 100, 100};
    image.channels = 3;
    // This token is what ties the page's image to its ownership record and manifest slot.
    image.source_output_token = image_token;
    page.images.push_back(image);
  }
  SourceDrawingCompileInput leaf_input() const {
    SourceDrawingCompileInput compile = input();
    // The base input leaves the page unset, so tests that need the picture itself must call this
    // one.
    compile.page = &page;
    return compile;
  }
  nimbel::common::Page page;
  std::uint64_t image_token = 0;
  std::uint64_t path_token = 0;
};

// Emitted groups of `shapes` side-by-side paths each, painted in order from 10.
struct GroupsPage : PaintedPage {
  explicit GroupsPage(const std::vector<std::size_t>& shapes) {
    std::uint32_t order = 10;
    for (std::size_t count : shapes) {
      std::vector<std::uint64_t> records;
      for (std::size_t i = 0; i < count; ++i) {
        // Paths are 10 wide and 20 apart, so none overlap. For shapes {2, 1} the first group gets
        // paths at 0 and 20 with orders 10 and 11, and the second gets one at 40 with order 12.
        records.push_back(add_path(order, 20.0 * (order - 10)));
        ++order;
      }
      group_tokens.push_back(emit_group(records));
      SourceOutputManifestRecord slot;
      slot.output_token = group_tokens.back();
      slot.page_number = 1;
      slot.kind = SourceOutputKind::kDrawingPathGroup;
      slot.container = SourceOutputContainer::kPageDrawing;
      slot.anchored = slot.emitted = true;
      // The token was pushed before this, so the first group gets 251658241 and later groups stack
      // above it. The group itself must carry the same height as its slot.
      slot.relative_height = 251658240 + static_cast<std::int32_t>(group_tokens.size());
      groups.back().relativeHeight = slot.relative_height;
      state.manifest_records.push_back(slot);
    }
  }

  // One editable child per emitted shape, in record order.
  std::vector<SourceDrawingChildPlan> shape_children() {
    SourceDrawingPathClaimCache claims(snapshot, state);
    std::vector<std::uint64_t> records;
    for (std::size_t i = 0; i < snapshot.records.size(); ++i) records.push_back(i);
    std::vector<SourceDrawingChildPlan> children;
    // The counter restarts at 0 on each call, and the claim cache is rebuilt from the current
    // state.
    std::uint64_t counter = 0;
    append_editable_output_shape_children(records, {}, snapshot, state, claims, children, counter);
    return children;
  }

  std::vector<std::uint64_t> group_tokens;
};

}  // namespace morvent::conversion::docx::testing
