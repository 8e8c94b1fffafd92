/*
 * Walks a block's lines against the inferred bullet columns and returns the bullet as soon as two
 * items are linked. A single flag carries the link from an item over its continuation lines; any
 * other line with spans breaks it.
 */
#include "analysis/lists/list_feature_strings.h"

#include <cmath>
#include <optional>

#include "analysis/lists/bullet_columns.h"

namespace morvent::core {

using nimbel::common::Char;
using nimbel::common::TextLine;

Char GetUnorderListFeatureStrImpl(const std::vector<TextLine>& lines, const utils::NumberingOptions* options) {
  if (lines.empty()) return {};
  const std::optional<BulletColumnEvidence> evidence = InferBulletColumnEvidence(lines, options);
  if (!evidence) return {};
  const BulletColumns& c = evidence->columns;
  bool chain = false;
  for (const TextLine& line : lines) {
    if (line.spans.empty()) continue;
    if (is_bullet_column_item(*evidence, line)) {
      if (chain) return evidence->marker;
      chain = true;
      continue;
    }
    const std::optional<float> x = first_visible_x(line);
    // Closeness to the body column is not enough when the columns nearly touch: with the body at
    // 14, the marker at 12 and both tolerances 3, a line at 14 breaks the chain.
    const bool continues = x && std::fabs(*x - c.body_column_x) <= c.body_tolerance &&
                           std::fabs(*x - c.marker_column_x) > c.marker_tolerance;
    if (!continues) chain = false;
  }
  return {};
}

Char get_unorder_list_feature_str(const std::vector<TextLine>& lines, float /*unused*/,
                                  const utils::NumberingOptions* options) {
  return GetUnorderListFeatureStrImpl(lines, options);
}

Char get_unorder_list_feature_str(const nimbel::common::TextObject& text, float /*unused*/,
                                  const utils::NumberingOptions* options) {
  return GetUnorderListFeatureStrImpl(text.lines, options);
}

}  // namespace morvent::core
