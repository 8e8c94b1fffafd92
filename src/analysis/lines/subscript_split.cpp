#include "analysis/lines/subscript_split.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/code_point_classes.h"
#include "model/layout_chars.h"
#include "model/rotation_tolerance.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// A host glyph is at least this share of the reference height; a subscript at most kSmallShare.
constexpr float kFullShare = 0.9f;
constexpr float kSmallShare = 0.85f;
// Baseline tolerance: a share of the font size, at least kMinBaselineTolerance points.
constexpr float kBaselineShare = 0.05f;
constexpr float kMinBaselineTolerance = 0.5f;
// Largest gap between host and subscript glyph: a share of the font size, at least 0.5 pt.
constexpr float kHostGapShare = 0.25f;
constexpr float kMinHostGap = 0.5f;
// A baseline shift up to this is treated as none.
constexpr float kShiftTolerance = 0.01f;

bool is_white(const Char& c) { return is_layout_whitespace(c.code_point); }

bool span_is_eligible(const TextSpan& span) {
  const nimbel::common::Style& style = span.style;
  return !span.is_ocr && span.orientation != nimbel::common::Orientation::kVertical &&
         std::fabs(span.rotation) <= nimbel::common::kRotationTolerance && span.overlays.empty() &&
         !style.trailing_flags[1] && !style.superscript && !style.subscript &&
         std::fabs(style.baseline_shift) <= kShiftTolerance && span.chars.size() >= 2 &&
         is_positive_finite(style.font_size);
}

// A visible character with a metric height and a finite pen y: one that sets the reference
// height and may be a subscript.
bool is_measured(const Char& c) { return !is_white(c) && char_metric_extent(c) > 0.0f && std::isfinite(c.origin.y); }

// Median metric height of the measured characters; 0 for fewer than two.
float reference_height(const TextSpan& span) {
  std::vector<float> heights;
  for (const Char& c : span.chars) {
    if (is_measured(c)) heights.push_back(char_metric_extent(c));
  }
  return heights.size() < 2 ? 0.0f : median_value(std::move(heights));
}

// Every measured character has the same metric height (the usual case): that height is then
// the reference, and none is small enough beside it to be a subscript.
bool measured_heights_agree(const TextSpan& span) {
  float first = 0.0f;
  for (const Char& c : span.chars) {
    if (!is_measured(c)) continue;
    const float h = char_metric_extent(c);
    if (first == 0.0f) {
      first = h;
    } else if (h != first) {
      return false;
    }
  }
  return true;
}

// Median pen y of the full-size visible characters; NaN for none.
float dominant_baseline(const TextSpan& span, float reference) {
  std::vector<float> ys;
  for (const Char& c : span.chars) {
    if (!is_white(c) && std::isfinite(c.origin.y) && char_metric_extent(c) >= kFullShare * reference) {
      ys.push_back(c.origin.y);
    }
  }
  return ys.empty() ? NAN : median_value(std::move(ys));
}

std::vector<bool> mark_subscripts(const TextSpan& span, float reference, float baseline, float tol) {
  std::vector<bool> marks(span.chars.size(), false);
  for (std::size_t i = 0; i < span.chars.size(); ++i) {
    const Char& c = span.chars[i];
    const float h = char_metric_extent(c);
    if (is_white(c) || !(h > 0.0f && h <= kSmallShare * reference) || !std::isfinite(c.origin.y)) {
      continue;
    }
    const bool low = c.origin.y >= baseline + tol;
    const bool after_marked = i > 0 && marks[i - 1];
    marks[i] = low && (after_marked || has_adjacent_dominant_baseline_host(
                                           span, static_cast<unsigned>(i), reference, baseline, tol));
  }
  return marks;
}

TextSpan make_piece(const TextSpan& span, std::vector<Char> chars, bool subscript) {
  TextSpan piece = span;
  piece.chars = std::move(chars);
  piece.text.clear();
  piece.font_plan = nimbel::common::ResolvedFontPlanSnapshot{};
  piece.source_index = piece.chars.empty() ? -1 : piece.chars.front().char_index;
  if (subscript) {
    piece.style.subscript = true;
    piece.style.superscript = false;
    piece.style.baseline_shift = 0.0f;
  }
  piece.cleanup(true);
  return piece;
}

void append_pieces(const TextSpan& span, const std::vector<bool>& marks, std::vector<TextSpan>& out) {
  std::size_t start = 0;
  for (std::size_t i = 1; i <= marks.size(); ++i) {
    if (i < marks.size() && marks[i] == marks[start]) continue;
    std::vector<Char> run(span.chars.begin() + static_cast<std::ptrdiff_t>(start),
                          span.chars.begin() + static_cast<std::ptrdiff_t>(i));
    out.push_back(make_piece(span, std::move(run), marks[start]));
    start = i;
  }
}

// The subscript marks of the span's glyphs; empty when nothing in it is a subscript.
std::vector<bool> subscript_marks(const TextSpan& span) {
  // The script test reads every code point's class, so it comes after the cheaper ones.
  if (!span_is_eligible(span) || measured_heights_agree(span) || span_has_unsafe_subscript_split_character(span)) {
    return {};
  }
  const float reference = reference_height(span);
  const float baseline = reference > 0.0f ? dominant_baseline(span, reference) : NAN;
  if (std::isnan(baseline)) return {};
  const float tol = std::max(kBaselineShare * span.style.font_size, kMinBaselineTolerance);
  std::vector<bool> marks = mark_subscripts(span, reference, baseline, tol);
  if (std::none_of(marks.begin(), marks.end(), [](bool m) { return m; })) return {};
  return marks;
}

}  // namespace

bool is_unsafe_subscript_split_character(wchar_t code_point) {
  const auto cp = static_cast<unsigned int>(code_point);
  switch (::utils::classify_codepoint(cp)) {
    case ::utils::Script::kThai:
    case ::utils::Script::kArabic:
    case ::utils::Script::kHebrew:
    case ::utils::Script::kIndic:
    case ::utils::Script::kCombining:
      return true;
    default:
      break;
  }
  return cp == 0x200C || cp == 0x200D || cp == 0x2060 || cp == 0xFEFF ||
         (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}

bool span_has_unsafe_subscript_split_character(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) {
    return is_unsafe_subscript_split_character(static_cast<wchar_t>(c.code_point));
  });
}

bool has_adjacent_dominant_baseline_host(const TextSpan& span, unsigned i, float reference_height,
                                         float dominant_baseline, float baseline_tolerance) {
  if (i == 0 || i >= span.chars.size()) return false;
  const Char& p = span.chars[i - 1];
  const Char& c = span.chars[i];
  if (is_white(p)) return false;
  if (!std::isfinite(p.origin.x) || !std::isfinite(p.origin.y) || !std::isfinite(c.origin.x)) {
    return false;
  }
  if (char_metric_extent(p) < kFullShare * reference_height) return false;
  if (std::fabs(p.origin.y - dominant_baseline) > baseline_tolerance) return false;
  if (!p.box.valid(-1.0f) || !c.box.valid(-1.0f)) return false;
  const float gap = c.box.left - p.box.right;
  const float g = std::max(kHostGapShare * span.style.font_size, kMinHostGap);
  return gap >= -g && gap <= g && c.origin.x >= p.origin.x;
}

void split_mixed_baseline_subscripts(nimbel::common::TextLine& line) {
  std::vector<std::vector<bool>> marks;
  marks.reserve(line.spans.size());
  bool any_split = false;
  for (const TextSpan& span : line.spans) {
    marks.push_back(subscript_marks(span));
    any_split = any_split || !marks.back().empty();
  }
  if (!any_split) return;
  std::vector<TextSpan> spans;
  spans.reserve(line.spans.size());
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    if (marks[i].empty()) {
      spans.push_back(std::move(line.spans[i]));
    } else {
      append_pieces(line.spans[i], marks[i], spans);
    }
  }
  line.spans = std::move(spans);
}

}  // namespace morvent::utils
