#include "font/word_code_point_set.h"

#include <utility>

namespace font {

void WordCodePointSet::clear() {
  for (auto entry = set_.begin(); entry != set_.end();) spare_.push_back(set_.extract(entry++));
}

void WordCodePointSet::add(uint32_t code_point) {
  if (spare_.empty()) {
    set_.emplace(code_point, 0.0f);
    return;
  }
  nimbel::common::CodePointValues::node_type node = std::move(spare_.back());
  spare_.pop_back();
  node.key() = code_point;
  auto inserted = set_.insert(std::move(node));
  if (!inserted.inserted) spare_.push_back(std::move(inserted.node));
}

}  // namespace font
