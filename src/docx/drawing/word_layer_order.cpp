#include "docx/drawing/word_layer_order.h"

#include <algorithm>

#include "docx/drawing/path_group_stacking.h"
#include "docx/evidence/word_overlay_z_order.h"

namespace morvent::conversion::docx {

namespace {

using Predictions = std::vector<WordAnchorBarrierPredictionRecord>;

const SourceOutputRect kNoRect;

const SourceOutputRect& rect_of(const WordAnchorBarrierPredictionRecord& p) {
  return p.barrier.rect ? *p.barrier.rect : kNoRect;
}

double area(const SourceOutputRect& r) {
  return std::max(0.0, r.right - r.left) * std::max(0.0, r.bottom - r.top);
}

double overlap_area(const SourceOutputRect& a, const SourceOutputRect& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return std::max(0.0, w) * std::max(0.0, h);
}

bool comparable(const WordAnchorBarrierPredictionRecord& a, const WordAnchorBarrierPredictionRecord& b) {
  const WordLayerFact& x = a.barrier.layer;
  const WordLayerFact& y = b.barrier.layer;
  return a.barrier.rect && b.barrier.rect && x.placement == y.placement && x.z_order_scheme == y.z_order_scheme &&
         x.plane_known && y.plane_known && x.relative_height_known && y.relative_height_known;
}

bool demotable_kind(WordAnchorBarrierKind kind) {
  return kind == WordAnchorBarrierKind::kImage || kind == WordAnchorBarrierKind::kDrawingPathGroup ||
         kind == WordAnchorBarrierKind::kDrawingGroup;
}

std::size_t count_demotable(const std::vector<LayerOrderViolation>& violations, const Predictions& predictions) {
  return static_cast<std::size_t>(std::count_if(violations.begin(), violations.end(), [&](const auto& violation) {
    return is_demotable_violation(violation, predictions);
  }));
}

// One round of demotions on the working ranks; true when something changed.
bool demote_round(const Predictions& predictions, std::vector<int>& ranks, const std::vector<bool>& untrustworthy,
                  const std::vector<std::uint64_t>& pinned, std::vector<bool>& mask) {
  bool changed = false;
  for (const LayerOrderViolation& violation : collect_layer_order_violations(predictions, ranks, untrustworthy)) {
    const auto earlier = static_cast<std::size_t>(violation.earlier);
    const auto later = static_cast<std::size_t>(violation.later);
    const std::uint64_t token = predictions[earlier].barrier.output_token;
    if (ranks[later] != 0 || ranks[earlier] <= 0 || !is_demotable_violation(violation, predictions) ||
        std::find(pinned.begin(), pinned.end(), token) != pinned.end()) {
      continue;
    }
    ranks[earlier] = 0;
    mask[earlier] = true;
    changed = true;
  }
  return changed;
}

}  // namespace

std::vector<int> predicted_layer_plane_ranks(const Predictions& predictions) {
  std::vector<int> ranks;
  ranks.reserve(predictions.size());
  for (const auto& prediction : predictions) {
    const int plane = static_cast<int>(prediction.barrier.layer.plane);
    ranks.push_back(plane >= 1 && plane <= 3 ? plane - 1 : -1);
  }
  return ranks;
}

std::vector<LayerOrderViolation> collect_layer_order_violations(const Predictions& predictions,
                                                                const std::vector<int>& ranks,
                                                                const std::vector<bool>& untrustworthy) {
  constexpr double kMinOverlapRatio = 0.05;
  std::vector<LayerOrderViolation> violations;
  if (predictions.empty() || ranks.size() != predictions.size()) return violations;
  const bool filter = untrustworthy.size() == predictions.size();
  for (std::size_t i = 0; i < predictions.size(); ++i) {
    for (std::size_t j = i + 1; j < predictions.size(); ++j) {
      if (filter && (untrustworthy[i] || untrustworthy[j])) continue;
      const auto& a = predictions[i];
      const auto& b = predictions[j];
      if (!comparable(a, b) || ranks[i] < 0 || ranks[j] < 0 || ranks[i] == ranks[j]) continue;
      const double overlap = overlap_area(rect_of(a), rect_of(b));
      const double smaller = std::min(area(rect_of(a)), area(rect_of(b)));
      if (overlap <= 0.0 || area(rect_of(a)) <= 0.0 || area(rect_of(b)) <= 0.0 || overlap / smaller < kMinOverlapRatio) {
        continue;
      }
      const bool i_later = a.barrier.layer.relative_height > b.barrier.layer.relative_height;
      const std::size_t later = i_later ? i : j;
      const std::size_t earlier = i_later ? j : i;
      if (ranks[later] < ranks[earlier]) violations.push_back({later, earlier, overlap / smaller});
    }
  }
  return violations;
}

std::vector<bool> collect_untrustworthy_order_predictions(const Predictions& predictions,
                                                          const base::PdfSourcePageObjects* index) {
  std::vector<bool> bits(predictions.size(), false);
  for (std::size_t i = 0; i < predictions.size(); ++i) {
    const WordLayerFact& layer = predictions[i].barrier.layer;
    if (layer.plane != WordLayerPlane::kBehindText || !layer.plane_known || !layer.relative_height_known) continue;
    const SourceOutputRect& r = rect_of(predictions[i]);
    const nimbel::common::Rect rect{static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                                    static_cast<float>(r.bottom)};
    const auto text = overlapping_visible_text_source_paint_order(rect, index);
    if (!text) continue;
    const auto text_z = checked_word_overlay_z_order(text->second, 0);
    bits[i] = text_z && layer.relative_height > *text_z;
  }
  return bits;
}

bool is_demotable_violation(const LayerOrderViolation& violation, const Predictions& predictions) {
  const auto& earlier = predictions[static_cast<std::size_t>(violation.earlier)];
  return earlier.barrier.output_token != 0 && demotable_kind(earlier.barrier.kind);
}

std::vector<bool> plan_layer_plane_demotions(const Predictions& predictions, const std::vector<bool>& untrustworthy,
                                             const std::vector<std::uint64_t>& pinned) {
  constexpr std::size_t kMaxRounds = 8;
  const std::vector<int> ranks = predicted_layer_plane_ranks(predictions);
  const std::size_t before =
      count_demotable(collect_layer_order_violations(predictions, ranks, untrustworthy), predictions);
  if (before == 0) return {};
  std::vector<int> working = ranks;
  std::vector<bool> mask(predictions.size(), false);
  const std::size_t rounds = std::max<std::size_t>(1, std::min(predictions.size(), kMaxRounds));
  for (std::size_t round = 0; round < rounds; ++round) {
    if (!demote_round(predictions, working, untrustworthy, pinned, mask)) break;
  }
  const std::size_t after =
      count_demotable(collect_layer_order_violations(predictions, working, untrustworthy), predictions);
  return after < before ? mask : std::vector<bool>{};
}

}  // namespace morvent::conversion::docx
