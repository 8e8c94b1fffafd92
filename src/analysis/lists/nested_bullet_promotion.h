#pragma once

#include "model/list_object.h"

// Bullet items whose body swallowed further bullet-headed lines (a flattened nested list).
namespace morvent::core {

// Splits such items into the head and one item per embedded bullet, a level deeper (or at the
// item's level when the embedded marker stands at the item's own marker column). An item one of
// whose embedded starts fails stays as it was. True when some item was split.
bool PromoteEmbeddedNestedBulletItems(nimbel::common::ListObject& list);

}  // namespace morvent::core
