/*
 * Checks how path objects of a PDF source are traced through analysis: an event for each indexed
 * object tells whether its fragments are still there afterwards or are explained by a consumption
 * or a drop. The helpers build small inputs, namely the index, the path lists before and after,
 * and the consumption events. These go to build_source_path_provenance_events together with a
 * ledger, in which drops and merges are recorded before the call. event_of then picks one object's
 * result out of the returned list.
 */
#include "docx/evidence/source_path_provenance_summary.h"

#include <gtest/gtest.h>

#include <memory>

#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {
namespace {

using base::PathConsumptionReason;
using base::PathSourceConsumptionEvent;
using base::PathSourceDropReason;
using nimbel::common::PathComponents;
using nimbel::common::PathObject;

// Path objects 1 to 9 in the index.
std::unique_ptr<base::PdfSourcePageObjects> path_index() {
  auto index = std::make_unique<base::PdfSourcePageObjects>();
  index->valid = true;
  // Nine ids are more than the inputs mention, which shows that being indexed is enough to get an
  // event.
  for (std::uint32_t id = 1; id <= 9; ++id) {
    base::PdfSourceObjectRecord record;
    record.source_id = id;
    record.type = base::PdfSourceObjectType::kPath;
    index->records.push_back(record);
  }
  return index;
}

// The defaults describe a path that is the whole of its source, piece 0 of 1. A source split in
// two is given as (3, 0, 2) and (3, 1, 2).
PathObject fragment(std::uint32_t source, std::uint32_t index = 0, std::uint32_t count = 1) {
  PathObject path;
  path.source_object_id = source;
  path.source_fragment_index = index;
  path.source_fragment_count = count;
  return path;
}

PathComponents components(std::vector<PathObject> paths) {
  PathComponents c;
  c.non_line_paths = std::move(paths);
  return c;
}

// Takes the same triple as fragment(), so consumed(3, 0, 2) refers to the first half of source 3.
PathSourceConsumptionEvent consumed(std::uint32_t source, std::uint32_t index = 0, std::uint32_t count = 1) {
  return {source, index, count, 0, PathConsumptionReason::kTableBorder};
}

// The result refers into the list passed in, so that list has to outlive it.
const SourcePathProvenanceEvent& event_of(const std::vector<SourcePathProvenanceEvent>& events, std::uint32_t id) {
  const auto found = std::find_if(events.begin(), events.end(), [id](const auto& e) { return e.source_object_id == id; });
  EXPECT_NE(found, events.end()) << id;
  return *found;
}

TEST(SourcePathProvenanceSummaryTest, FragmentsAreAccountedForAcrossAnalysis) {
  const auto index = path_index();
  base::PathSourceLineageLedger ledger;
  // Sources 5 and 6 are in neither path list and are recorded the same way, yet only 5 is expected
  // to be accounted for: the drop reason decides.
  ledger.record_dropped_sources({5}, PathSourceDropReason::kEmptyGeometry);
  ledger.record_dropped_sources({6}, PathSourceDropReason::kDottedRunHead);
  const PathComponents before = components({fragment(1), fragment(2), fragment(3, 0, 2), fragment(3, 1, 2), fragment(4)});
  const PathComponents after = components({fragment(1), fragment(3, 1, 2), fragment(4)});
  const std::vector<PathSourceConsumptionEvent> events_in = {consumed(2), consumed(3, 0, 2), consumed(4), consumed(4)};
  const auto events = build_source_path_provenance_events(before, after, events_in, *index, &ledger);
  ASSERT_EQ(events.size(), 9u);  // every indexed path object
  EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                             [](const auto& a, const auto& b) { return a.source_object_id < b.source_object_id; }));
  struct Case {
    std::uint32_t id;
    bool accounted, unaccounted, preserved, dropped_invisible;
  };
  const Case cases[] = {
      {1, true, false, true, false},   // untouched
      {2, true, false, false, false},  // consumed by a table: 1 = 0 + 1
      {3, true, false, false, false},  // one half consumed, one kept
      {4, false, true, false, false},  // consumed twice at the same index
      {5, true, false, false, true},   // dropped as empty geometry
      {6, false, true, false, false},  // dropped as a dotted-run head
      {7, false, true, false, false},  // indexed but mentioned nowhere
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const SourcePathProvenanceEvent& e = event_of(events, c.id);
    EXPECT_EQ(e.fragments_accounted, c.accounted);
    EXPECT_EQ(e.provenance_complete, c.accounted);
    EXPECT_EQ(e.unaccounted, c.unaccounted);
    // A surviving fragment is not enough to be preserved: source 3 keeps one half and source 4 is
    // still in the after list, yet both expect false.
    EXPECT_EQ(e.preserved, c.preserved);
    EXPECT_EQ(e.dropped_invisible, c.dropped_invisible);
  }
  EXPECT_EQ(event_of(events, 2).consumption_reasons,
            (std::vector<std::pair<PathConsumptionReason, std::uint64_t>>{{PathConsumptionReason::kTableBorder, 1}}));
  EXPECT_EQ(event_of(events, 1).fragments_before, 1u);
  EXPECT_EQ(event_of(events, 1).fragments_after, 1u);
  EXPECT_EQ(event_of(events, 7).fragments_before + event_of(events, 7).fragments_after, 0u);
}

TEST(SourcePathProvenanceSummaryTest, CompositePathsCountForEachOfTheirSources) {
  const auto index = path_index();
  base::PathSourceLineageLedger ledger;
  const std::uint32_t merge = ledger.append_merge(7, 0, 9, 0);
  // The merged path is given no source id; its tie to 7 and 9 runs through the lineage entry
  // finalized in the ledger.
  PathObject merged;
  merged.source_lineage_entry_id = ledger.finalize_fragments(merge, {{7, 0, 1}, {9, 0, 1}});
  const PathComponents after = components({merged, fragment(8)});
  // The same list serves as before and after, so a count of 1 below also shows that the two sides
  // are not added up to 2.
  const auto events = build_source_path_provenance_events(after, after, {}, *index, &ledger);
  for (const std::uint32_t id : {7u, 9u}) {
    EXPECT_EQ(event_of(events, id).composite_path_count, 1u);
    EXPECT_EQ(event_of(events, id).composite_lineage_ids, (std::vector<std::uint32_t>{merged.source_lineage_entry_id}));
  }
  EXPECT_EQ(event_of(events, 8).composite_path_count, 0u);
  // The ledger is optional: with null, a plain path still gets its event, without composites or
  // drop reasons.
  const auto without_ledger = build_source_path_provenance_events(after, after, {}, *index, nullptr);
  EXPECT_EQ(event_of(without_ledger, 8).composite_path_count, 0u);
  EXPECT_TRUE(event_of(without_ledger, 8).drop_reasons.empty());
}

}  // namespace
}  // namespace morvent::conversion::docx
