/*
 * Exercises a ledger that records which source objects a path came from as paths are merged, split
 * into fragments or dropped. Merges append entries that point at sources or at earlier entries,
 * and resolving an entry walks back to the set of source ids. Finalising checks a list of
 * fragments against that set and appends one more entry. Ids start at 1, so 0 can stand for a
 * refusal or for no reference.
 */
#include "pdf/paths/path_source_lineage_ledger.h"

#include <gtest/gtest.h>

namespace morvent::base::path_source_lineage_ledger_cases {
namespace {

using Ids = std::vector<std::uint32_t>;

TEST(PathSourceLineageLedgerTest, AppendMergeChecksBothParents) {
  PathSourceLineageLedger ledger;
  // Arguments come in pairs of source id and entry id, one pair per parent, with 0 in the unused
  // half. Here both parents are sources, 5 and 7.
  EXPECT_EQ(ledger.append_merge(5, 0, 7, 0), 1u);
  struct Case {
    const char* name;
    std::uint32_t ls, le, rs, re;
  };
  const Case refused[] = {
      {"left names nothing", 0, 0, 7, 0},
      {"left names a source and an entry", 5, 3, 7, 0},
      {"left entry not yet appended", 0, 2, 7, 0},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(ledger.append_merge(c.ls, c.le, c.rs, c.re), 0u) << c.name;
  }
  // Refused merges leave no entry behind, so later ids have no gaps.
  EXPECT_EQ(ledger.entry_count(), 1u);
}

TEST(PathSourceLineageLedgerTest, ResolvesAndFinalises) {
  PathSourceLineageLedger ledger;
  ASSERT_EQ(ledger.append_merge(5, 0, 7, 0), 1u);
  // Entry 1 already holds 5 and 7, so adding source 5 again must still resolve to {5, 7}.
  ASSERT_EQ(ledger.append_merge(0, 1, 5, 0), 2u);
  EXPECT_EQ(ledger.resolve_source_ids(2), (Ids{5, 7}));
  EXPECT_EQ(ledger.resolve_source_ids(3), Ids{});
  EXPECT_EQ(ledger.resolve_source_ids(0), Ids{});

  struct Case {
    const char* name;
    std::vector<PathSourceFragmentReference> fragments;
  };
  // The fragments must name sources 5 and 7 once each, with a count above 0. Each row breaks one
  // part of that.
  const Case refused[] = {
      {"a third reference", {{7, 1, 2}, {5, 0, 3}, {9, 0, 1}}},
      {"a count of 0", {{7, 1, 2}, {5, 0, 0}}},
      {"one source twice", {{5, 0, 1}, {5, 0, 1}}},
      {"another source", {{7, 1, 2}, {6, 0, 3}}},
  };
  for (const Case& c : refused) EXPECT_EQ(ledger.finalize_fragments(2, c.fragments), 0u) << c.name;

  // Finalising appends entry 3 and does not reuse id 2. That the id is 3 also shows the refused
  // attempts stored nothing. The input order 7, 5 comes back sorted by source id.
  EXPECT_EQ(ledger.finalize_fragments(2, {{7, 1, 2}, {5, 0, 3}}), 3u);
  const PathSourceLineageEntry* finalised = ledger.find(3);
  ASSERT_NE(finalised, nullptr);
  EXPECT_EQ(finalised->fragments,
            (std::vector<PathSourceFragmentReference>{{5, 0, 3}, {7, 1, 2}}));
  EXPECT_EQ(finalised->resolved_source_ids, (Ids{5, 7}));
  EXPECT_EQ(ledger.resolve_source_ids(3), (Ids{5, 7}));
  EXPECT_EQ(ledger.finalized_entry_count(), 1u);
  EXPECT_EQ(ledger.contribution_count(), 2u);
  EXPECT_EQ(ledger.find(0), nullptr);
  EXPECT_EQ(ledger.find(4), nullptr);
  EXPECT_GT(ledger.estimated_storage_bytes(), sizeof(PathSourceLineageLedger));
}

TEST(PathSourceLineageLedgerTest, SharedAncestorsResolveOnce) {
  // Every entry merges the previous one with itself: 2^n routes to the first entry, which a
  // plain walk would follow one by one.
  PathSourceLineageLedger ledger;
  ASSERT_EQ(ledger.append_merge(5, 0, 7, 0), 1u);
  // Entry 200 reaches entry 1 by 2^199 routes, so resolving ends in practice only if visited
  // entries are remembered.
  for (std::uint32_t id = 1; id < 200; ++id) ASSERT_EQ(ledger.append_merge(0, id, 0, id), id + 1);
  EXPECT_EQ(ledger.resolve_source_ids(200), (Ids{5, 7}));
}

TEST(PathSourceLineageLedgerTest, DropEventsAndReasonTexts) {
  PathSourceLineageLedger ledger;
  // Id 0 is skipped, but a repeated id is kept: four ids give two events, both for 12.
  ledger.record_dropped_sources({0, 12, 0, 12}, PathSourceDropReason::kSemanticFilterDrop);
  ASSERT_EQ(ledger.drop_events().size(), 2u);
  for (const PathSourceDropEvent& event : ledger.drop_events()) {
    EXPECT_EQ(event.source_object_id, 12u);
    EXPECT_EQ(event.reason, PathSourceDropReason::kSemanticFilterDrop);
  }

  EXPECT_STREQ(path_consumption_reason_to_string(PathConsumptionReason::kTableBorder),
               "table-border");
  EXPECT_STREQ(path_consumption_reason_to_string(PathConsumptionReason::kTextDecoration),
               "text-decoration");
  EXPECT_STREQ(path_consumption_reason_to_string(PathConsumptionReason::kListBulletMarker),
               "unknown");
  EXPECT_STREQ(path_source_drop_reason_to_string(PathSourceDropReason::kEmptyGeometry),
               "empty-geometry");
  EXPECT_STREQ(path_source_drop_reason_to_string(PathSourceDropReason::kSemanticFilterDrop),
               "semantic-filter-drop");
  EXPECT_STREQ(path_source_drop_reason_to_string(static_cast<PathSourceDropReason>(8)), "unknown");
}

}  // namespace
}  // namespace morvent::base::path_source_lineage_ledger_cases
