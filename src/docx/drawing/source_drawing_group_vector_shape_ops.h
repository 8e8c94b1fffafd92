#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/evidence/source_output_ownership.h"
#include "docx/model/drawing_path_group.h"

// Merging a run of emitted DrawingML shapes into one compound shape, and moving an ownership
// record's shape partitions to where the merged geometries went.
namespace morvent::conversion::docx {

// Where the geometries of one emitted output shape went.
struct MaterializedShapeLocation {
  std::uint64_t shape_index = 0;      // the new shape (or group child) holding them
  std::uint64_t geometry_offset = 0;  // geometries before them in that shape
};

// One merged shape holds at most these.
inline constexpr std::uint64_t kMergedShapeMaxGeometries = 4096;
inline constexpr std::uint64_t kMergedShapeMaxCommands = 32768;

// The shapes at strictly increasing `indices` of `group`, merged; false when they cannot be.
bool merge_drawing_path_shapes(const razizov::model::DrawingPathGroupProperties& group,
                               const std::vector<std::uint64_t>& indices,
                               razizov::model::DrawingPathShapeProperties& out);
// Two or more shapes of one style merged into one whose frame is their union; false (and
// `out` to be discarded) when a frame, geometry or command is malformed or a limit is passed.
bool merge_drawing_path_shape_sequence(const std::vector<const razizov::model::DrawingPathShapeProperties*>& shapes,
                                       razizov::model::DrawingPathShapeProperties& out);
// Moves each partition to its shape's location; false with `reason` set on a partition that
// names no location or no emitted shape, or an empty or overlong geometry range (the record is then discarded).
bool remap_compound_ownership(const razizov::model::DrawingPathGroupProperties& group,
                              const std::vector<MaterializedShapeLocation>& locations,
                              SourceOutputOwnershipRecord& record, std::string& reason);

}  // namespace morvent::conversion::docx
