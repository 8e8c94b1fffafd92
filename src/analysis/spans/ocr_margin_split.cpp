/*
 * Cuts a margin line into separate items by matching two independent views of it: the word
 * boundaries in the recognised characters and the gaps between ink clusters measured on the
 * raster. A span first passes the cheap tests on axis, position and text, and only then is its ink
 * measured. Clusters are grouped into words, the gaps that stand out are chosen as cuts, and each
 * run of characters is moved onto its ink. Any disagreement between the two views leads to an
 * empty result, which keeps the span whole.
 */
#include "analysis/spans/ocr_margin_split.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "ai/ocr_line_ink.h"
#include "analysis/page_numbers/page_number_text.h"
#include "model/span_text.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using AxisMap = std::unordered_map<std::uint64_t, Point>;

bool is_separator(std::uint32_t code_point) {
  return code_point == 0 || code_point == '\t' || code_point == '\n' || code_point == '\r' ||
         code_point == ' ' || code_point == 0x3000;
}

// Positions of the span's ink characters, and after which of them a word boundary lies
// (index into the ink list of the character before the boundary).
struct InkWords {
  // For the characters "ab c", ink is {0, 1, 3} and boundaries is {1}: the boundary follows ink
  // entry 1, the "b".
  std::vector<std::size_t> ink;
  std::vector<std::size_t> boundaries;
};

InkWords ink_words(const TextSpan& span) {
  InkWords words;
  bool separated = false;
  for (std::size_t i = 0; i < span.chars.size(); ++i) {
    if (is_separator(span.chars[i].code_point)) {
      separated = true;
      continue;
    }
    // A run of separators counts as one boundary. Leading ones give none because no ink precedes
    // them, and trailing ones none because no ink follows.
    if (separated && !words.ink.empty()) words.boundaries.push_back(words.ink.size() - 1);
    words.ink.push_back(i);
    separated = false;
  }
  return words;
}

bool is_horizontal_line(const TextSpan& span, const AxisMap& axes) {
  if (span.source_line_id == 0) return false;
  const auto axis = axes.find(span.source_line_id);
  // An axis of (10, 2) still counts as horizontal, (10, 3) does not. A line without an entry in
  // the map is refused.
  return axis != axes.end() && std::abs(axis->second.y) <= 0.2f * std::abs(axis->second.x);
}

bool in_margin_quarter(const Rect& line, float raster_height) {
  constexpr float kMarginShare = 0.25f;
  // The whole line box has to lie in the quarter: on a raster 1000 high, its bottom at 250 or
  // above, or its top at 750 or below.
  return raster_height > 0.0f &&
         (line.bottom <= kMarginShare * raster_height || line.top >= (1.0f - kMarginShare) * raster_height);
}

// Clusters merged while the gap to the group before is below `threshold`, and the gaps kept.
struct Grouping {
  std::vector<Rect> groups;
  std::vector<float> gaps;
};

Grouping group_clusters(const std::vector<Rect>& clusters, float threshold) {
  // Needs at least one cluster. There is always one gap fewer than groups, and gap j lies between
  // groups j and j + 1.
  Grouping grouping{{clusters.front()}, {}};
  for (std::size_t i = 1; i < clusters.size(); ++i) {
    const float gap = clusters[i].left - grouping.groups.back().right;
    if (gap < threshold) {
      grouping.groups.back().union_rect(clusters[i], true);
    } else {
      grouping.gaps.push_back(gap);
      grouping.groups.push_back(clusters[i]);
    }
  }
  return grouping;
}

// Groups whose gaps stand for the line's word boundaries: when one gap too many is found and
// the last word gap clearly outweighs the rest, the smaller ones are closed.
Grouping word_grouping(const std::vector<Rect>& clusters, std::size_t boundaries, float height) {
  Grouping grouping = group_clusters(clusters, std::max(2.0f, 0.12f * height));
  if (grouping.gaps.size() != boundaries + 1) return grouping;
  std::vector<float> sorted = grouping.gaps;
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  // Needs at least one boundary, or the index would wrap. With two boundaries and gaps 40, 12 and
  // 5, 12 is at least 1.5 * 5, so regrouping at 12 closes the 5 and keeps the 12, as only gaps
  // below the threshold merge.
  if (sorted[boundaries - 1] >= 1.5f * sorted[boundaries]) {
    grouping = group_clusters(clusters, sorted[boundaries - 1]);
  }
  return grouping;
}

// Indices of the gaps wide enough to separate items; empty when the line reads as one.
std::vector<std::size_t> big_gaps(const std::vector<float>& gaps, float height) {
  // With fewer than three gaps a median says little, so the line height alone decides. Gaps 10, 12
  // and 90 at height 20 have median 12 and threshold max(30, 20), which leaves only the 90.
  float threshold = height;
  if (gaps.size() >= 3) {
    std::vector<float> ascending = gaps;
    std::sort(ascending.begin(), ascending.end());
    const float median = ascending[(gaps.size() - 1) / 2];
    if (median <= 0.0f) return {};
    threshold = std::max(2.5f * median, height);
  }
  std::vector<std::size_t> big;
  float largest_small = 0.0f;
  float smallest_big = INFINITY;
  for (std::size_t j = 0; j < gaps.size(); ++j) {
    if (gaps[j] >= threshold) {
      big.push_back(j);
      smallest_big = std::min(smallest_big, gaps[j]);
    } else {
      largest_small = std::max(largest_small, gaps[j]);
    }
  }
  // Big gaps must be at least twice the widest small one. At height 30, gaps 20 and 35 give no
  // cut, since 35 is less than 40.
  if (largest_small > 0.0f && smallest_big < 2.0f * largest_small) return {};
  return big;
}

// Left and right edge of the valid boxes of the piece's ink characters.
std::optional<std::pair<float, float>> ink_extent(const std::vector<Char>& chars) {
  float left = INFINITY;
  float right = -INFINITY;
  for (const Char& c : chars) {
    if (is_separator(c.code_point) || !c.box.valid()) continue;
    left = std::min(left, c.box.left);
    right = std::max(right, c.box.right);
  }
  // Without a usable character the edges keep their infinite start values and the difference is
  // negative, so this also covers the empty case.
  if (!(right - left > 0.0f) || !std::isfinite(right - left)) return std::nullopt;
  return std::make_pair(left, right);
}

// The piece of `span` holding chars [first, last], moved onto the ink of groups [g0, g1];
// none when the characters and the ink do not agree.
std::optional<TextSpan> piece(const TextSpan& span, std::size_t first, std::size_t last, float g0, float g1,
                              float height, bool later) {
  TextSpan part = span;
  part.chars.assign(span.chars.begin() + static_cast<std::ptrdiff_t>(first),
                    span.chars.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  const auto extent = ink_extent(part.chars);
  if (!extent || !(g1 - g0 > 0.0f) || !std::isfinite(g1 - g0)) return std::nullopt;
  const auto [a, e] = *extent;
  float ratio = 1.0f;
  // Only ink wider than eight line heights is used to rescale the characters; shorter runs are
  // just shifted. With height 20, ink 300 to 500 and characters 290 to 540, the ratio is 0.8 and x
  // = 540 lands on 500.
  if (g1 - g0 > 8.0f * height) {
    ratio = (g1 - g0) / (e - a);
    if (!(ratio >= 0.5f && ratio <= 2.0f)) return std::nullopt;
  }
  // Written as a negated comparison so that NaN is rejected too, like a left edge more than three
  // line heights off.
  if (!(std::abs(g0 - a) <= 3.0f * height)) return std::nullopt;
  const auto moved = [&](float x) { return g0 + ratio * (x - a); };
  Rect box;
  // Separators inside the piece move along with the ink, so the spacing between words stays
  // consistent.
  for (Char& c : part.chars) {
    c.box.left = moved(c.box.left);
    c.box.right = moved(c.box.right);
    c.origin.x = moved(c.origin.x);
    box.union_rect(c.box, false);
  }
  part.rect = box;
  part.line_rect = box;
  part.char_count = static_cast<std::int32_t>(part.chars.size());
  part.overlays.clear();
  part.is_split_piece = later;
  part.split_piece = later ? 1 : 0;
  // The copied text still covers the whole span, so it is set anew once the characters are final.
  set_span_text(part);
  return part;
}

// The pieces of a margin line cut at its big ink gaps; empty when it stays whole.
std::vector<TextSpan> split_pieces(const TextSpan& span, const InkWords& words, const std::vector<Rect>& clusters) {
  const float height = clusters.front().height();
  const std::size_t boundaries = words.boundaries.size();
  const Grouping grouping = word_grouping(clusters, boundaries, height);
  // Equal counts let gap j stand for word boundary j, which the cuts below rely on when they use
  // one index for both lists.
  if (grouping.gaps.size() != boundaries) return {};
  const std::vector<std::size_t> big = big_gaps(grouping.gaps, height);
  if (big.empty()) return {};
  std::vector<TextSpan> pieces;
  // One big gap makes two pieces. With three boundaries and big gap 2, the first takes groups 0 to
  // 2 and ink up to boundaries[2], the second group 3 and the remaining ink. Separators at the cut
  // fall into neither piece.
  for (std::size_t k = 0; k <= big.size(); ++k) {
    const std::size_t first_group = k == 0 ? 0 : big[k - 1] + 1;
    const std::size_t last_group = k == big.size() ? grouping.groups.size() - 1 : big[k];
    const std::size_t first_ink = k == 0 ? 0 : words.boundaries[big[k - 1]] + 1;
    const std::size_t last_ink = k == big.size() ? words.ink.size() - 1 : words.boundaries[big[k]];
    std::optional<TextSpan> part = piece(span, words.ink[first_ink], words.ink[last_ink],
                                         grouping.groups[first_group].left,
                                         grouping.groups[last_group].right, height, k > 0);
    // One piece that does not fit discards them all, so characters are never lost to a partial
    // split.
    if (!part) return {};
    pieces.push_back(std::move(*part));
  }
  return pieces;
}

std::vector<TextSpan> margin_pieces(const cv::Mat& raster, float raster_height, const AxisMap& axes,
                                    const TextSpan& span) {
  // A span not marked as OCR gets through only when it has a source font.
  if (!is_horizontal_line(span, axes) || (!span.is_ocr && span.source_font == nullptr)) return {};
  const InkWords words = ink_words(span);
  if (words.ink.size() < 2 || words.boundaries.empty()) return {};
  const Rect& line = span.line_rect.valid() ? span.line_rect : span.rect;
  if (!in_margin_quarter(line, raster_height)) return {};
  if (!conversion::common::has_running_margin_edge_page_number_token(span.text)) return {};
  std::vector<Rect> clusters;
  if (!OcrLineInk::measure_ocr_line_ink_clusters(raster, line, clusters)) return {};
  return split_pieces(span, words, clusters);
}

}  // namespace

void OcrMarginSplit::split_running_margin_ocr_spans(const cv::Mat& raster, float raster_height,
                                                    const AxisMap& axes, std::vector<TextSpan>& spans) {
  std::vector<TextSpan> result;
  result.reserve(spans.size());
  for (TextSpan& span : spans) {
    // The pieces are copies made from a const span, so the original is still intact to be moved on
    // when there are none.
    std::vector<TextSpan> pieces = margin_pieces(raster, raster_height, axes, span);
    if (pieces.empty()) {
      result.push_back(std::move(span));
    } else {
      std::move(pieces.begin(), pieces.end(), std::back_inserter(result));
    }
  }
  spans = std::move(result);
}

}  // namespace morvent::utils
