#include "analysis/merging/flow_merge_reach.h"

#include <optional>

namespace morvent::utils {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;

std::vector<Rect> first_line_bands(const std::vector<PageObject>& objects) {
  std::vector<Rect> bands;
  for (const PageObject& object : objects) {
    if (const std::optional<Rect> band = text_flow_lower_position(object)) bands.push_back(*band);
  }
  return bands;
}

}  // namespace

FlowMergeReach::FlowMergeReach(const std::vector<PageObject>& objects)
    : objects_(objects),
      bounds_(flow_reach_bounds(objects)),
      first_lines_(first_line_bands(objects)),
      reaches_(first_line_bands(objects)) {
  for (std::size_t k = 0; k < objects.size(); ++k) file(k);
}

void FlowMergeReach::file(std::size_t k) {
  if (const std::optional<Rect> band = text_flow_lower_position(objects_[k])) first_lines_.file(k, *band);
  if (const std::optional<Rect> reach = text_flow_merge_reach(objects_[k], bounds_)) reaches_.file(k, *reach);
}

void FlowMergeReach::changed(std::size_t k) { file(k); }

std::vector<std::size_t> FlowMergeReach::later(std::size_t k) const {
  const std::optional<Rect> reach = text_flow_merge_reach(objects_[k], bounds_);
  return reach ? first_lines_.candidates_after(*reach, k) : std::vector<std::size_t>{};
}

std::vector<std::size_t> FlowMergeReach::earlier(std::size_t k) const {
  const std::optional<Rect> band = text_flow_lower_position(objects_[k]);
  return band ? reaches_.candidates_before(*band, k) : std::vector<std::size_t>{};
}

}  // namespace morvent::utils
