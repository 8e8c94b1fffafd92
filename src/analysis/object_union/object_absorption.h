#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/object.h"
#include "model/text_model.h"

namespace morvent::core {

// For every layout object, the object it is absorbed into, if any: a smaller object whose text
// is only the start of lines that a larger overlapping object of the same type continues. No span
// centre may lie in both boxes. Figures and invalid boxes never take part.
std::vector<std::optional<std::size_t>> find_absorption_links(
    const std::vector<nimbel::common::Object>& objects, const std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::core
