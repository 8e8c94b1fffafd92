#pragma once

#include <cstdint>

namespace morvent::base {

// Why page analysis consumed a source path instead of leaving it to the drawing output.
enum class PathConsumptionReason : std::uint8_t {
  kTableBorder = 0,
  kTableBackground = 1,
  kTableContainedLine = 2,
  kTableContainedPoint = 3,
  kTextDecoration = 4,
  kListBulletMarker = 5,  // no text of its own: reported as "unknown"
};

// Why a source object left no path on the page.
enum class PathSourceDropReason : std::uint8_t {
  kEmptyGeometry = 0,
  kDottedUnsupportedSegment = 1,
  kDottedRunHead = 2,
  kDottedSingletonBucket = 3,
  kDottedNonAxisSegment = 4,
  kZeroBoundsGeometry = 5,
  kAxisLineWithoutWidth = 6,
  kSemanticFilterDrop = 7,
};

const char* path_consumption_reason_to_string(PathConsumptionReason reason);
const char* path_source_drop_reason_to_string(PathSourceDropReason reason);

// One source path that page analysis consumed: a fragment reference with its reason.
struct PathSourceConsumptionEvent {
  std::uint32_t source_object_id = 0;
  std::uint32_t fragment_index = 0;
  std::uint32_t fragment_count = 0;
  std::uint8_t has_composite_provenance = 0;
  PathConsumptionReason reason = PathConsumptionReason::kTableBorder;
};

}  // namespace morvent::base
