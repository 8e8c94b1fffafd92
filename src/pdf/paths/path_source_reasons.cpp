/*
 * Maps the two reason enums to fixed texts by using the enum value as an array index, with
 * "unknown" for values beyond the table.
 */
#include "pdf/paths/path_source_reasons.h"

#include <array>

namespace morvent::base {

const char* path_consumption_reason_to_string(PathConsumptionReason reason) {
  // The order must follow the enum values. kListBulletMarker is 5, just past the five texts, and
  // so gives "unknown".
  static constexpr std::array<const char*, 5> kTexts = {
      "table-border", "table-background", "table-contained-line", "table-contained-point",
      "text-decoration"};
  const auto value = static_cast<std::size_t>(reason);
  return value < kTexts.size() ? kTexts[value] : "unknown";
}

const char* path_source_drop_reason_to_string(PathSourceDropReason reason) {
  // One text per enum value, in the same order; a new reason needs its text at the matching
  // position.
  static constexpr std::array<const char*, 8> kTexts = {
      "empty-geometry",          "dotted-unsupported-segment", "dotted-run-head",
      "dotted-singleton-bucket", "dotted-non-axis-segment",    "zero-bounds-geometry",
      "axis-line-without-width", "semantic-filter-drop"};
  const auto value = static_cast<std::size_t>(reason);
  return value < kTexts.size() ? kTexts[value] : "unknown";
}

}  // namespace morvent::base
