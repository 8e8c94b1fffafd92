#pragma once

#include <vector>

#include "model/page_object.h"

namespace morvent::core {

// Whether the list already holds a text object with the same visible text whose valid
// rectangle overlaps this object's; an object without visible text is never a duplicate.
bool is_duplicate_margin_object(const std::vector<nimbel::common::PageObject>& objects,
                                const nimbel::common::PageObject& object);

}  // namespace morvent::core
