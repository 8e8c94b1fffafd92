#include "ai/ocr_axis_geometry.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {

using nimbel::common::Point;
using nimbel::common::Rect;

bool OcrAxisGeometry::resolve_ordered_ocr_rect_axis(const std::vector<Rect>& rects, Point& axis) {
  std::vector<Point> centres;
  for (const Rect& rect : rects) {
    if (rect.valid()) centres.push_back({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }
  const std::size_t n = centres.size();
  if (n < 2) return false;
  double mean_x = 0.0;
  double mean_y = 0.0;
  for (const Point& c : centres) {
    mean_x += c.x;
    mean_y += c.y;
  }
  mean_x /= double(n);
  mean_y /= double(n);
  double dx = 0.0;
  double dy = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) - double(n - 1) / 2.0;
    dx += t * (centres[i].x - mean_x);
    dy += t * (centres[i].y - mean_y);
  }
  constexpr double kMinLength = 2.220446049250313e-16;
  const double length = std::hypot(dx, dy);
  if (!std::isfinite(length) || length <= kMinLength) return false;
  axis = {float(dx / length), float(dy / length)};
  return std::isfinite(axis.x) && std::isfinite(axis.y);
}

OcrAxisExtent OcrAxisGeometry::project_ocr_rect_to_axis(const Rect& rect, const Point& axis) {
  const double length = std::hypot(double(axis.x), double(axis.y));
  if (!rect.valid() || !std::isfinite(length) || length <= 0.0) return {};
  const double ux = axis.x / length;
  const double uy = axis.y / length;
  const double xs[2] = {rect.left, rect.right};
  const double ys[2] = {rect.top, rect.bottom};
  double lo = INFINITY;
  double hi = -INFINITY;
  for (const double x : xs) {
    for (const double y : ys) {
      const double dot = x * ux + y * uy;
      lo = std::min(lo, dot);
      hi = std::max(hi, dot);
    }
  }
  return {float(lo), float(hi), true};
}

std::vector<Rect> OcrAxisGeometry::split_ocr_rect_along_axis(const Rect& rect, int count,
                                                            const Point& axis) {
  if (!rect.valid() || count <= 0) return {};
  const bool along_x = std::fabs(axis.y) <= std::fabs(axis.x);
  const float low = along_x ? rect.left : rect.top;
  const float high = along_x ? rect.right : rect.bottom;
  const bool forward = (along_x ? axis.x : axis.y) >= 0.0f;
  const float step = (high - low) / float(count);
  std::vector<Rect> pieces;
  pieces.reserve(std::size_t(count));
  for (int k = 0; k < count; ++k) {
    const int slot = forward ? k : count - 1 - k;
    const float a = low + step * float(slot);
    const float b = slot == count - 1 ? high : low + step * float(slot + 1);
    pieces.push_back(along_x ? Rect{a, rect.top, b, rect.bottom} : Rect{rect.left, a, rect.right, b});
  }
  return pieces;
}

}  // namespace morvent::utils
