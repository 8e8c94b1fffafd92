#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/evidence/output_evidence_records.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// The order of a page's predicted Word anchors' layer planes against the source paint order.
namespace morvent::conversion::docx {

struct LayerOrderViolation {
  std::uint64_t later = 0;
  std::uint64_t earlier = 0;
  double overlap_ratio = 0.0;
};

// Plane - 1 for planes 1 to 3; -1 otherwise.
std::vector<int> predicted_layer_plane_ranks(const std::vector<WordAnchorBarrierPredictionRecord>& predictions);

// Pairs of overlapping anchors (at least 5 % of the smaller) in one placement and z-order scheme whose
// Word stacking contradicts their planes: the one with the greater relativeHeight has the
// lower rank. Pairs with an untrustworthy member are skipped when the bit list fits.
std::vector<LayerOrderViolation> collect_layer_order_violations(
    const std::vector<WordAnchorBarrierPredictionRecord>& predictions, const std::vector<int>& ranks,
    const std::vector<bool>& untrustworthy);

// Behind-text anchors placed above the overlay value of the visible text painted under them.
std::vector<bool> collect_untrustworthy_order_predictions(
    const std::vector<WordAnchorBarrierPredictionRecord>& predictions, const base::PdfSourcePageObjects* index);

// True when the violation's earlier member may be moved behind the text.
bool is_demotable_violation(const LayerOrderViolation& violation,
                            const std::vector<WordAnchorBarrierPredictionRecord>& predictions);

// The anchors to move behind the text, at most 8 rounds; an empty mask when that would not
// reduce the demotable violations. Pinned tokens are never marked.
std::vector<bool> plan_layer_plane_demotions(const std::vector<WordAnchorBarrierPredictionRecord>& predictions,
                                             const std::vector<bool>& untrustworthy,
                                             const std::vector<std::uint64_t>& pinned);

}  // namespace morvent::conversion::docx
