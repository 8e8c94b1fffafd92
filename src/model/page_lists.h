#pragma once

#include <functional>

#include "model/page.h"

namespace nimbel::common {

// The list objects of a page in the order the Word output writes them: the page's own objects
// when it has no sections, else each section's columns and then its flow objects; then the
// members of every floating group.
void for_each_list_object(const Page& page, const std::function<void(ListObject&)>& visit);

}  // namespace nimbel::common
