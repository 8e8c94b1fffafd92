/*
 * Fits the left and right edges of text line boxes to the dark pixels of a page bitmap. A line
 * that qualifies gets a search window around its box; dark pixels are counted per column of that
 * window, thin specks are filtered out, and the outermost inked columns become the new edges. Top
 * and bottom stay as they were. The object's box is rebuilt last, because it depends on the edited
 * lines, and this happens even when the bitmap is unusable.
 */
#include "analysis/page/text_edge_alignment.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;

struct Window {
  int left = 0;
  int top = 0;
  int right = 0;  // exclusive
  int bottom = 0;
};

// Two channels are refused because is_dark reads three bytes for anything but grey. The product is
// formed in size_t, so a large page cannot overflow an int, and the pixel loops rely on this check
// for their bounds.
bool has_usable_pixels(const ImageObject& bitmap) {
  const bool channels_ok = bitmap.channels == 1 || bitmap.channels >= 3;
  return channels_ok && bitmap.width > 0 && bitmap.height > 0 &&
         bitmap.pixels.size() >= static_cast<size_t>(bitmap.width) * bitmap.height * bitmap.channels;
}

bool is_ocr_line(const TextLine& line) {
  return std::all_of(line.spans.begin(), line.spans.end(), [](const nimbel::common::TextSpan& span) {
    return span.is_ocr || span.source_line_id != 0 || span.source_font != nullptr;
  });
}

bool is_alignable(const TextLine& line) {
  return line.rotation == 0.0f && line.horizontal && line.rect.valid() && line.rect.width() > 0.0f &&
         line.rect.height() > 0.0f && is_ocr_line(line);
}

std::optional<Window> search_window(const Rect& box, const ImageObject& bitmap) {
  // A box 12 high is searched 18 pixels to each side, one 3 high 6, one 30 high 20.
  const float margin = std::clamp(1.5f * box.height(), 6.0f, 20.0f);
  Window window;
  window.top = std::max(0, static_cast<int>(std::floor(box.top - 1.0f)));
  window.bottom = std::min(bitmap.height, static_cast<int>(std::ceil(box.bottom + 1.0f)) + 1);
  window.left = std::max(0, static_cast<int>(std::floor(box.left - margin)));
  window.right = std::min(bitmap.width, static_cast<int>(std::ceil(box.right + margin)) + 1);
  if (window.left >= window.right || window.top >= window.bottom) return std::nullopt;
  return window;
}

bool is_dark(const uint8_t* pixel, int channels) {
  constexpr int kDarkColourSum = 509;
  constexpr int kDarkGrey = 169;
  if (channels == 1) return pixel[0] <= kDarkGrey;
  return pixel[0] + pixel[1] + pixel[2] <= kDarkColourSum;
}

std::vector<int> dark_counts(const Window& window, const ImageObject& bitmap) {
  std::vector<int> counts(static_cast<size_t>(window.right - window.left), 0);
  for (int y = window.top; y < window.bottom; ++y) {
    const uint8_t* row = bitmap.pixels.data() + static_cast<size_t>(y) * bitmap.width * bitmap.channels;
    for (int x = window.left; x < window.right; ++x) {
      if (is_dark(row + static_cast<size_t>(x) * bitmap.channels, bitmap.channels)) ++counts[x - window.left];
    }
  }
  return counts;
}

// A column is inked with two dark pixels, or with one next to such a column, or inside a run of
// more than three single-pixel columns.
std::vector<bool> inked_columns(const std::vector<int>& counts) {
  constexpr size_t kSinglePixelRun = 3;
  const size_t n = counts.size();
  std::vector<bool> inked(n, false);
  for (size_t i = 0; i < n; ++i) {
    // Tests the raw counts, not the flags, so ink does not spread: counts 2, 1, 1, 0 mark only the
    // first two columns.
    const bool neighbour = (i > 0 && counts[i - 1] > 1) || (i + 1 < n && counts[i + 1] > 1);
    inked[i] = counts[i] > 1 || (counts[i] == 1 && neighbour);
  }
  for (size_t start = 0; start < n;) {
    size_t end = start;
    while (end < n && counts[end] == 1) ++end;
    if (end - start > kSinglePixelRun) std::fill(inked.begin() + start, inked.begin() + end, true);
    start = end == start ? start + 1 : end;
  }
  return inked;
}

void align_line(TextLine& line, const ImageObject& bitmap) {
  if (!is_alignable(line)) return;
  const std::optional<Window> window = search_window(line.rect, bitmap);
  if (!window) return;
  const std::vector<bool> inked = inked_columns(dark_counts(*window, bitmap));
  const auto first = std::find(inked.begin(), inked.end(), true);
  if (first == inked.end()) return;
  const auto last = std::find(inked.rbegin(), inked.rend(), true);
  const float left = static_cast<float>(window->left + (first - inked.begin()));
  // The reverse distance is one past the last inked column: with the window at 10 and ink in
  // columns 3 to 7, the edges become 13 and 18.
  const float right = static_cast<float>(window->left + (inked.rend() - last));
  // Ink that lies wholly in the margin belongs beside the line, so the old edges stay unless the
  // new span overlaps them.
  if (left < line.rect.right && line.rect.left < right) {
    line.rect.left = left;
    line.rect.right = right;
  }
}

}  // namespace

Rect TextEdgeAlignment::align_searchable_text_object_edges(nimbel::common::TextObject& text,
                                                           const ImageObject& bitmap) {
  if (has_usable_pixels(bitmap)) {
    for (TextLine& line : text.lines) align_line(line, bitmap);
  }
  Rect box;
  for (const TextLine& line : text.lines) {
    if (line.rect.valid()) box.union_rect(line.rect, false);
  }
  text.rect = box;
  return text.rect;
}

}  // namespace morvent::utils
