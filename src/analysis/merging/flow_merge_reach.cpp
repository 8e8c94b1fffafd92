#include "analysis/merging/flow_merge_reach.h"

namespace morvent::utils {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;

std::vector<std::optional<Rect>> first_line_bands(const std::vector<PageObject>& objects) {
  std::vector<std::optional<Rect>> bands;
  bands.reserve(objects.size());
  for (const PageObject& object : objects) bands.push_back(text_flow_lower_position(object));
  return bands;
}

std::vector<Rect> present(const std::vector<std::optional<Rect>>& bands) {
  std::vector<Rect> boxes;
  for (const std::optional<Rect>& band : bands) {
    if (band) boxes.push_back(*band);
  }
  return boxes;
}

}  // namespace

FlowMergeReach::FlowMergeReach(const std::vector<PageObject>& objects)
    : objects_(objects),
      bounds_(flow_reach_bounds(objects)),
      first_line_of_(first_line_bands(objects)),
      reach_of_(objects.size()),
      advance_of_(objects.size()),
      first_lines_(present(first_line_of_)),
      reaches_(present(first_line_of_)) {
  for (std::size_t k = 0; k < objects.size(); ++k) {
    reach_of_[k] = text_flow_merge_reach(objects_[k], bounds_, &advance_of_[k]);
    file(k);
  }
}

void FlowMergeReach::file(std::size_t k) {
  if (first_line_of_[k]) first_lines_.file(k, *first_line_of_[k]);
  if (reach_of_[k]) reaches_.file(k, *reach_of_[k]);
}

void FlowMergeReach::changed(std::size_t k) {
  first_line_of_[k] = text_flow_lower_position(objects_[k]);
  advance_of_[k].reset();
  reach_of_[k] = text_flow_merge_reach(objects_[k], bounds_, &advance_of_[k]);
  file(k);
}

std::vector<std::size_t> FlowMergeReach::later(std::size_t k) const {
  return reach_of_[k] ? first_lines_.candidates_after(*reach_of_[k], k) : std::vector<std::size_t>{};
}

std::vector<std::size_t> FlowMergeReach::earlier(std::size_t k) const {
  return first_line_of_[k] ? reaches_.candidates_before(*first_line_of_[k], k) : std::vector<std::size_t>{};
}

}  // namespace morvent::utils
