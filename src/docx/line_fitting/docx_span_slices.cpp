#include "docx/line_fitting/docx_span_slices.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "docx/line_fitting/docx_run_predicates.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "model/span_text.h"

namespace morvent::common {
namespace {

using font::FontCompensationPolicy;
using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Placeholders and rotated spans keep their characters together and take no tracking.
bool is_fixed(const TextSpan& span) { return is_boundary_placeholder(span) || !is_unrotated(span); }

// The character the overlay sits over most (ties: the nearer centre, then the earlier one);
// 0 for an overlay without a valid box, -1 for a span without characters.
int overlay_anchor(const TextSpan& span, const Rect& overlay) {
  if (span.chars.empty()) return -1;
  if (!overlay.valid()) return 0;
  const float centre = (overlay.left + overlay.right) * 0.5f;
  int best = 0;
  float best_overlap = -1.0f;
  float best_distance = 0.0f;
  for (std::size_t i = 0; i < span.chars.size(); ++i) {
    const Rect& box = span.chars[i].box;
    if (!box.valid()) continue;
    const float overlap = std::max(0.0f, std::min(overlay.right, box.right) - std::max(overlay.left, box.left));
    const float distance = std::fabs((box.left + box.right) * 0.5f - centre);
    if (overlap > best_overlap || (overlap == best_overlap && distance < best_distance)) {
      best = static_cast<int>(i);
      best_overlap = overlap;
      best_distance = distance;
    }
  }
  return best;
}

bool overlay_in_slice(const TextSpan& span, const nimbel::common::TextInlineOverlay& overlay, int b, int e) {
  const int anchor = overlay_anchor(span, overlay.rect);
  return b <= anchor && anchor < e;
}

// The attributes of a slice from `begin` once its characters and overlays are in place: the
// tab stays with a slice from 0 only; box, count and text are the characters'.
void finish_slice(TextSpan& slice, int begin) {
  if (begin > 0) {
    slice.is_split_piece = false;
    slice.tab_count = 0;
    slice.clear_leading_tab();
  }
  slice.rect = {};
  for (const Char& c : slice.chars) slice.rect.union_rect(c.box, false);
  slice.char_count = static_cast<int32_t>(slice.chars.size());
  if (slice.chars.empty()) {
    slice.text.clear();
  } else {
    utils::set_span_text(slice);
  }
}

// Gives `slice`, which holds the span's attributes and no content, the span's characters
// [begin, end) and their overlays.
void fill_slice(const TextSpan& span, int begin, int end, TextSpan& slice) {
  const int b = std::max(begin, 0);
  const int e = std::min(end, static_cast<int>(span.chars.size()));
  if (b < e) slice.chars.assign(span.chars.begin() + b, span.chars.begin() + e);
  for (const auto& overlay : span.overlays) {
    if (overlay_in_slice(span, overlay, b, e)) slice.overlays.push_back(overlay);
  }
  finish_slice(slice, begin);
}

bool has_changed_non_space(const TextSpan& span, const font::DocxTrackingDistributionResult& result,
                           std::size_t first) {
  for (std::size_t k = 0; k < span.chars.size(); ++k) {
    if (result.adjusted[first + k] && !is_space_character(span.chars[k].code_point)) return true;
  }
  return false;
}

// The end of the slice of a cut span that starts at character `b`: the characters after it
// adjusted alike and given the same spacing go with it.
std::size_t slice_end(const font::DocxTrackingDistributionResult& result, std::size_t first, std::size_t b,
                      std::size_t count) {
  std::size_t e = b + 1;
  while (e < count && result.adjusted[first + e] == result.adjusted[first + b] &&
         result.spacing_twips[first + e] == result.spacing_twips[first + b]) {
    ++e;
  }
  return e;
}

// Gives the slice that starts at character `at` of the line the spacing the result gives it.
void space_slice(TextSpan& slice, const font::DocxTrackingDistributionResult& result, std::size_t at) {
  if (result.adjusted[at]) {
    font::FontAdjuster::apply_docx_character_spacing(
        slice, FontCompensationPolicy::spacing_points(result.spacing_twips[at]), false);
  }
}

// Every cut span of the line is one slice: each is cut and spaced where it stands.
void space_whole_spans(TextLine& line, const font::DocxTrackingDistributionResult& result,
                       const std::vector<bool>& cut, DocxRunOrigins* origins) {
  std::size_t first = 0;
  for (std::size_t index = 0; index < line.spans.size(); ++index) {
    TextSpan& span = line.spans[index];
    const std::size_t count = span.chars.size();
    if (cut[index]) {
      cut_to_span_slice(span, 0, static_cast<int>(count));
      space_slice(span, result, first);
    }
    if (origins != nullptr) origins->push_back(cut[index] ? kCutDocxRun : index);
    first += count;
  }
}

// The line's spans, the cut ones in their slices, moved into a new list of `runs` runs.
void rebuild_with_slices(TextLine& line, const font::DocxTrackingDistributionResult& result,
                         const std::vector<bool>& cut, std::size_t runs, DocxRunOrigins* origins) {
  std::vector<TextSpan> spans;
  spans.reserve(runs);
  std::size_t first = 0;
  for (std::size_t index = 0; index < line.spans.size(); ++index) {
    TextSpan& span = line.spans[index];
    const std::size_t count = span.chars.size();
    if (!cut[index]) {
      spans.push_back(std::move(span));
      if (origins != nullptr) origins->push_back(index);
      first += count;
      continue;
    }
    for (std::size_t b = 0; b < count;) {
      const std::size_t e = slice_end(result, first, b, count);
      // The last slice takes the span itself: nothing reads it afterwards.
      if (e == count) {
        append_taken_span_slice(std::move(span), static_cast<int>(b), static_cast<int>(e), spans);
      } else {
        append_span_slice(span, static_cast<int>(b), static_cast<int>(e), spans);
      }
      space_slice(spans.back(), result, first + b);
      if (origins != nullptr) origins->push_back(kCutDocxRun);
      b = e;
    }
    first += count;
  }
  line.spans = std::move(spans);
}

}  // namespace

TextSpan make_span_slice(const TextSpan& span, int begin, int end) {
  TextSpan slice(span, nimbel::common::kWithoutContent);
  fill_slice(span, begin, end, slice);
  return slice;
}

void append_span_slice(const TextSpan& span, int begin, int end, std::vector<TextSpan>& out) {
  out.emplace_back(span, nimbel::common::kWithoutContent);
  fill_slice(span, begin, end, out.back());
}

void append_taken_span_slice(TextSpan&& span, int begin, int end, std::vector<TextSpan>& out) {
  out.push_back(std::move(span));
  cut_to_span_slice(out.back(), begin, end);
}

void cut_to_span_slice(TextSpan& span, int begin, int end) {
  const int b = std::max(begin, 0);
  const int e = std::min(end, static_cast<int>(span.chars.size()));
  // The anchors are read from the characters before they are cut.
  const auto outside = [&](const nimbel::common::TextInlineOverlay& overlay) {
    return !overlay_in_slice(span, overlay, b, e);
  };
  span.overlays.erase(std::remove_if(span.overlays.begin(), span.overlays.end(), outside), span.overlays.end());
  if (b < e) {
    span.chars.erase(span.chars.begin() + e, span.chars.end());
    span.chars.erase(span.chars.begin(), span.chars.begin() + b);
  } else {
    span.chars.clear();
  }
  // The slice is kept with the line: it holds no more room than a slice made afresh.
  span.chars.shrink_to_fit();
  span.overlays.shrink_to_fit();
  finish_slice(span, begin);
}

bool distribute_docx_non_space_twips(TextLine& line, int twips, DocxRunOrigins* origins) {
  font::DocxTrackingDistributionEvidence evidence;
  evidence.surplus_twips = twips;
  for (const TextSpan& span : line.spans) {
    const auto spacing = static_cast<int32_t>(FontCompensationPolicy::quantize_spacing_twips(span.style.char_spacing));
    for (const Char& c : span.chars) {
      const bool eligible = !is_fixed(span) && is_visible_code_point(c.code_point);
      evidence.characters.push_back({eligible, eligible && !is_space_character(c.code_point), spacing});
    }
  }
  const font::DocxTrackingDistributionResult result = FontCompensationPolicy::resolve_docx_tracking_distribution(evidence);
  if (std::none_of(result.adjusted.begin(), result.adjusted.end(), [](bool a) { return a; })) return false;
  // Which spans are cut, and how many runs the line will hold.
  std::vector<bool> cut(line.spans.size(), false);
  std::size_t runs = 0;
  for (std::size_t index = 0, first = 0; index < line.spans.size(); ++index) {
    const TextSpan& span = line.spans[index];
    const std::size_t count = span.chars.size();
    cut[index] = !is_fixed(span) && count > 0 && has_changed_non_space(span, result, first);
    if (!cut[index]) ++runs;
    for (std::size_t b = 0; cut[index] && b < count; b = slice_end(result, first, b, count)) ++runs;
    first += count;
  }
  if (origins != nullptr) origins->clear();
  if (runs == line.spans.size()) {
    space_whole_spans(line, result, cut, origins);
  } else {
    rebuild_with_slices(line, result, cut, runs, origins);
  }
  return true;
}

}  // namespace morvent::common
