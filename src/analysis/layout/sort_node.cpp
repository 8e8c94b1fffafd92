/*
 * Walks the gap tree depth first, either to widen each node's rect or to flatten the boxes into
 * reading order; flattening reads no rect, so neither walk depends on the other.
 */
#include "analysis/layout/sort_node.h"

#include "analysis/layout/layout_sorter.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;

// An empty child's inverted rect changes nothing: its left of 99999 is not below a parent's left
// of 50, so 50 stays.
void grow(Rect& rect, const Rect& other) {
  if (other.left < rect.left) rect.left = other.left;
  if (other.top < rect.top) rect.top = other.top;
  if (other.right > rect.right) rect.right = other.right;
  if (other.bottom > rect.bottom) rect.bottom = other.bottom;
}

}  // namespace

// Starts from the stored rect, so a repeated call can widen it but never shrink it.
void SortNode::UpdateRect() {
  for (SortNode& child : children) {
    child.UpdateRect();
    grow(rect, child.rect);
  }
  for (const nimbel::common::Object& object : objects) {
    grow(rect, object.rect);
  }
}

std::vector<nimbel::common::Object> SortNode::ConvertToSortedObjects() {
  std::vector<nimbel::common::Object> sorted;
  for (SortNode& child : children) {
    std::vector<nimbel::common::Object> part = child.ConvertToSortedObjects();
    sorted.insert(sorted.end(), part.begin(), part.end());
  }
  // A leaf's own boxes read in rows first, without jitter.
  constexpr int kLeafScale = 10;
  objects = LayoutSorter::AugmentXYCut(objects, false, 0.0, 0.0, kLeafScale, false);
  sorted.insert(sorted.end(), objects.begin(), objects.end());
  return sorted;
}

}  // namespace morvent::core
