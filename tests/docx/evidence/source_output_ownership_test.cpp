/*
 * Registers path and image outputs on a page's ownership state and checks the record each call
 * leaves: its token, the source objects it owns, whether it is exact and what blocks it. The Page
 * fixture supplies the source index and the merge ledger, and its state() builds a new state on
 * each call, so tests and cases do not share registrations. The later tests change records already
 * registered, by extension, adoption and placement, and look at what is refused.
 */
#include "docx/evidence/source_output_ownership.h"

#include <gtest/gtest.h>

#include <memory>

#include "pdf/images/image_like.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx::source_output_ownership_cases {
namespace {

using base::PdfSourceObjectType;
using nimbel::common::ImageObject;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;

// Source ids 1 to 4 are paths, 5 and 6 images, 7 a shading.
std::unique_ptr<base::PdfSourcePageObjects> page_index() {
  auto index = std::make_unique<base::PdfSourcePageObjects>();
  index->valid = true;
  const PdfSourceObjectType types[] = {PdfSourceObjectType::kPath,  PdfSourceObjectType::kPath,
                                       PdfSourceObjectType::kPath,  PdfSourceObjectType::kPath,
                                       PdfSourceObjectType::kImage, PdfSourceObjectType::kImage,
                                       PdfSourceObjectType::kShading};
  for (const PdfSourceObjectType type : types) {
    base::PdfSourceObjectRecord record;
    // The id is taken before the push, so id n is found at records[n - 1].
    record.source_id = static_cast<std::uint32_t>(index->records.size() + 1);
    record.type = type;
    index->records.push_back(record);
  }
  return index;
}

// A path of one source fragment of its own.
PathObject own_path(std::uint32_t source, std::uint32_t index = 0, std::uint32_t count = 1) {
  PathObject path;
  path.source_object_id = source;
  path.source_fragment_index = index;
  path.source_fragment_count = count;
  return path;
}

struct Page {
  std::unique_ptr<base::PdfSourcePageObjects> index = page_index();
  base::PathSourceLineageLedger ledger;
  PathObject merged;  // sources 3 and 4, through the ledger

  Page() {
    // The merged path is given no source id of its own; its lineage entry is the way back to
    // sources 3 and 4, each listed as fragment 0 of 1. A state must be built with this same ledger
    // for the path to resolve.
    const std::uint32_t merge = ledger.append_merge(3, 0, 4, 0);
    merged.source_lineage_entry_id = ledger.finalize_fragments(merge, {{3, 0, 1}, {4, 0, 1}});
  }

  SourcePageOutputOwnershipState state(std::int32_t page_number = 2) const {
    nimbel::common::PathComponents components;
    components.non_line_paths = {merged};
    return build_source_page_output_ownership_state(components, *index, ledger, page_number);
  }
};

PathGroup group_of(std::vector<PathObject> paths) {
  PathGroup group;
  group.paths = std::move(paths);
  return group;
}

// Clean and single are both set, so a test that wants an inexact image clears one of them or
// passes ids that do not fit the kinds.
ImageObject image_of(std::vector<std::uint32_t> ids, std::uint32_t kind_mask) {
  ImageObject image;
  image.source_object_ids = std::move(ids);
  image.source_kind = kind_mask;
  image.source_clean = true;
  image.source_single = true;
  return image;
}

TEST(SourceOutputOwnershipTest, PathOutputsOwnTheirFragments) {
  const Page page;
  SourcePageOutputOwnershipState state = page.state();
  const std::uint64_t token = register_source_path_output(&state, SourceOutputKind::kDrawingPathGroup,
                                                          group_of({page.merged, own_path(1)}));
  // Page 2 goes into the upper 32 bits and the first output number, 1, into the lower ones. The
  // ids below are sorted, so 1 comes first although the merged path was passed first.
  EXPECT_EQ(token, (2ull << 32) | 1);
  const SourceOutputOwnershipRecord& record = state.records.back();
  EXPECT_TRUE(record.exact);
  EXPECT_EQ(record.source_ids, (std::vector<std::uint32_t>{1, 3, 4}));
  EXPECT_EQ(record.fragments.size(), 3u);

  PathObject advanced = own_path(2);
  advanced.is_advanced = true;
  register_source_path_output(&state, SourceOutputKind::kDrawingPathGroup, group_of({advanced}));
  EXPECT_EQ(state.records.back().blockers, (std::vector<std::string>{"advanced-path-output"}));
  EXPECT_FALSE(state.records.back().exact);

  PathObject lost = own_path(2);
  // A path that claims composite provenance without a ledger entry cannot be resolved, even though
  // its own source id 2 exists in the index.
  lost.has_composite_provenance = true;
  register_source_path_output(&state, SourceOutputKind::kPathGroupPicture, group_of({lost}));
  EXPECT_EQ(state.records.back().blockers, (std::vector<std::string>{"path-output-unresolved"}));
  EXPECT_EQ(register_source_path_output(nullptr, SourceOutputKind::kPathGroupPicture, group_of({lost})), 0u);
}

TEST(SourceOutputOwnershipTest, PageNumberZeroIssuesNoToken) {
  const Page page;
  // No token can be formed for page 0, but each call still leaves a record with a blocker, so a
  // returned 0 does not mean that nothing was recorded.
  SourcePageOutputOwnershipState state = page.state(0);
  EXPECT_EQ(register_source_path_output(&state, SourceOutputKind::kDrawingPathGroup, group_of({own_path(1)})), 0u);
  EXPECT_EQ(state.records.back().blockers, (std::vector<std::string>{"path-output-unresolved"}));
  EXPECT_EQ(register_source_image_output(&state, image_of({5}, base::kSourceKindImage)), 0u);
  EXPECT_EQ(state.records.back().blockers, (std::vector<std::string>{"output-token-invalid"}));
}

TEST(SourceOutputOwnershipTest, ShapePartitionsMustCoverEachShapeWithoutGapsOrRepeats) {
  const Page page;
  const PathGroup group = group_of({own_path(1), own_path(2), page.merged});
  struct Case {
    const char* name;
    SourceOutputKind kind;
    // For each shape, the positions in the group's path list that it draws; ranges gives, in step
    // with it, the half-open span of the shape's geometry that each of those paths fills.
    ShapePathIndices indices;
    ShapeGeometryRanges ranges;
    bool exact;
  };
  // In the first case {0, 3} is followed by {3, 7}, so nothing is missing between them, while {4,
  // 7} leaves element 3 uncovered. Path 0 listed twice fails although its ranges join up, since a
  // fragment may appear only once. A picture takes no partition even with a proper range.
  const Case cases[] = {
      {"gapless", SourceOutputKind::kDrawingPathGroup, {{0, 1}, {2}}, {{{0, 3}, {3, 7}}, {{0, 2}}}, true},
      {"gap", SourceOutputKind::kDrawingPathGroup, {{0, 1}, {2}}, {{{0, 3}, {4, 7}}, {{0, 2}}}, false},
      {"not from 0", SourceOutputKind::kDrawingPathGroup, {{0}}, {{{1, 3}}}, false},
      {"fragment twice", SourceOutputKind::kDrawingPathGroup, {{0, 0}}, {{{0, 3}, {3, 7}}}, false},
      {"picture kind", SourceOutputKind::kPathGroupPicture, {{0}}, {{{0, 3}}}, false},
      {"lists differ", SourceOutputKind::kDrawingPathGroup, {{0, 1}}, {{{0, 3}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SourcePageOutputOwnershipState state = page.state();
    register_source_path_output(&state, c.kind, group, &c.indices, &c.ranges);
    const SourceOutputOwnershipRecord& record = state.records.back();
    EXPECT_EQ(record.partition_exact, c.exact);
    EXPECT_EQ(record.exact, c.exact);
    if (c.exact) {
      // Three paths give four fragments, as the merged path brings one each for sources 3 and 4.
      EXPECT_EQ(record.partitioned_fragments.size(), 4u);
      EXPECT_TRUE(record.unpartitioned_fragments.empty());
    }
  }
}

TEST(SourceOutputOwnershipTest, ImageOutputsCheckTheirSourceKinds) {
  const Page page;
  SourcePageOutputOwnershipState state = page.state();
  // The ids are out of order and of two types; the record sorts them and splits them by their type
  // in the index, and the mask has to name both kinds.
  register_source_image_output(&state, image_of({6, 5, 7}, base::kSourceKindImage |
                                                                base::kSourceKindShading));
  EXPECT_TRUE(state.records.back().exact);
  EXPECT_EQ(state.records.back().image_source_ids, (std::vector<std::uint32_t>{5, 6}));
  EXPECT_EQ(state.records.back().shading_source_ids, (std::vector<std::uint32_t>{7}));

  register_source_image_output(&state, image_of({5, 6}, base::kSourceKindShading));
  EXPECT_EQ(state.records.back().blockers, (std::vector<std::string>{"image-shading-source-mismatch"}));

  // Source 1 is a path and not an image, which gives the type blocker; the other two blockers come
  // from the cleared flags.
  ImageObject grouped = image_of({1, 5}, base::kSourceKindImage);
  grouped.source_clean = false;
  grouped.source_single = false;
  register_source_image_output(&state, grouped);
  EXPECT_EQ(state.records.back().blockers,
            (std::vector<std::string>{"source-image-pixel-selection-inexact", "source-image-provenance-incomplete",
                                      "source-object-type-unresolved"}));
  EXPECT_EQ(register_source_image_output(&state, ImageObject{}), 0u);
}

TEST(SourceOutputOwnershipTest, ExtensionAndAdoptionAreAllOrNothing) {
  const Page page;
  SourcePageOutputOwnershipState state = page.state();
  const std::uint64_t picture =
      register_source_path_output(&state, SourceOutputKind::kPathGroupPicture, group_of({own_path(1)}));
  EXPECT_TRUE(extend_source_path_output(&state, picture, group_of({own_path(2)})));
  EXPECT_EQ(state.records.back().source_ids, (std::vector<std::uint32_t>{1, 2}));
  PathObject lost = own_path(4);
  lost.has_composite_provenance = true;
  // A refused extension leaves the record as it was, so the ids from the earlier success are still
  // {1, 2}.
  EXPECT_FALSE(extend_source_path_output(&state, picture, group_of({lost})));
  EXPECT_EQ(state.records.back().source_ids, (std::vector<std::uint32_t>{1, 2}));

  ImageObject inexact = image_of({5}, base::kSourceKindImage);
  inexact.source_single = false;
  const std::uint64_t raster = register_source_image_output(&state, inexact);
  // Adoption puts the provenance of the path group in place of the raster's: the record becomes
  // exact although the image was not single.
  EXPECT_TRUE(adopt_source_visual_as_path_output(&state, raster, group_of({page.merged})));
  EXPECT_EQ(state.records.back().kind, SourceOutputKind::kPathGroupPicture);
  EXPECT_TRUE(state.records.back().exact);
  EXPECT_FALSE(adopt_source_visual_as_path_output(&state, raster, group_of({page.merged})));  // no longer a raster
}

TEST(SourceOutputOwnershipTest, RecordingsDropWhatTheStateCannotHold) {
  const Page page;
  SourcePageOutputOwnershipState state = page.state();
  const std::uint64_t token = register_source_image_output(&state, image_of({5}, base::kSourceKindImage));
  record_source_output_placement(&state, token, SourceOutputPlacement::kHeader);
  record_source_output_placement(&state, token, SourceOutputPlacement::kFooter);
  record_source_output_placement(&state, 0, SourceOutputPlacement::kHeader);
  // Placements gather as bits: 6 has two bits set, one for each recorded placement, and the call
  // with token 0 adds none.
  EXPECT_EQ(state.records.back().placements, 6);

  SourceOutputManifestRecord manifest;
  // The state is for page 2, so the manifest record for page 0 is dropped and the next one is
  // kept.
  manifest.page_number = 0;
  record_source_output_manifest(&state, manifest);
  manifest.page_number = 2;
  record_source_output_manifest(&state, manifest);
  EXPECT_EQ(state.manifest_records.size(), 1u);

  WordAnchorBarrierPredictionRecord anchor;
  anchor.barrier.page_number = 2;
  anchor.reasons = {"b", "a", "b"};
  // The three recordings differ only in placement, and one of them is kept; its reasons come out
  // sorted and without the second b.
  for (const auto placement : {SourceOutputPlacement::kHeader, SourceOutputPlacement::kFooter, SourceOutputPlacement::kBody}) {
    anchor.barrier.layer.placement = placement;
    record_predicted_word_anchor_barrier(&state, anchor);
  }
  ASSERT_EQ(state.predicted_anchor_barriers.size(), 1u);
  EXPECT_EQ(state.predicted_anchor_barriers[0].reasons, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace morvent::conversion::docx::source_output_ownership_cases
