#pragma once

#include <functional>
#include <vector>

#include "model/path_records.h"
#include "pdf/paths/path_source_reasons.h"

namespace morvent::utils {

// Told of every page path that text analysis takes over, so that no writer draws it again.
using PathConsumedSink =
    std::function<void(const nimbel::common::PathObject&, base::PathConsumptionReason)>;

// Reports the paths whose flag is set, in list order, with `reason` (when `sink` is set) and
// removes them; the other paths keep their order. `consumed` has one flag per path.
void remove_consumed_paths(std::vector<nimbel::common::PathObject>& paths,
                           const std::vector<bool>& consumed, base::PathConsumptionReason reason,
                           const PathConsumedSink& sink);

}  // namespace morvent::utils
