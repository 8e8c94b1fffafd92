#include "model/span_order.h"
#include "model/line_geometry.h"
#include "model/rect_centre.h"


#include <algorithm>
#include <cstdint>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr float kDuplicateMinWidth = 15.0f;

std::vector<std::uint32_t> visible_code_points(const TextSpan& span) {
  std::vector<std::uint32_t> cps;
  for (const Char& c : span.chars) {
    if (c.code_point > 0x20) cps.push_back(c.code_point);
  }
  return cps;
}

}  // namespace

void sort_spans(std::vector<TextSpan>& spans) {
  std::vector<std::size_t> by_top(spans.size());
  for (std::size_t i = 0; i < by_top.size(); ++i) by_top[i] = i;
  std::stable_sort(by_top.begin(), by_top.end(),
                   [&spans](std::size_t a, std::size_t b) { return spans[a].rect.top < spans[b].rect.top; });
  std::vector<std::size_t> line_of(spans.size(), 0);
  std::size_t line = 0;
  Rect line_box;
  for (std::size_t k = 0; k < by_top.size(); ++k) {
    const Rect& box = spans[by_top[k]].rect;
    if (k > 0 && !LineGeometry::is_same_line(line_box, box, true)) {
      ++line;
      line_box = box;
    } else if (k == 0) {
      line_box = box;
    }
    line_of[by_top[k]] = line;
  }
  std::vector<std::size_t> order = by_top;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (line_of[a] != line_of[b]) return line_of[a] < line_of[b];
    return spans[a].rect.left < spans[b].rect.left;
  });
  std::vector<TextSpan> sorted;
  sorted.reserve(spans.size());
  for (std::size_t i : order) sorted.push_back(std::move(spans[i]));
  spans = std::move(sorted);
}

void merge_duplicate_spans(std::vector<TextSpan>& spans) {
  for (std::size_t i = 0; i < spans.size(); ++i) {
    for (std::size_t j = i + 1; j < spans.size() && spans[j].rect.top <= spans[i].rect.bottom; ++j) {
      Rect& a = spans[i].rect;
      Rect& b = spans[j].rect;
      if (!a.valid() || !b.valid() || !LineGeometry::is_same_line(a, b, true) ||
          !a.is_overlap_on_x(b, 0.0f) || spans[i].rotation != spans[j].rotation) {
        continue;
      }
      if (nimbel::common::centre_lies_in(b, a) || nimbel::common::centre_lies_in(a, b)) {
        const std::vector<std::uint32_t> text = visible_code_points(spans[i]);
        if (a.width() >= kDuplicateMinWidth && b.width() >= kDuplicateMinWidth && !text.empty() &&
            text == visible_code_points(spans[j])) {
          Rect merged = a;
          merged.union_rect(b, false);
          if (a.width() > b.width()) {
            a = merged;
            b = Rect{};
          } else {
            b = merged;
            a = Rect{};
          }
        }
      } else if (b.left > a.left) {
        a.right = b.left;
      } else {
        a.left = b.right;
      }
    }
  }
}

void remove_invalid_spans(std::vector<TextSpan>& spans) {
  std::erase_if(spans, [](const TextSpan& s) { return !s.rect.valid(); });
}

}  // namespace morvent::utils
