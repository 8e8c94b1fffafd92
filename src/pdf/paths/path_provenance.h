#pragma once

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include "model/path_records.h"
#include "pdf/paths/path_source_lineage_ledger.h"

namespace morvent::base {

// What the page's paths hold of one source object.
struct PathSourceFragmentSummary {
  std::uint32_t source_object_id = 0;
  std::vector<std::uint32_t> fragment_indices;  // ascending, distinct
  std::uint32_t fragment_count = 0;             // 0 unless every reference agrees on one count
  std::uint64_t reference_count = 0;
  bool inconsistent = false;
  bool complete = false;
};

using PathSourceFragmentSummaries = std::map<std::uint32_t, PathSourceFragmentSummary>;
using LostSourceIds = std::unordered_set<std::uint32_t>;

// Source provenance of paths that are merged, split or lost (static members of `PDFPathUtils`).
class PathProvenance {
 public:
  // Merges the provenance of `other` into `target`; false when it could not be kept, in which
  // case `target` is lost and the sources of both enter `lost` when given.
  static bool combine_source_provenance(nimbel::common::PathObject& target,
                                        const nimbel::common::PathObject& other,
                                        PathSourceLineageLedger* ledger, LostSourceIds* lost);

  // Numbers the paths of each source object 0..n-1 of n, in list order.
  static void assign_semantic_fragment_ids(std::vector<nimbel::common::PathObject>& paths);
  static void assign_semantic_fragment_ids(nimbel::common::PathComponents& components);
  // Numbers every source's fragments across both lists; merged paths get finalised entries.
  static void finalize_semantic_fragment_ids(nimbel::common::PathComponents& components,
                                             PathSourceLineageLedger& ledger);
  // Marks lost every path that names a source of `lost`.
  static void invalidate_source_provenance(nimbel::common::PathComponents& components,
                                           const LostSourceIds& lost,
                                           const PathSourceLineageLedger* ledger);

  static std::vector<PathSourceFragmentReference> source_fragments(
      const nimbel::common::PathObject& path, const PathSourceLineageLedger& ledger);
  static std::vector<std::uint32_t> source_object_ids(const nimbel::common::PathObject& path,
                                                      const PathSourceLineageLedger& ledger);
  // The sources of a path: its ledger entry resolved when a ledger is given, else its own id
  // when it is a single source.
  static std::vector<std::uint32_t> path_source_ids(const nimbel::common::PathObject& path,
                                                    const PathSourceLineageLedger* ledger);

  static PathSourceFragmentSummaries summarize_source_fragments(
      const std::vector<nimbel::common::PathObject>& paths);
  static PathSourceFragmentSummaries summarize_source_fragments(
      const nimbel::common::PathComponents& components);
  static PathSourceFragmentSummaries summarize_source_fragments(
      const nimbel::common::PathComponents& components, const PathSourceLineageLedger& ledger);
};

}  // namespace morvent::base
