#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "docx/drawing/source_drawing_group_plan_types.h"
#include "docx/evidence/source_output_ownership.h"

// Which pieces of the emitted DrawingML output draw each painted source path: the page's
// output shape index, the geometry claims of a paint record and the proofs built on them.
namespace morvent::conversion::docx {

struct SourcePathPaintRecord;

using OutputShapeKey = std::pair<std::uint64_t, std::uint64_t>;  // (output token, shape index)
using GeometryClaimKey = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t>;

struct DmlOutputShapeRecord {
  const razizov::model::DrawingPathGroupProperties* group = nullptr;
  const razizov::model::DrawingPathShapeProperties* shape = nullptr;
  std::uint64_t geometry_count = 0;
  std::uint64_t segment_count = 0;
};

// Valid while the compile input's group list is unchanged.
using DmlOutputShapeIndex = std::map<OutputShapeKey, DmlOutputShapeRecord>;

// `complete` is false for a token 0, a repeated key, a shape without geometry, or group and
// token lists that are absent or of different lengths.
DmlOutputShapeIndex build_dml_output_shape_index(const SourceDrawingCompileInput& input, bool& complete);
std::uint64_t dml_shape_segment_count(const razizov::model::DrawingPathShapeProperties& shape);

// The pieces of emitted DrawingML output that draw the record's path; refusals go to `blockers`.
std::vector<SourceDrawingGeometryClaim> claims_for_path_record(const SourcePathPaintRecord& record,
                                                               const SourcePageOutputOwnershipState& state,
                                                               std::vector<std::string>& blockers);

// Claims of each paint record of one page, computed on first request.
class SourceDrawingPathClaimCache {
 public:
  SourceDrawingPathClaimCache(const SourcePathPaintSnapshot& snapshot, const SourcePageOutputOwnershipState& state);
  SourceDrawingPathClaimCache(const SourceDrawingPathClaimCache&) = delete;
  SourceDrawingPathClaimCache& operator=(const SourceDrawingPathClaimCache&) = delete;

  const std::vector<SourceDrawingGeometryClaim>& claims_for(std::uint64_t record_index);
  const std::vector<std::string>& blockers_for(std::uint64_t record_index);

 private:
  void compute(std::uint64_t record_index);

  const SourcePathPaintSnapshot& paint_snapshot_;
  const SourcePageOutputOwnershipState& ownership_state_;
  std::vector<std::vector<SourceDrawingGeometryClaim>> record_claims_;
  std::vector<std::vector<std::string>> record_blockers_;
  std::vector<bool> record_computed_;
};

GeometryClaimKey geometry_claim_key(const SourceDrawingGeometryClaim& claim);
OutputShapeKey output_shape_key(const SourceDrawingGeometryClaim& claim);
// The keys of the valid claims, ascending.
std::vector<OutputShapeKey> output_shape_keys(const std::vector<SourceDrawingGeometryClaim>& claims);

// The claims are exactly the geometry ranges the state records for every shape they touch.
bool claims_cover_complete_output_shapes(const std::vector<SourceDrawingGeometryClaim>& claims,
                                         const SourcePageOutputOwnershipState& state);
// The record's partitions tile every geometry of every shape of the group exactly once.
bool ownership_covers_drawing_group(const SourceOutputOwnershipRecord& record,
                                    const razizov::model::DrawingPathGroupProperties& group);
bool same_dml_shape_style(const razizov::model::DrawingPathShapeProperties& a,
                          const razizov::model::DrawingPathShapeProperties& b);

}  // namespace morvent::conversion::docx
