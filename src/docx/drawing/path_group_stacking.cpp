#include "docx/drawing/path_group_stacking.h"

#include <algorithm>

#include "docx/evidence/word_overlay_z_order.h"
#include "pdf/source/pdf_page_object_index.h"

namespace morvent::conversion::docx {

namespace {

using base::PdfPageObjectIndex;
using base::PdfSourceObjectFlag;
using nimbel::common::PathGroup;
using nimbel::common::Rect;

bool proper(const Rect& rect) { return rect.valid(-1.0f); }

bool overlaps(const base::PdfSourceObjectBBox& box, const Rect& rect) {
  return std::min(box.right, rect.right) > std::max(box.left, rect.left) &&
         std::min(box.bottom, rect.bottom) > std::max(box.top, rect.top);
}

// Paint orders of the visible text under the rect, ascending; none when one is unrecorded.
std::optional<std::vector<std::uint32_t>> overlapping_text_orders(const Rect& rect,
                                                                   const PdfPageObjectIndex* index) {
  std::vector<std::uint32_t> orders;
  if (!proper(rect) || index == nullptr || !index->valid) return orders;
  for (const auto& record : index->records) {
    if (record.type != base::PdfSourceObjectType::kText ||
        !PdfPageObjectIndex::has_flag(record, PdfSourceObjectFlag::kVisibleText) || record.bbox.is_empty() ||
        !overlaps(record.bbox, rect)) {
      continue;
    }
    if (record.paint_order == base::kNoSourcePaintOrder) return std::nullopt;
    orders.push_back(record.paint_order);
  }
  std::sort(orders.begin(), orders.end());
  return orders;
}

bool text_between(const std::vector<std::uint32_t>& orders, std::uint32_t after, std::uint32_t before) {
  const auto it = std::upper_bound(orders.begin(), orders.end(), after);
  return it != orders.end() && *it < before;
}

}  // namespace

std::optional<std::pair<std::uint32_t, std::uint32_t>> overlapping_visible_text_source_paint_order(
    const Rect& rect, const PdfPageObjectIndex* index) {
  const auto orders = overlapping_text_orders(rect, index);
  if (!orders || orders->empty()) return std::nullopt;
  return std::make_pair(orders->front(), orders->back());
}

PathStackingDecision decide_path_group_stacking(const Rect& bounds, const PathGroup& group, int ordinal,
                                                const PdfPageObjectIndex* index) {
  PathStackingDecision decision;
  const auto order = path_group_source_paint_order(group);
  if (order) {
    constexpr int kLastSubOrder = 1023;
    const auto sub = static_cast<std::uint32_t>(std::clamp(ordinal, 0, kLastSubOrder));
    decision.relative_height = checked_word_overlay_z_order(order->first, sub).value_or(0);
  }
  const auto text = overlapping_text_orders(bounds, index);
  decision.overlaps_text = !text || !text->empty();
  if (!order || !text || text->empty()) return decision;
  if (text_between(*text, order->first, order->second)) {
    decision.kind = PathStackingDecision::kPaintRuns;
    return decision;
  }
  decision.behind_text = order->first < text->back();
  return decision;
}

PathGroup make_path_group(std::vector<nimbel::common::PathObject> paths) {
  PathGroup group;
  for (const auto& path : paths) {
    group.bbox.union_rect(path.bbox, false);
    group.layer_index = std::min(group.layer_index, path.layer_index);
  }
  group.paths = std::move(paths);
  return group;
}

std::optional<std::vector<PathGroup>> plan_path_group_paint_runs(const PathGroup& group,
                                                                 const PathStackingDecision& decision,
                                                                 const PdfPageObjectIndex* index) {
  if (decision.kind != PathStackingDecision::kPaintRuns || !path_group_source_paint_order(group)) {
    return std::nullopt;
  }
  const auto text = overlapping_text_orders(path_group_visual_bounds(group), index);
  if (!text) return std::nullopt;
  std::vector<nimbel::common::PathObject> paths = group.paths;
  std::stable_sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) {
    return a.source_paint_order_first < b.source_paint_order_first;
  });
  std::vector<PathGroup> runs;
  std::vector<nimbel::common::PathObject> run;
  for (auto& path : paths) {
    if (!run.empty() && text_between(*text, run.back().source_paint_order_last, path.source_paint_order_first)) {
      runs.push_back(make_path_group(std::move(run)));
      run.clear();
    }
    run.push_back(std::move(path));
  }
  if (!run.empty()) runs.push_back(make_path_group(std::move(run)));
  return runs;
}

}  // namespace morvent::conversion::docx
