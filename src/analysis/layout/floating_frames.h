#pragma once

#include <vector>

#include "model/page.h"

namespace morvent::core {

// The page-object lists in which objects flow: the page's layout objects, every section
// column's objects, then every floating frame's members.
std::vector<std::vector<nimbel::common::PageObject>*> flow_object_containers(nimbel::common::Page& page);

}  // namespace morvent::core
