/*
 * Moves a page's objects into the columns of its sections, judged by the centre of each object's
 * rectangle, and leaves on the page what finds no column. It works through pointers into the
 * sections' column vectors, so those vectors must not grow or shrink meanwhile. Sorting by top
 * edge comes last, once the columns are filled.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/page_layout/page_layout.h"

namespace morvent::core {

using nimbel::common::Column;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Point;
using nimbel::common::Rect;

namespace {

Point centre_of(const Rect& r) { return {(r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f}; }

// Edges count as inside, so a centre on an edge shared by two columns lies in both, and column_for
// takes the one listed first.
bool holds(const Rect& r, Point p) { return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom; }

// Distance from the point to the rectangle; 0 inside.
float distance_to(const Rect& r, Point p) {
  const float dx = std::max({r.left - p.x, 0.0f, p.x - r.right});
  const float dy = std::max({r.top - p.y, 0.0f, p.y - r.bottom});
  return std::hypot(dx, dy);
}

std::vector<Column*> columns_of(Page& page) {
  std::vector<Column*> columns;
  for (auto& section : page.sections) {
    for (Column& column : section.columns) columns.push_back(&column);
  }
  return columns;
}

// The first column holding the centre, else (for objects other than images) the nearest one.
Column* column_for(const std::vector<Column*>& columns, const PageObject& object) {
  const Point centre = centre_of(object.rect);
  for (Column* column : columns) {
    if (holds(column->rect, centre)) return column;
  }
  if (object.payload == nullptr || object.get_image() != nullptr) return nullptr;
  Column* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (Column* column : columns) {
    const float distance = distance_to(column->rect, centre);
    // The strict comparison keeps the earlier column when two are equally near.
    if (distance < best) {
      best = distance;
      nearest = column;
    }
  }
  return nearest;
}

}  // namespace

void PageLayout::distribute_objects_to_columns(Page& page) {
  const std::vector<Column*> columns = columns_of(page);
  // Earlier column contents are dropped here, so the page's own list must hold whatever is to be
  // placed.
  for (Column* column : columns) column->objects.clear();
  std::vector<PageObject> left_over;
  for (PageObject& object : page.objects) {
    Column* column = column_for(columns, object);
    (column != nullptr ? column->objects : left_over).push_back(std::move(object));
  }
  page.objects = std::move(left_over);
  for (Column* column : columns) {
    // The stable sort keeps objects with equal tops in their page order.
    std::stable_sort(column->objects.begin(), column->objects.end(),
                     [](const PageObject& a, const PageObject& b) { return a.rect.top < b.rect.top; });
  }
}

}  // namespace morvent::core
