/*
 * Hands each flagged path to the sink before any is erased, because the removal moves later paths
 * into the freed slots and the indices would no longer match the flags.
 */
#include "analysis/spans/consumed_paths.h"

#include <cstddef>

#include "analysis/spans/flagged_removal.h"

namespace morvent::utils {

void remove_consumed_paths(std::vector<nimbel::common::PathObject>& paths,
                           const std::vector<bool>& consumed, base::PathConsumptionReason reason,
                           const PathConsumedSink& sink) {
  if (sink) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (consumed[i]) sink(paths[i], reason);
    }
  }
  remove_flagged(paths, consumed);
}

}  // namespace morvent::utils
