#include <cmath>
#include <random>
#include <utility>

#include "analysis/layout/layout_sorter.h"
#include "analysis/lines/band_order.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::Rect;

// Boxes whose leading edges differ by less than this share a row (a column when x first).
constexpr float kFaultTolerance = 10.0f;
// Each closed group is strictly smaller than its parent; the bound keeps the stack in check.
constexpr int kMaxCutDepth = 256;

// A total order on coordinates: NaN after every number, so sorting stays a strict weak ordering.
std::pair<bool, float> coordinate_key(float value) {
  return std::isnan(value) ? std::pair{true, 0.0f} : std::pair{false, value};
}

struct IndexedBox {
  Rect rect;
  std::size_t index;
};

// Rows by top (then left within a row), or columns by left (then top) when x_first.
void sort_boxes(std::vector<IndexedBox>& boxes, bool x_first) {
  auto leading = [x_first](const IndexedBox& b) { return x_first ? b.rect.left : b.rect.top; };
  auto crossing = [x_first](const IndexedBox& b) { return x_first ? b.rect.top : b.rect.left; };
  utils::order_by_bands(
      boxes, [&](const IndexedBox& b) { return coordinate_key(leading(b)); },
      [&](const IndexedBox& first, const IndexedBox& b) {
        return std::fabs(leading(first) - leading(b)) < kFaultTolerance;
      },
      [&](const IndexedBox& b) { return coordinate_key(crossing(b)); });
}

bool starts_after(const IndexedBox& next, const IndexedBox& current, bool x_first) {
  return x_first ? next.rect.left > current.rect.right : next.rect.top > current.rect.bottom;
}

void cut(std::vector<IndexedBox> boxes, bool x_first, int depth, std::vector<std::size_t>& order) {
  sort_boxes(boxes, x_first);
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < boxes.size() && depth < kMaxCutDepth; ++i) {
    if (starts_after(boxes[i + 1], boxes[i], x_first)) {
      const auto first = boxes.begin() + static_cast<std::ptrdiff_t>(start);
      const auto last = boxes.begin() + static_cast<std::ptrdiff_t>(i + 1);
      cut(std::vector<IndexedBox>(first, last), !x_first, depth + 1, order);
      start = i + 1;
    }
  }
  for (std::size_t i = start; i < boxes.size(); ++i) {
    order.push_back(boxes[i].index);
  }
}

// Coordinates ordered; a box left with a negative, degenerate or non-finite side becomes zero.
Rect normalised(const Rect& r) {
  Rect n{std::fmin(r.left, r.right), std::fmin(r.top, r.bottom), std::fmax(r.left, r.right),
         std::fmax(r.top, r.bottom)};
  const bool usable = std::isfinite(n.left) && std::isfinite(n.top) && std::isfinite(n.right) &&
                      std::isfinite(n.bottom) && n.left >= 0.0f && n.top >= 0.0f && n.right > n.left &&
                      n.bottom > n.top;
  return usable ? n : Rect{};
}

void jitter(std::vector<Object>& boxes, double x_threshold, double y_threshold, int scale) {
  std::random_device seed;
  std::mt19937 engine(seed());
  std::normal_distribution<double> draw(-1.0, 1.0);
  for (Object& box : boxes) {
    const double dx = draw(engine);
    const double dy = draw(engine);
    Rect r = box.rect;
    if (std::fabs(dx) >= x_threshold) {
      const auto shift = static_cast<float>(std::round(dx * scale));
      r.left += shift;
      r.right += shift;
    }
    if (std::fabs(dy) >= y_threshold) {
      const auto shift = static_cast<float>(std::round(dy * scale));
      r.top += shift;
      r.bottom += shift;
    }
    box.rect = normalised(r);
  }
}

}  // namespace

std::vector<std::size_t> LayoutSorter::XYCut(const std::vector<Object>& boxes, bool x_first) {
  std::vector<IndexedBox> indexed;
  indexed.reserve(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    indexed.push_back({boxes[i].rect, i});
  }
  std::vector<std::size_t> order;
  order.reserve(boxes.size());
  cut(std::move(indexed), x_first, 0, order);
  return order;
}

std::vector<Object> LayoutSorter::AugmentXYCut(std::vector<Object>& boxes, bool x_first, double x_threshold,
                                               double y_threshold, int scale, bool augment) {
  const std::vector<Object> copies = boxes;
  if (augment) jitter(boxes, x_threshold, y_threshold, scale);
  std::vector<Object> sorted;
  sorted.reserve(copies.size());
  for (std::size_t index : XYCut(boxes, x_first)) {
    sorted.push_back(copies[index]);
  }
  return sorted;
}

void LayoutSorter::layout_sort(std::vector<nimbel::common::PageObject>& objects) {
  // Each plain box carries its page object's index, so equal or NaN rectangles still find
  // their own object.
  constexpr int kSortTolerance = 5;
  std::vector<Object> boxes;
  boxes.reserve(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    boxes.emplace_back(nimbel::common::ObjectType::kUnknown, objects[i].rect, 0.0f, static_cast<int32_t>(i));
  }
  std::vector<std::size_t> order;
  order.reserve(objects.size());
  for (const Object& box : FindYGap(boxes, kSortTolerance).ConvertToSortedObjects()) {
    order.push_back(static_cast<std::size_t>(box.num));
  }
  for (std::size_t k = 0; k < order.size(); ++k) {
    auto& object = objects[order[k]];
    object.num = static_cast<int32_t>(k);
    if (object.payload) object.payload->num = object.num;
  }
  nimbel::common::text_geometry::apply_order(objects, order);
}

}  // namespace morvent::core
