/*
 * Checks how a path's link to its source objects survives merging, numbering and invalidation. A
 * path names one source directly by id, fragment index and fragment count, or several through an
 * entry in a ledger once it is composite. The entry id has meaning only in the ledger that issued
 * it, so combining, finalising and reading back share one ledger. Where no ledger can hold the
 * merge, the ids go into a set of lost sources, the kind of set that invalidation later takes.
 */
#include "pdf/paths/path_provenance.h"

#include <gtest/gtest.h>

#include "pdf/paths/pdf_path_utils.h"

namespace morvent::base::path_provenance_cases {
namespace {

using nimbel::common::PathComponents;
using nimbel::common::PathObject;
using Ids = std::vector<std::uint32_t>;

// Sets provenance only and adds no commands. The index counts from 0, so piece(9, 1, 2) is the
// second of two fragments of source 9; a count of 0 serves for a path without valid numbering.
PathObject piece(std::uint32_t source, std::uint32_t index, std::uint32_t count) {
  PathObject path;
  path.source_object_id = source;
  path.source_fragment_index = index;
  path.source_fragment_count = count;
  return path;
}

// The source is 1 in each case, so two such paths combine within one source and need neither a
// ledger nor a lost set.
PathObject painted(std::uint32_t first, std::uint32_t last) {
  PathObject path = piece(1, 0, 1);
  path.source_paint_order_first = first;
  path.source_paint_order_last = last;
  path.has_source_paint_order = true;
  return path;
}

TEST(PathProvenanceTest, CombiningTwoPaths) {
  {
    SCOPED_TRACE("two pieces of one source keep that source");
    PathSourceLineageLedger ledger;
    // The target starts as fragment 1 and must take the lower index, 0, while the count stays 2.
    // One source needs no ledger entry.
    PathObject target = piece(9, 1, 2);
    EXPECT_TRUE(PDFPathUtils::combine_source_provenance(target, piece(9, 0, 2), &ledger, nullptr));
    EXPECT_EQ(target.source_object_id, 9u);
    EXPECT_EQ(target.source_fragment_index, 0u);
    EXPECT_EQ(target.source_fragment_count, 2u);
    EXPECT_EQ(ledger.entry_count(), 0u);
  }
  {
    SCOPED_TRACE("two sources with a ledger become a merged path");
    PathSourceLineageLedger ledger;
    PathObject target = piece(9, 0, 1);
    EXPECT_TRUE(PDFPathUtils::combine_source_provenance(target, piece(4, 0, 1), &ledger, nullptr));
    EXPECT_EQ(target.source_object_id, 0u);
    // Entry ids start at 1, which leaves 0 free to mean no entry. The ids read back in ascending
    // order, 4 before 9, although 9 was the target's.
    EXPECT_EQ(target.source_lineage_entry_id, 1u);
    EXPECT_TRUE(target.has_composite_provenance);
    EXPECT_EQ(PDFPathUtils::source_object_ids(target, ledger), (Ids{4, 9}));
  }
  {
    SCOPED_TRACE("two sources without a ledger are lost");
    LostSourceIds lost;
    PathObject target = piece(9, 0, 1);
    EXPECT_FALSE(PDFPathUtils::combine_source_provenance(target, piece(4, 0, 1), nullptr, &lost));
    // Both ids are reported, the target's own as well as the absorbed one. A count of 0 with the
    // composite flag and no entry is the lost state.
    EXPECT_EQ(lost, (LostSourceIds{9, 4}));
    EXPECT_EQ(target.source_lineage_entry_id, 0u);
    EXPECT_EQ(target.source_fragment_count, 0u);
    EXPECT_TRUE(target.has_composite_provenance);
  }
  {
    SCOPED_TRACE("a lost path stays lost: its old id no longer names a source");
    PathSourceLineageLedger ledger;
    LostSourceIds lost;
    PathObject target = piece(9, 0, 0);
    target.has_composite_provenance = true;
    EXPECT_FALSE(PDFPathUtils::combine_source_provenance(target, piece(4, 0, 1), &ledger, &lost));
    EXPECT_EQ(ledger.entry_count(), 0u);
    // Only 4 is newly lost. Reporting 9 as well would invalidate paths of a source this target no
    // longer stands for.
    EXPECT_EQ(lost, LostSourceIds{4});
  }
}

TEST(PathProvenanceTest, PaintOrderRanges) {
  struct Case {
    const char* name;
    PathObject target;
    PathObject other;
    bool valid;
    std::uint32_t first, last;
  };
  // The bounds 5 and 6 stay in place while the flag is cleared, so the case shows that the flag
  // decides, not the numbers.
  PathObject unset = painted(5, 6);
  unset.has_source_paint_order = false;
  // Two valid ranges join into the smallest range covering both. All bits set is the marker for no
  // range, so a real bound with that value makes the result invalid, just as a missing range does.
  const Case cases[] = {
      {"3..4 with 1..2", painted(3, 4), painted(1, 2), true, 1, 4},
      {"other without a range", painted(3, 4), unset, false, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {"bound all bits set", painted(3, 0xFFFFFFFFu), painted(1, 2), false, 0xFFFFFFFFu,
       0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathObject target = c.target;
    PDFPathUtils::combine_source_provenance(target, c.other, nullptr, nullptr);
    EXPECT_EQ(target.has_source_paint_order, c.valid);
    EXPECT_EQ(target.source_paint_order_first, c.first);
    EXPECT_EQ(target.source_paint_order_last, c.last);
  }
}

TEST(PathProvenanceTest, FinalisedFragmentsSpanBothLists) {
  PathSourceLineageLedger ledger;
  PathComponents components;
  // Both pieces claim to be fragment 0 of 1 of source 3, and the merged path below also draws on
  // 3. Numbering must replace these claims with one count of 3 across both lists.
  components.non_line_paths = {piece(3, 0, 1), piece(3, 0, 1)};
  PathObject merged = piece(3, 0, 1);
  ASSERT_TRUE(PDFPathUtils::combine_source_provenance(merged, piece(8, 0, 1), &ledger, nullptr));
  components.line_segments = {merged};

  PDFPathUtils::finalize_semantic_fragment_ids(components, ledger);
  for (std::uint32_t k = 0; k < 2; ++k) {
    const PathObject& plain = components.non_line_paths[k];
    EXPECT_EQ(plain.source_object_id, 3u);
    EXPECT_EQ(plain.source_fragment_index, k);
    EXPECT_EQ(plain.source_fragment_count, 3u);
    EXPECT_FALSE(plain.has_composite_provenance);
  }
  const PathObject& finalised = components.line_segments[0];
  EXPECT_EQ(finalised.source_object_id, 0u);
  EXPECT_TRUE(finalised.has_composite_provenance);
  // Each reference reads id, index, count. The non-line paths are numbered first and take 0 and 1
  // of source 3, so the merged line gets 2 of 3; it is the only fragment of source 8.
  EXPECT_EQ(PDFPathUtils::source_fragments(finalised, ledger),
            (std::vector<PathSourceFragmentReference>{{3, 2, 3}, {8, 0, 1}}));

  const PathSourceFragmentSummaries summaries =
      PDFPathUtils::summarize_source_fragments(components, ledger);
  ASSERT_EQ(summaries.size(), 2u);
  EXPECT_TRUE(summaries.at(3).complete);
  EXPECT_EQ(summaries.at(3).fragment_indices, (Ids{0, 1, 2}));
  EXPECT_TRUE(summaries.at(8).complete);
}

TEST(PathProvenanceTest, SummariesFlagInconsistentSources) {
  PathObject sourceless = piece(0, 0, 1);
  const PathSourceFragmentSummaries summaries =
      PDFPathUtils::summarize_source_fragments({piece(5, 0, 2), piece(5, 0, 2), sourceless,
                                                piece(6, 0, 2), piece(6, 1, 2)});
  // Source 5 has two references and a count of 2, but both claim index 0 and index 1 is absent, so
  // matching totals alone don't make it complete. Source 6 covers 0 and 1. The sourceless piece is
  // kept under key 0 and is not complete.
  EXPECT_TRUE(summaries.at(5).inconsistent);
  EXPECT_FALSE(summaries.at(5).complete);
  EXPECT_EQ(summaries.at(5).reference_count, 2u);
  EXPECT_FALSE(summaries.at(0).complete);
  EXPECT_TRUE(summaries.at(6).complete);
  EXPECT_EQ(summaries.at(6).fragment_count, 2u);
}

TEST(PathProvenanceTest, NumberingAndInvalidation) {
  std::vector<PathObject> paths = {piece(2, 0, 0), piece(3, 0, 0), piece(2, 0, 0), piece(0, 0, 0)};
  PDFPathUtils::assign_semantic_fragment_ids(paths);
  // Pairs of index and count. Numbers run per source in list order, so the two pieces of source 2
  // get 0 and 1 around source 3; id 0 stays unnumbered.
  const std::uint32_t expected[][2] = {{0, 2}, {0, 1}, {1, 2}, {0, 0}};
  for (std::size_t k = 0; k < paths.size(); ++k) {
    EXPECT_EQ(paths[k].source_fragment_index, expected[k][0]) << k;
    EXPECT_EQ(paths[k].source_fragment_count, expected[k][1]) << k;
  }

  PathComponents components;
  components.non_line_paths = {piece(2, 0, 1), piece(3, 0, 1)};
  // Both paths name their source directly, so no ledger is needed to find the one that came from
  // source 2.
  PDFPathUtils::invalidate_source_provenance(components, {2}, nullptr);
  EXPECT_TRUE(components.non_line_paths[0].has_composite_provenance);
  EXPECT_EQ(components.non_line_paths[0].source_fragment_count, 0u);
  EXPECT_FALSE(components.non_line_paths[1].has_composite_provenance);
}

}  // namespace
}  // namespace morvent::base::path_provenance_cases
