#include "writers/spreadsheet/txt_reading_order.h"

#include <algorithm>
#include <optional>

namespace morvent::conversion {

namespace {

using Objects = TxtReadingOrder::Objects;
using nimbel::common::PageObject;

// Each side of a gutter holds paragraphs of several lines or lists at least this share of the
// region's height tall, so a short label beside a paragraph, a column of page numbers or the
// cells of a title block make no column.
constexpr float kColumnHeightShare = 0.3f;
// Objects crossing a gutter are read between the columns only when they are at most this share
// of the region's objects; more make it one column with an inset.
constexpr float kSpannerShare = 0.34f;
constexpr float kEdgeTolerance = 1.0f;  // points
// A gutter is at least this wide (points) and has this many objects on either side.
constexpr float kMinGutterWidth = 6.0f;
constexpr std::size_t kMinColumnObjects = 2;

float height(const PageObject* object) { return object->rect.bottom - object->rect.top; }
float middle(const PageObject* object) { return (object->rect.top + object->rect.bottom) / 2.0f; }

// Objects apart from a vertical line at `x`: those left of it, right of it and across it.
struct Split {
  Objects left;
  Objects right;
  Objects across;
};

Split split_at(const Objects& objects, float x) {
  Split split;
  for (const PageObject* object : objects) {
    if (object->rect.right <= x + kEdgeTolerance) {
      split.left.push_back(object);
    } else if (object->rect.left >= x - kEdgeTolerance) {
      split.right.push_back(object);
    } else {
      split.across.push_back(object);
    }
  }
  return split;
}

bool is_running_text(const PageObject* object) {
  const nimbel::common::TextObject* text = object->get_text();
  return object->get_list() != nullptr || (text != nullptr && text->lines.size() > 1);
}

// The summed height of the paragraphs of several lines and the lists.
float running_text_height(const Objects& objects) {
  float sum = 0.0f;
  for (const PageObject* object : objects) {
    if (is_running_text(object)) sum += height(object);
  }
  return sum;
}

// The empty strip between the left side's right edge and the right side's left edge.
float gutter_width(const Split& split) {
  float left_edge = split.left.front()->rect.right;
  for (const PageObject* object : split.left) left_edge = std::max(left_edge, object->rect.right);
  float right_edge = split.right.front()->rect.left;
  for (const PageObject* object : split.right) right_edge = std::min(right_edge, object->rect.left);
  return right_edge - left_edge;
}

// The split at the right edge of an object that leaves a column on either side with the fewest
// objects across; none when no edge leaves two columns.
std::optional<Split> find_gutter(const Objects& objects) {
  float top = objects.front()->rect.top;
  float bottom = objects.front()->rect.bottom;
  for (const PageObject* object : objects) {
    top = std::min(top, object->rect.top);
    bottom = std::max(bottom, object->rect.bottom);
  }
  const float least = kColumnHeightShare * (bottom - top);
  std::optional<Split> best;
  for (const PageObject* edge : objects) {
    Split split = split_at(objects, edge->rect.right);
    if (split.left.size() < kMinColumnObjects || split.right.size() < kMinColumnObjects) continue;
    if (running_text_height(split.left) < least || running_text_height(split.right) < least) continue;
    if (gutter_width(split) < kMinGutterWidth) continue;
    if (!best || split.across.size() < best->across.size()) best = std::move(split);
  }
  return best;
}

void sort_from_top(Objects& objects) {
  std::stable_sort(objects.begin(), objects.end(),
                   [](const PageObject* a, const PageObject* b) { return a->rect.top < b->rect.top; });
}

Objects order_region(Objects objects);

void append(Objects& to, const Objects& from) { to.insert(to.end(), from.begin(), from.end()); }

bool share_a_row(const PageObject* a, const PageObject* b) {
  const float overlap = std::min(a->rect.bottom, b->rect.bottom) - std::max(a->rect.top, b->rect.top);
  return overlap > 0.5f * std::min(height(a), height(b));
}

// The least tall of the spanning objects that share a row with `object` (a frame round several rows
// shares them all); none when no spanner does.
std::optional<std::size_t> tightest_row(const Objects& spanners, const PageObject* object) {
  std::optional<std::size_t> row;
  for (std::size_t k = 0; k < spanners.size(); ++k) {
    if (!share_a_row(spanners[k], object)) continue;
    if (!row || height(spanners[k]) < height(spanners[*row])) row = k;
  }
  return row;
}

void sort_from_left(Objects& objects) {
  std::stable_sort(objects.begin(), objects.end(),
                   [](const PageObject* a, const PageObject* b) { return a->rect.left < b->rect.left; });
}

// The columns of each band between two objects that span them, then the spanning object with
// the objects beside it, left to right.
Objects order_bands(const Objects& objects, Objects spanners) {
  sort_from_top(spanners);
  std::vector<Objects> bands(spanners.size() + 1);
  std::vector<Objects> rows(spanners.size());
  for (std::size_t k = 0; k < spanners.size(); ++k) rows[k].push_back(spanners[k]);
  for (const PageObject* object : objects) {
    if (std::find(spanners.begin(), spanners.end(), object) != spanners.end()) continue;
    if (const std::optional<std::size_t> row = tightest_row(spanners, object)) {
      rows[*row].push_back(object);
      continue;
    }
    const auto band = std::count_if(spanners.begin(), spanners.end(),
                                    [&](const PageObject* spanner) { return middle(spanner) < middle(object); });
    bands[static_cast<std::size_t>(band)].push_back(object);
  }
  Objects ordered;
  for (std::size_t k = 0; k < bands.size(); ++k) {
    append(ordered, order_region(std::move(bands[k])));
    if (k == rows.size()) break;
    sort_from_left(rows[k]);
    append(ordered, rows[k]);
  }
  return ordered;
}

Objects order_region(Objects objects) {
  if (objects.size() < 2) return objects;
  std::optional<Split> gutter = find_gutter(objects);
  const bool few_across =
      gutter && static_cast<float>(gutter->across.size()) <= kSpannerShare * static_cast<float>(objects.size());
  if (!few_across) return objects;
  if (!gutter->across.empty()) return order_bands(objects, std::move(gutter->across));
  Objects ordered = order_region(std::move(gutter->left));
  append(ordered, order_region(std::move(gutter->right)));
  return ordered;
}

}  // namespace

Objects TxtReadingOrder::order(Objects objects) { return order_region(std::move(objects)); }

}  // namespace morvent::conversion
