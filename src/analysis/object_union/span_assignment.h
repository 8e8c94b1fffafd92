#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/object.h"
#include "model/text_model.h"

namespace morvent::core {

// Gives every span of `spans` (consumed) to the first object that holds its ink centre, else to
// the first that has it within reach, following absorption links to the end of their chain.
// Returns one span list per object; the spans nobody owns are left in `spans`, in order.
std::vector<std::vector<nimbel::common::TextSpan>> assign_spans_to_objects(
    const std::vector<nimbel::common::Object>& objects, const std::vector<std::optional<std::size_t>>& links,
    std::vector<nimbel::common::TextSpan>& spans);

// The index of the object that owns the span by the test above, links not followed.
std::optional<std::size_t> span_owner(const std::vector<nimbel::common::Object>& objects,
                                      const nimbel::common::TextSpan& span);

}  // namespace morvent::core
