#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/geometry/visible_glyphs.h"
#include "analysis/merging/visual_line.h"
#include "analysis/page_layout/flow_text_split.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::TextLine;

// A pitch exceeding the median one by this share of the taller line's measure opens a paragraph.
constexpr float kGapShareOfLine = 0.75f;
// The smallest edge difference (share of the font size, and points) that tells two edges apart.
constexpr float kEdgeShareOfFont = 0.35f;
constexpr float kMinEdgeDifference = 1.5f;
// An indented line ending this share of the font size short of the block's right edge is a
// paragraph's last line.
constexpr float kShortLineShareOfFont = 0.8f;
constexpr std::size_t kMinHangingLines = 4;
constexpr std::size_t kMinIndentLines = 5;
constexpr float kMaxIndentFontSizes = 4.0f;

bool is_finite_positive(float v) { return std::isfinite(v) && v > 0.0f; }

float lower_median(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) / 2];
}

float edge_difference(float font_size) { return std::max(kEdgeShareOfFont * font_size, kMinEdgeDifference); }

// Lines whose pitch from the line above exceeds the median pitch by 0.75 of their measure.
void mark_paragraph_gaps(const std::vector<TextLine>& lines, LineMarks& breaks) {
  std::vector<float> pitches;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const float pitch = lines[i].rect.top - lines[i - 1].rect.top;
    if (!utils::VisualLine::is_same_visual_line(lines[i - 1], lines[i]) && is_finite_positive(pitch)) {
      pitches.push_back(pitch);
    }
  }
  const float median = lower_median(pitches);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (utils::VisualLine::is_same_visual_line(lines[i - 1], lines[i])) continue;
    const float pitch = lines[i].rect.top - lines[i - 1].rect.top;
    const float measure = std::max(flow_line_measure(lines[i - 1]), flow_line_measure(lines[i]));
    if (is_finite_positive(median) && is_finite_positive(pitch) && is_finite_positive(measure) &&
        pitch - median >= kGapShareOfLine * measure) {
      breaks[i] = 1;
    }
  }
}

// The largest run font size when every line has a valid box and runs, and every line (ocr) has
// an OCR-referencing run or (native) no line has one; none otherwise.
std::optional<float> uniform_font_size(const std::vector<TextLine>& lines, bool ocr) {
  float size = 0.0f;
  for (const TextLine& line : lines) {
    if (!line.rect.valid() || line.spans.empty()) return std::nullopt;
    const bool has_ocr = std::any_of(line.spans.begin(), line.spans.end(), utils::has_ocr_layout_provenance);
    if (has_ocr != ocr) return std::nullopt;
    for (const auto& span : line.spans) size = std::max(size, span.style.font_size);
  }
  if (size <= 0.0f) return std::nullopt;
  return size;
}

// The index i of the first largest gap sorted[i] - sorted[i - 1] (at least two values).
std::size_t first_largest_gap(const std::vector<float>& sorted) {
  std::size_t widest = 1;
  for (std::size_t i = 2; i < sorted.size(); ++i) {
    if (sorted[i] - sorted[i - 1] > sorted[widest] - sorted[widest - 1]) widest = i;
  }
  return widest;
}

// OCR text with a hanging layout: a line that returns to the outer edge after an indented one
// starts a paragraph.
void mark_ocr_hanging_returns(const std::vector<TextLine>& lines, LineMarks& breaks) {
  if (lines.size() < kMinHangingLines) return;
  const std::optional<float> font = uniform_font_size(lines, true);
  if (!font) return;
  std::vector<float> lefts;
  for (const TextLine& line : lines) lefts.push_back(line.rect.left);
  std::vector<float> sorted = lefts;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t widest = first_largest_gap(sorted);
  const float split = (sorted[widest] + sorted[widest - 1]) / 2.0f;
  const auto outer = std::count_if(lefts.begin(), lefts.end(), [split](float x) { return x < split; });
  const auto inner = static_cast<std::ptrdiff_t>(lefts.size()) - outer;
  if (sorted[widest] - sorted[widest - 1] < edge_difference(*font) || outer < 2 || inner < 2 || lefts[0] >= split) {
    return;
  }
  for (std::size_t i = 1; i < lefts.size(); ++i) {
    if (lefts[i - 1] >= split && lefts[i] < split) breaks[i] = 1;
  }
}

float first_visible_x(const TextLine& line) {
  float x = line.rect.left;
  utils::VisibleGlyphs::get_first_visible_text_origin_x(line, &x);
  return x;
}

// The index of the one largest gap of the sorted edges; none when another gap equals it.
std::optional<std::size_t> single_largest_gap(const std::vector<float>& sorted) {
  const std::size_t widest = first_largest_gap(sorted);
  const float gap = sorted[widest] - sorted[widest - 1];
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (i != widest && sorted[i] - sorted[i - 1] >= gap) return std::nullopt;
  }
  return widest;
}

// Indented lines that follow an outdented one, for blocks whose first line is indented.
std::vector<std::size_t> indented_first_lines(const std::vector<float>& xs, float split) {
  std::vector<std::size_t> starts;
  if (xs[0] < split) return starts;
  bool outdented_seen = false;
  for (std::size_t i = 1; i < xs.size(); ++i) {
    if (xs[i] >= split && outdented_seen) {
      starts.push_back(i);
      outdented_seen = false;
    } else if (xs[i] < split) {
      outdented_seen = true;
    }
  }
  return starts;
}

// The first visible x of each line and the block's right edge.
struct LineEdges {
  std::vector<float> xs;
  float right = 0.0f;
};

LineEdges line_edges(const std::vector<TextLine>& lines) {
  LineEdges edges{{}, lines[0].rect.right};
  for (const TextLine& line : lines) {
    edges.xs.push_back(first_visible_x(line));
    edges.right = std::max(edges.right, line.rect.right);
  }
  return edges;
}

// Native text with indented first lines or outdented paragraph starts.
void mark_native_indents(const std::vector<TextLine>& lines, LineMarks& breaks) {
  if (lines.size() < kMinIndentLines) return;
  const std::optional<float> font = uniform_font_size(lines, false);
  if (!font) return;
  const auto [xs, right] = line_edges(lines);
  std::vector<float> sorted = xs;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t k = sorted.size();
  const std::optional<std::size_t> h = single_largest_gap(sorted);
  if (!h || *h < 2 || k - *h < 3 || sorted[*h + (k - *h) / 2] - sorted[*h / 2] < edge_difference(*font)) return;
  const float split = (sorted[*h - 1] + sorted[*h]) / 2.0f;
  std::vector<std::size_t> starts;
  for (std::size_t i = 1; i < xs.size(); ++i) {
    if (xs[i] < split && xs[i - 1] >= split && lines[i - 1].rect.right <= right - kShortLineShareOfFont * *font) {
      starts.push_back(i);
    }
  }
  if (k - *h <= *h || starts.empty()) starts = indented_first_lines(xs, split);
  if (starts.size() < 2) return;
  for (std::size_t i : starts) breaks[i] = 1;
}

// Native text flush at one edge but for one indented line after the first (of at most four font
// sizes) that runs to the block's other edge and is followed by flush lines: that line opens a
// paragraph of running text. The first line may be indented too, by the same amount when a
// paragraph lies between the two.
void mark_lone_indented_start(const std::vector<TextLine>& lines, LineMarks& breaks) {
  if (lines.size() < kMinIndentLines) return;
  const std::optional<float> font = uniform_font_size(lines, false);
  if (!font) return;
  const auto [xs, right] = line_edges(lines);
  const float outer = *std::min_element(xs.begin(), xs.end());
  const float tolerance = edge_difference(*font);
  std::vector<std::size_t> indented;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (xs[i] - outer >= tolerance) indented.push_back(i);
  }
  if (indented.empty() || indented.size() > 2 || (indented.size() == 2 && indented[0] != 0)) return;
  const std::size_t start = indented.back();
  if (start == 0 || start + 2 > lines.size() || xs[start] - outer > kMaxIndentFontSizes * *font ||
      lines[start].rect.right < right - kShortLineShareOfFont * *font) {
    return;
  }
  if (indented.size() == 2 && start >= 2 && std::fabs(xs[start] - xs[0]) >= tolerance) return;
  breaks[start] = 1;
}

}  // namespace

LineMarks get_paragraph_break_marks(const std::vector<TextLine>& lines) {
  LineMarks breaks(lines.size(), 0);
  mark_paragraph_gaps(lines, breaks);
  mark_ocr_hanging_returns(lines, breaks);
  mark_native_indents(lines, breaks);
  mark_lone_indented_start(lines, breaks);
  return breaks;
}

}  // namespace morvent::core
