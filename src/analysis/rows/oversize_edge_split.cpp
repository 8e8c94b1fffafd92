#include "analysis/rows/oversize_edge_split.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/rows/span_rebuild.h"
#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

constexpr std::size_t kMinEdgeSplitChars = 3;
// A glyph taller than this many median heights (of at least 1) is oversize.
constexpr float kOversizeRatio = 1.8f;

// No visible character can be oversize: fewer than kMinEdgeSplitChars of them, or none taller
// than the limit the lowest one sets. The median is at least the lowest height, so its limit
// is at least that one.
bool clearly_without_oversize(const TextSpan& span) {
  std::size_t visible = 0;
  float lowest = 0.0f;
  float tallest = 0.0f;
  for (const Char& c : span.chars) {
    if (!is_meaningful_layout_char(c)) continue;
    const float height = c.box.height();
    lowest = visible == 0 ? height : std::min(lowest, height);
    tallest = visible == 0 ? height : std::max(tallest, height);
    ++visible;
  }
  return visible < kMinEdgeSplitChars || tallest <= std::max(lowest, 1.0f) * kOversizeRatio;
}

// The index of the one oversize visible character; nothing for none or several.
std::optional<std::size_t> single_oversize_index(const TextSpan& span) {
  if (clearly_without_oversize(span)) return std::nullopt;
  std::vector<float> heights;
  heights.reserve(span.chars.size());
  for (const Char& c : span.chars) {
    if (is_meaningful_layout_char(c)) heights.push_back(c.box.height());
  }
  if (heights.size() < kMinEdgeSplitChars) return std::nullopt;
  const float limit = std::max(median_value(std::move(heights)), 1.0f) * kOversizeRatio;
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < span.chars.size(); ++i) {
    const Char& c = span.chars[i];
    if (!is_meaningful_layout_char(c) || !(c.box.height() > limit)) continue;
    if (found) return std::nullopt;
    found = i;
  }
  return found;
}

bool none_visible(std::vector<Char>::const_iterator first, std::vector<Char>::const_iterator last) {
  return std::none_of(first, last, [](const Char& c) { return is_meaningful_layout_char(c); });
}

}  // namespace

std::vector<TextSpan> split_oversize_edge_char(const TextSpan& span) {
  if (span.chars.size() < kMinEdgeSplitChars || !span.rect.valid() ||
      span.orientation == nimbel::common::Orientation::kVertical) {
    return {};
  }
  const std::optional<std::size_t> index = single_oversize_index(span);
  if (!index) return {};
  const auto edge_char = span.chars.begin() + static_cast<std::ptrdiff_t>(*index);
  const bool leads = none_visible(span.chars.begin(), edge_char);
  if (!leads && !none_visible(edge_char + 1, span.chars.end())) return {};
  std::vector<Char> rest(span.chars.begin(), edge_char);
  rest.insert(rest.end(), edge_char + 1, span.chars.end());
  TextSpan edge_piece = make_rebuilt_piece(span, {*edge_char});
  TextSpan rest_piece = make_rebuilt_piece(span, std::move(rest));
  if (!is_retained_piece(edge_piece) || !is_retained_piece(rest_piece)) return {};
  if (leads) return {std::move(edge_piece), std::move(rest_piece)};
  return {std::move(rest_piece), std::move(edge_piece)};
}

}  // namespace morvent::utils
