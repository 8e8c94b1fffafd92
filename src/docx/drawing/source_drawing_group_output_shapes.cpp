/*
 * Links painted source paths to the emitted DrawingML geometry that draws them. Partitions of the
 * page's ownership records become claims, each naming an output token, a shape and a half-open
 * geometry range, and a claim set counts as complete only when its fragments equal those of the
 * paint record. Doubts are collected as blocker strings beside the claims, so a caller has to read
 * both. The cache runs this once per paint record. The remaining functions index the emitted
 * shapes and test whether claims or partitions cover whole shapes without gaps or repeats.
 */
#include "docx/drawing/source_drawing_group_output_shapes.h"

#include <algorithm>
#include <set>

#include "docx/drawing/source_drawing_group_common.h"
#include "docx/evidence/source_path_paint_snapshot.h"

namespace morvent::conversion::docx {

namespace {

using razizov::model::DrawingPathGroupProperties;
using razizov::model::DrawingPathShapeProperties;
using Fragments = std::vector<PathSourceFragmentReference>;
using FragmentSet = std::set<PathSourceFragmentReference, decltype(&fragment_less)>;

constexpr char kDuplicateGeometryClaim[] = "duplicate-geometry-claim";
constexpr char kFragmentClaimedTwice[] = "fragment-claimed-by-multiple-geometries";
constexpr char kEmissionUnproven[] = "output-path-emission-unproven";
constexpr char kClaimIncomplete[] = "dml-geometry-claim-incomplete";
constexpr char kRecordIndexInvalid[] = "path-record-index-invalid";

// A function-local static, because claims_for returns a reference and needs a list that outlives
// the call when the index is out of range.
const std::vector<SourceDrawingGeometryClaim>& no_claims() {
  static const std::vector<SourceDrawingGeometryClaim> empty;
  return empty;
}

const std::vector<std::string>& invalid_index_blockers() {
  static const std::vector<std::string> blockers{kRecordIndexInvalid};
  return blockers;
}

// Both flags are required: claims_cover_complete_output_shapes takes its expected ranges only from
// records that pass here, so a claim on another record finds no counterpart and fails the
// comparison.
bool is_exact_path_group(const SourceOutputOwnershipRecord& record) {
  return record.kind == SourceOutputKind::kDrawingPathGroup && record.exact && record.partition_exact;
}

// Claims from the partitions of one exactly partitioned record.
void claim_partitions(const SourceOutputOwnershipRecord& record, const Fragments& target,
                      std::set<GeometryClaimKey>& formed, FragmentSet& claimed,
                      std::vector<SourceDrawingGeometryClaim>& claims, std::vector<std::string>& blockers) {
  for (const SourceOutputOwnershipRecord::PathShapePartition& partition : record.shape_partitions) {
    Fragments fragments = partition.fragments;
    normalize_fragments(fragments);
    // One shared fragment is enough to claim the partition. Fragments outside the target are
    // caught later, when the caller compares the whole claimed set with the target.
    if (!partition.resolved || !detail::fragment_sets_intersect(target, fragments)) continue;
    const SourceDrawingGeometryClaim claim{record.token, partition.shape_index, partition.geometry_begin,
                                           partition.geometry_end};
    // `formed` spans all owners of one call, so the same token, shape and range met again is
    // reported and not returned a second time.
    if (!formed.insert(geometry_claim_key(claim)).second) {
      blockers.emplace_back(kDuplicateGeometryClaim);
      continue;
    }
    for (const PathSourceFragmentReference& fragment : fragments) {
      // Two different geometries draw the same fragment. The claim is still returned; only the
      // blocker tells the caller that the match is ambiguous.
      if (!claimed.insert(fragment).second) blockers.emplace_back(kFragmentClaimedTwice);
    }
    claims.push_back(claim);
  }
}

}  // namespace

// Sums the commands of all paths: a shape whose paths hold 3 and 5 commands counts 8, and a shape
// without paths counts 0.
std::uint64_t dml_shape_segment_count(const DrawingPathShapeProperties& shape) {
  std::uint64_t count = 0;
  for (const auto& geometry : shape.paths) count += geometry.commands.size();
  return count;
}

DmlOutputShapeIndex build_dml_output_shape_index(const SourceDrawingCompileInput& input, bool& complete) {
  DmlOutputShapeIndex index;
  complete = false;
  // `complete` is already false here, so an absent list cannot be mistaken for a page with no
  // shapes, which yields an empty index with `complete` true.
  if (input.emitted_groups == nullptr || input.emitted_group_tokens == nullptr) return index;
  const auto& groups = *input.emitted_groups;
  const auto& tokens = *input.emitted_group_tokens;
  complete = groups.size() == tokens.size();
  if (!complete) return index;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // Only this group is left out. Later groups are still indexed, so the result can be partly
    // filled while `complete` is false.
    if (tokens[i] == 0) {
      complete = false;
      continue;
    }
    for (std::size_t j = 0; j < groups[i].shapes.size(); ++j) {
      const DrawingPathShapeProperties& shape = groups[i].shapes[j];
      const DmlOutputShapeRecord record{&groups[i], &shape, shape.paths.size(), dml_shape_segment_count(shape)};
      // The first record of a repeated key stays: with two groups under token 7, shape 0 of the
      // second is not stored.
      if (!index.emplace(OutputShapeKey{tokens[i], j}, record).second) complete = false;
      if (shape.paths.empty()) complete = false;
    }
  }
  return index;
}

std::vector<SourceDrawingGeometryClaim> claims_for_path_record(const SourcePathPaintRecord& record,
                                                               const SourcePageOutputOwnershipState& state,
                                                               std::vector<std::string>& blockers) {
  Fragments target = record.source_fragments;
  normalize_fragments(target);
  std::vector<SourceDrawingGeometryClaim> claims;
  std::set<GeometryClaimKey> formed;
  // Ordered by fragment_less so that it can be compared element by element with the normalized
  // target below.
  FragmentSet claimed(&fragment_less);
  for (const SourceOutputOwnershipRecord& owner : state.records) {
    if (owner.kind != SourceOutputKind::kDrawingPathGroup) continue;
    if (detail::exact_emitted_path_fragments(owner) != nullptr) {
      claim_partitions(owner, target, formed, claimed, claims, blockers);
      continue;
    }
    Fragments owned = owner.fragments;
    normalize_fragments(owned);
    // The group owns some of the target, but which geometry draws it is not established, so it
    // yields a blocker instead of a claim.
    if (detail::fragment_sets_intersect(target, owned)) blockers.emplace_back(kEmissionUnproven);
  }
  // The four-iterator form also compares lengths. With target {A, B}, a partition drawing {A, B,
  // C} fails just as one drawing only {A} does.
  if (target.empty() || !std::equal(claimed.begin(), claimed.end(), target.begin(), target.end())) blockers.emplace_back(kClaimIncomplete);
  normalize_blockers(blockers);
  return claims;
}

// Keeps references to both arguments, so they must outlive the cache and stay unchanged. The
// vectors are sized once and never resized, which keeps returned references valid for the cache's
// lifetime.
SourceDrawingPathClaimCache::SourceDrawingPathClaimCache(const SourcePathPaintSnapshot& snapshot,
                                                         const SourcePageOutputOwnershipState& state)
    : paint_snapshot_(snapshot),
      ownership_state_(state),
      record_claims_(snapshot.records.size()),
      record_blockers_(snapshot.records.size()),
      record_computed_(snapshot.records.size(), false) {}

// Requires an index in range, which both accessors check first. One run fills claims and blockers
// together, so the accessors may be called in either order.
void SourceDrawingPathClaimCache::compute(std::uint64_t record_index) {
  if (record_computed_[record_index]) return;
  record_claims_[record_index] = claims_for_path_record(paint_snapshot_.records[record_index], ownership_state_,
                                                        record_blockers_[record_index]);
  record_computed_[record_index] = true;
}

// An empty result does not tell a bad index from a record without claims; blockers_for makes that
// difference visible.
const std::vector<SourceDrawingGeometryClaim>& SourceDrawingPathClaimCache::claims_for(std::uint64_t record_index) {
  if (record_index >= record_claims_.size()) return no_claims();
  compute(record_index);
  return record_claims_[record_index];
}

const std::vector<std::string>& SourceDrawingPathClaimCache::blockers_for(std::uint64_t record_index) {
  if (record_index >= record_blockers_.size()) return invalid_index_blockers();
  compute(record_index);
  return record_blockers_[record_index];
}

GeometryClaimKey geometry_claim_key(const SourceDrawingGeometryClaim& claim) {
  return {claim.output_token, claim.shape_index, claim.geometry_begin, claim.geometry_end};
}

OutputShapeKey output_shape_key(const SourceDrawingGeometryClaim& claim) {
  return {claim.output_token, claim.shape_index};
}

// Invalid claims are skipped silently. The ascending order without duplicates is what the binary
// search in claims_cover_complete_output_shapes depends on.
std::vector<OutputShapeKey> output_shape_keys(const std::vector<SourceDrawingGeometryClaim>& claims) {
  std::set<OutputShapeKey> keys;
  for (const SourceDrawingGeometryClaim& claim : claims) {
    if (claim.valid()) keys.insert(output_shape_key(claim));
  }
  return {keys.begin(), keys.end()};
}

bool claims_cover_complete_output_shapes(const std::vector<SourceDrawingGeometryClaim>& claims,
                                         const SourcePageOutputOwnershipState& state) {
  const std::vector<OutputShapeKey> keys = output_shape_keys(claims);
  if (keys.empty()) return false;
  std::vector<GeometryClaimKey> claimed;
  for (const SourceDrawingGeometryClaim& claim : claims) {
    // output_shape_keys merely drops an invalid claim, so the mixed case has to be refused here.
    if (!claim.valid()) return false;
    claimed.push_back(geometry_claim_key(claim));
  }
  std::vector<GeometryClaimKey> expected;
  for (const SourceOutputOwnershipRecord& record : state.records) {
    if (!is_exact_path_group(record)) continue;
    for (const auto& partition : record.shape_partitions) {
      // Shapes that no claim touches do not matter; for a touched shape all its partitions are
      // expected, including those that belong to other paths.
      if (!std::binary_search(keys.begin(), keys.end(), OutputShapeKey{record.token, partition.shape_index})) continue;
      if (!partition.resolved || partition.geometry_begin >= partition.geometry_end) return false;
      expected.emplace_back(record.token, partition.shape_index, partition.geometry_begin, partition.geometry_end);
    }
  }
  std::sort(claimed.begin(), claimed.end());
  std::sort(expected.begin(), expected.end());
  // Duplicates were kept on both sides. If shape (7, 0) is recorded as [0, 2) and [2, 3), a claim
  // on [0, 2) alone gives one key against two and fails.
  return claimed == expected;
}

bool ownership_covers_drawing_group(const SourceOutputOwnershipRecord& record, const DrawingPathGroupProperties& group) {
  if (!record.exact || record.kind != SourceOutputKind::kDrawingPathGroup) return false;
  std::vector<std::vector<bool>> covered;
  covered.reserve(group.shapes.size());
  for (const DrawingPathShapeProperties& shape : group.shapes) covered.emplace_back(shape.paths.size(), false);
  for (const auto& partition : record.shape_partitions) {
    // These checks come before the marking loop because its row accesses are unchecked; the end is
    // exclusive and may equal the number of paths.
    if (!partition.resolved || partition.shape_index >= covered.size() ||
        partition.geometry_begin >= partition.geometry_end ||
        partition.geometry_end > covered[partition.shape_index].size()) {
      return false;
    }
    auto& row = covered[partition.shape_index];
    for (std::uint64_t g = partition.geometry_begin; g < partition.geometry_end; ++g) {
      // For a shape with three paths, [0, 2) and [2, 3) pass, while [0, 2) and [1, 3) both mark
      // geometry 1 and fail.
      if (row[g]) return false;
      row[g] = true;
    }
  }
  return std::all_of(covered.begin(), covered.end(), [](const std::vector<bool>& row) {
    // A shape without paths fails through the empty test, since all_of alone is true for an empty
    // row.
    return !row.empty() && std::all_of(row.begin(), row.end(), [](bool flag) { return flag; });
  });
}

// Compares without tolerance and ignores geometry. Values such as the fill colour count even when
// neither shape is filled.
bool same_dml_shape_style(const DrawingPathShapeProperties& a, const DrawingPathShapeProperties& b) {
  return a.filled == b.filled && a.fillColor == b.fillColor && a.fillAlpha == b.fillAlpha && a.stroked == b.stroked &&
         a.lineColor == b.lineColor && a.lineAlpha == b.lineAlpha && a.lineWidthPt == b.lineWidthPt &&
         a.dash == b.dash && a.dashPhase == b.dashPhase && a.hasDashPhase == b.hasDashPhase &&
         a.lineCap == b.lineCap && a.lineJoin == b.lineJoin && a.miterLimit == b.miterLimit;
}

}  // namespace morvent::conversion::docx
