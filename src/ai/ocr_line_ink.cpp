#include "ai/ocr_line_ink.h"

#include "ai/ink_components.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using LineKey = OcrLineInk::LineKey;

constexpr std::uint32_t kIdeographicSpace = 0x3000;

bool is_ink_char(const Char& ch) {
  switch (ch.code_point) {
    case 0:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case kIdeographicSpace:
      return false;
    default:
      return true;
  }
}

bool takes_part(const TextSpan& span) {
  return (span.is_ocr || span.source_font != nullptr) && OcrLineInk::ocr_line_key(span) != 0;
}

// The unit reading direction in raster space (y down) and whether it leans horizontal.
struct Axis {
  float x = 1.0f;
  float y = 0.0f;
  bool horizontal = true;
};

std::optional<Axis> span_axis(const std::unordered_map<LineKey, Point>& axis_points, LineKey key) {
  const auto found = axis_points.find(key);
  if (found == axis_points.end()) return std::nullopt;
  const Point direction = found->second;
  const float length = std::hypot(direction.x, direction.y);
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(length) ||
      !(length > 0.0f)) {
    return std::nullopt;
  }
  Axis axis{direction.x / length, -direction.y / length, true};
  axis.horizontal = std::fabs(axis.y) <= std::fabs(axis.x);
  return axis;
}

float centre_on(const Rect& box, bool horizontal) {
  return horizontal ? (box.left + box.right) * 0.5f : (box.top + box.bottom) * 0.5f;
}

// Index of the nearest character before (step -1) or after (step +1) `k` with a valid box.
std::optional<std::size_t> valid_neighbour(const std::vector<Char>& chars, std::size_t k, int step) {
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(k) + step;
       i >= 0 && i < static_cast<std::ptrdiff_t>(chars.size()); i += step) {
    if (chars[static_cast<std::size_t>(i)].box.valid()) return static_cast<std::size_t>(i);
  }
  return std::nullopt;
}

struct CharCell {
  Rect cell;
  Rect seed_box;  // the character's box, extended for a last character
};

Rect square_around(const Rect& box) {
  const float side = std::max(box.width(), box.height());
  const float cx = (box.left + box.right) * 0.5f;
  const float cy = (box.top + box.bottom) * 0.5f;
  return {cx - side * 0.5f, cy - side * 0.5f, cx + side * 0.5f, cy + side * 0.5f};
}

// Low and high edges of a box along the leading direction.
float& low_edge(Rect& box, bool horizontal) { return horizontal ? box.left : box.top; }
float& high_edge(Rect& box, bool horizontal) { return horizontal ? box.right : box.bottom; }

// The cell of character k: its box joined with the line box, cut halfway to its neighbours
// along the reading direction when the span has an axis.
CharCell char_cell(const TextSpan& span, std::size_t k, const std::optional<Axis>& axis) {
  const Rect& box = span.chars[k].box;
  if (!box.valid()) return {box, box};
  Rect united = span.line_rect.valid() ? span.line_rect : span.rect;
  united.union_rect(box, false);
  if (span.chars.size() == 1) return {square_around(united), box};
  if (!axis) return {united, box};
  const bool horizontal = axis->horizontal;
  const float centre = centre_on(box, horizontal);
  Rect cell = united;
  Rect seed_box = box;
  const auto before = valid_neighbour(span.chars, k, -1);
  const auto after = valid_neighbour(span.chars, k, 1);
  if (before) low_edge(cell, horizontal) = (centre + centre_on(span.chars[*before].box, horizontal)) * 0.5f;
  if (after) {
    high_edge(cell, horizontal) = (centre + centre_on(span.chars[*after].box, horizontal)) * 0.5f;
  } else if (before) {
    const float step = std::fabs(centre - centre_on(span.chars[*before].box, horizontal));
    high_edge(seed_box, horizontal) += step;
    high_edge(cell, horizontal) = std::max(high_edge(united, horizontal), high_edge(seed_box, horizontal));
  }
  if (!cell.valid()) cell = box;
  return {cell, seed_box.valid() ? seed_box : box};
}

bool inside_image(const Rect& cell, const cv::Mat& image) {
  return std::floor(cell.left) >= 0 && std::floor(cell.top) >= 0 && std::ceil(cell.right) <= image.cols &&
         std::ceil(cell.bottom) <= image.rows;
}

// Ink strength against the background along the ink direction, binarised with Otsu: the root
// mean square difference from the background, rounded, where the pixel differs towards the ink.
// The background and the direction are whole numbers, so the sums are exact in integers; no
// square root of a whole number over 3 lies within 1e-4 of a half, so adding a half and
// truncating rounds it as lround does.
cv::Mat ink_mask(const cv::Mat& crop, const std::array<double, 3>& background, const cv::Vec3d& direction) {
  const std::array<int, 3> ground = {static_cast<int>(background[0]), static_cast<int>(background[1]),
                                     static_cast<int>(background[2])};
  const std::array<std::int64_t, 3> towards = {static_cast<std::int64_t>(direction[0]),
                                               static_cast<std::int64_t>(direction[1]),
                                               static_cast<std::int64_t>(direction[2])};
  cv::Mat mask(crop.size(), CV_8UC1, cv::Scalar(0));
  const int channels = crop.channels();
  const int next = channels == 1 ? 0 : 1;  // a gray pixel gives its value to all three
  for (int y = 0; y < crop.rows; ++y) {
    const unsigned char* pixel = crop.ptr<unsigned char>(y);
    unsigned char* out = mask.ptr<unsigned char>(y);
    for (int x = 0; x < crop.cols; ++x, pixel += channels) {
      const int d0 = pixel[0] - ground[0];
      const int d1 = pixel[next] - ground[1];
      const int d2 = pixel[2 * next] - ground[2];
      if (d0 * towards[0] + d1 * towards[1] + d2 * towards[2] <= 0) continue;
      out[x] = static_cast<unsigned char>(std::sqrt((d0 * d0 + d1 * d1 + d2 * d2) / 3.0) + 0.5);
    }
  }
  cv::threshold(mask, mask, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  return mask;
}

// Width of the union of the intervals p ± h of every ink pixel, p its centre projected across
// the reading direction.
float normal_thickness(const cv::Mat& mask, const Axis& axis) {
  const double half = (std::fabs(axis.x) + std::fabs(axis.y)) * 0.5;
  std::vector<std::pair<double, double>> spans;
  for (int y = 0; y < mask.rows; ++y) {
    const unsigned char* row = mask.ptr<unsigned char>(y);
    for (int x = 0; x < mask.cols; ++x) {
      if (row[x] == 0) continue;
      const double p = -axis.y * (x + 0.5) + axis.x * (y + 0.5);
      spans.emplace_back(p - half, p + half);
    }
  }
  if (spans.empty()) return 0.0f;
  std::sort(spans.begin(), spans.end());
  double width = 0.0;
  auto [start, end] = spans.front();
  for (const auto& [low, high] : spans) {
    if (low > end) {
      width += end - start;
      start = low;
    }
    end = std::max(end, high);
  }
  return static_cast<float>(width + (end - start));
}

struct LineMeasures {
  std::unordered_map<LineKey, int> ink_chars;
  std::unordered_map<LineKey, std::vector<float>> values;
  std::set<LineKey> clipped;
};

// What one character's ink gives: its box in raster pixels and its thickness value.
struct CharInk {
  Rect box;
  std::optional<float> thickness;  // only with an axis and at least one ink pixel
};

std::optional<CharInk> measure_char(const cv::Mat& image, const TextSpan& span, const CharCell& cell,
                                    const std::optional<Axis>& axis) {
  const cv::Rect area = OcrLineInk::image_rect_for_source_rect(cell.cell, image);
  if (area.empty()) return std::nullopt;
  const std::array<double, 3> background = border_median_bgr(image, area);
  const cv::Vec3d direction(span.style.color.b - background[0], span.style.color.g - background[1],
                            span.style.color.r - background[2]);
  if (direction.dot(direction) == 0.0) return std::nullopt;
  cv::Mat mask = ink_mask(image(area), background, direction);
  const cv::Rect seed = OcrLineInk::image_rect_for_source_rect(cell.seed_box, image) & area;
  keep_seeded_ink(mask, seed.empty() ? cv::Rect() : seed - area.tl());
  const cv::Rect ink = cv::boundingRect(mask);
  CharInk result;
  if (!ink.empty()) {
    result.box = {static_cast<float>(area.x + ink.x), static_cast<float>(area.y + ink.y),
                  static_cast<float>(area.x + ink.x + ink.width),
                  static_cast<float>(area.y + ink.y + ink.height)};
    if (axis) result.thickness = normal_thickness(mask, *axis);
  }
  return result;
}

}  // namespace

LineKey OcrLineInk::ocr_line_key(const TextSpan& span) {
  if (span.source_line_id != 0) return span.source_line_id;
  return static_cast<LineKey>(reinterpret_cast<std::uintptr_t>(span.source_font));
}

namespace {

// The value a character gives its line, and whether the line is marked as clipped.
void collect_char(LineMeasures& measures, LineKey key, const CharInk& ink, bool single_ink_char, bool inside,
                  bool has_axis) {
  std::optional<float> value;
  if (single_ink_char) {
    value = std::max(ink.box.width(), ink.box.height());
  } else if (!has_axis) {
    value = ink.box.height();
  } else {
    value = ink.thickness;
  }
  const bool usable = value && std::isfinite(*value) && *value > 0.0f;
  if (usable && inside) {
    measures.values[key].push_back(*value);
  } else if (has_axis && !inside) {
    measures.clipped.insert(key);
  }
}

void measure_span(const cv::Mat& image, const TextSpan& span, const std::optional<Axis>& axis,
                  LineMeasures& measures, std::unordered_map<LineKey, Rect>& ink_rects) {
  const LineKey key = OcrLineInk::ocr_line_key(span);
  const bool single_ink_char = measures.ink_chars[key] == 1;
  Rect span_ink;
  for (std::size_t k = 0; k < span.chars.size(); ++k) {
    if (!is_ink_char(span.chars[k])) continue;
    const CharCell cell = char_cell(span, k, axis);
    const std::optional<CharInk> ink = measure_char(image, span, cell, axis);
    if (!ink || !ink->box.valid()) continue;
    span_ink.union_rect(ink->box, false);
    collect_char(measures, key, *ink, single_ink_char, inside_image(cell.cell, image), axis.has_value());
  }
  if (!span_ink.valid()) return;
  const auto [entry, added] = ink_rects.try_emplace(key, span_ink);
  if (!added) entry->second.union_rect(span_ink, false);
}

float median_of(std::vector<float>& values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) * 0.5f;
}

}  // namespace

void OcrLineInk::measure_ocr_line_ink_rects(const cv::Mat& image, const std::vector<TextSpan>& spans,
                                            const std::unordered_map<LineKey, Point>& axis_points,
                                            std::unordered_map<LineKey, Rect>& ink_rects,
                                            std::unordered_map<LineKey, float>& normal_extents) {
  if (image.empty() || image.depth() != CV_8U || image.channels() == 2 || image.channels() > 4) return;
  LineMeasures measures;
  for (const TextSpan& span : spans) {
    if (!takes_part(span)) continue;
    measures.ink_chars[ocr_line_key(span)] +=
        static_cast<int>(std::count_if(span.chars.begin(), span.chars.end(), is_ink_char));
  }
  for (const TextSpan& span : spans) {
    if (takes_part(span))
      measure_span(image, span, span_axis(axis_points, ocr_line_key(span)), measures, ink_rects);
  }
  for (auto& [key, values] : measures.values) {
    const float median = median_of(values);
    if (std::isfinite(median) && median > 0.0f) normal_extents[key] = median;
  }
  for (LineKey key : measures.clipped) {
    if (measures.values.count(key) == 0) normal_extents[key] = 0.0f;
  }
}

}  // namespace morvent::utils
