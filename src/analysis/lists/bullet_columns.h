#pragma once

#include <optional>
#include <vector>

#include "analysis/lists/bullet_geometry.h"

// The marker and body columns of a block's dominant symbol bullet.
namespace morvent::core {

// The largest group (two or more) of safe bullet lines sharing one bullet and both columns;
// none when there is no such group.
std::optional<BulletColumnEvidence> InferBulletColumnEvidence(const std::vector<nimbel::common::TextLine>& lines,
                                                              const utils::NumberingOptions* options);

// The line carries the evidence's bullet at its marker column with its text at its body column.
bool is_bullet_column_item(const BulletColumnEvidence& evidence, const nimbel::common::TextLine& line);

// Origin x of the line's first character that is neither blank nor control.
std::optional<float> first_visible_x(const nimbel::common::TextLine& line);

}  // namespace morvent::core
