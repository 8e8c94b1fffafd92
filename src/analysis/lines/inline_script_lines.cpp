/*
 * Moves small raised or lowered text that was found as a line of its own into the line it belongs
 * to. For each line, attach_inline_script_lines asks find_host for the best line that passes
 * text_line_can_attach_as_inline_script, checks the script's height against the host's spans, and
 * lets move_spans hand the spans over. A line qualifies in one of two ways: its first span scripts
 * the end of the host and the rest follow as a chain, or each visible span has a larger partner in
 * the host. Moved lines stay in the list, empty, until the loop has ended, so line indexes hold
 * throughout.
 */
#include "analysis/lines/inline_script_lines.h"

#include <algorithm>
#include <cmath>

#include "analysis/geometry/inline_script.h"
#include "analysis/geometry/span_baseline.h"
#include "analysis/geometry/visual_rows.h"
#include "analysis/rows/intrusion_split.h"
#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Drop capital: size ratio, height ratio and how far the text may start after it.
constexpr float kDropCapSizeRatio = 2.5f;
constexpr float kDropCapHeightRatio = 2.0f;
// The overlap is a share of the small text's size, the gap a share of the capital's box width.
constexpr float kDropCapOverlapShare = 0.25f;
constexpr float kDropCapGapShare = 0.25f;
constexpr std::size_t kDropCapMaxChars = 2;
// Continuation: baselines apart by a share of the host size (at least 1 pt); the script starts
// near the host's end and the host ends the line.
constexpr float kBaselineShiftShare = 0.12f;
constexpr float kMinBaselineShift = 1.0f;
constexpr float kStartSlackShare = 0.15f;
constexpr float kMinStartSlack = 1.0f;
constexpr float kMinLineEndSlack = 2.0f;
// Continuation chain: a span may start this far left of the previous one, and the gap may
// reach the larger size (at least kMinChainGap).
constexpr float kChainBackStep = 1.0f;
constexpr float kMinChainGap = 5.0f;

std::size_t visible_char_count(const TextSpan& span) {
  return static_cast<std::size_t>(
      std::count_if(span.chars.begin(), span.chars.end(), is_meaningful_layout_char));
}

// The pointers refer into line.spans, so they hold only until that vector changes.
std::vector<const TextSpan*> visible_spans(const TextLine& line) {
  std::vector<const TextSpan*> out;
  for (const TextSpan& s : line.spans) {
    if (span_has_meaningful_layout_char(s)) out.push_back(&s);
  }
  return out;
}

// The shared-row test applies only with docx set and at least one span of OCR provenance; other
// pairs pass without a look at their positions.
bool ocr_row_condition(const TextSpan& a, const TextSpan& b, bool docx) {
  return !docx || (!has_ocr_layout_provenance(a) && !has_ocr_layout_provenance(b)) ||
         docx_ocr_spans_can_share_visual_row(a, b);
}

// Script partners in either order, the smaller (p on equal sizes) taken as the script.
bool are_script_partners(const TextSpan& p, const TextSpan& n) {
  // On equal sizes the choice does not alter the result, because a drop capital must be 2.5 times
  // as large.
  const bool p_smaller = p.style.font_size <= n.style.font_size;
  return spans_have_inline_script_relationship(p, n) &&
         !(p_smaller ? is_probable_drop_cap_pair(p, n) : is_probable_drop_cap_pair(n, p));
}

// S scripts the end of the host line through host span H.
bool ends_host_line(const TextSpan& s, const TextSpan& h, const TextLine& host, bool docx) {
  if (!(h.style.font_size > s.style.font_size) || !spans_have_inline_script_relationship(s, h) ||
      is_probable_drop_cap_pair(s, h) || !ocr_row_condition(s, h, docx)) {
    return false;
  }
  // Without a baseline for both spans no shift can be measured, so the pair is refused.
  float sy = 0.0f;
  float hy = 0.0f;
  if (!get_span_baseline_y(s, &sy) || !get_span_baseline_y(h, &hy)) return false;
  const float size = h.style.font_size;
  // For a 10 pt host the baselines must differ by 1.2 pt; for a 6 pt host the share is 0.72, so
  // the 1 pt minimum applies.
  if (std::fabs(sy - hy) < std::max(kBaselineShiftShare * size, kMinBaselineShift)) return false;
  // With a 10 pt host span ending at x = 200, the script may start at 198.5 or later, and the host
  // line may run on to 210 at most.
  return s.rect.left >= h.rect.right - std::max(kStartSlackShare * size, kMinStartSlack) &&
         host.rect.right - h.rect.right <= std::max(size, kMinLineEndSlack);
}

// Each span is tested against the one before it, so a chain can go from a script back to the
// host's row and on to another script. One failing link refuses the whole line.
bool chain_continues(const std::vector<const TextSpan*>& spans, const TextLine& host) {
  for (std::size_t k = 1; k < spans.size(); ++k) {
    const TextSpan& p = *spans[k - 1];
    const TextSpan& n = *spans[k];
    if (n.rect.left < p.rect.left - kChainBackStep) return false;
    if (!is_same_horizontal_visual_row(host.spans, host.rect, n) && !are_script_partners(p, n)) {
      return false;
    }
    // Sizes 6 and 10 allow a gap of 10; sizes 3 and 4 allow 5.
    const float limit = std::max(std::max(p.style.font_size, n.style.font_size), kMinChainGap);
    if (n.rect.left - p.rect.right > limit) return false;
  }
  return true;
}

// The host span must be strictly larger, so neighbours of equal size do not count as script and
// host.
bool has_script_partner(const TextSpan& s, const TextLine& host, bool docx) {
  return std::any_of(host.spans.begin(), host.spans.end(), [&](const TextSpan& h) {
    return !is_probable_drop_cap_pair(s, h) && ocr_row_condition(s, h, docx) &&
           s.style.font_size > 0.0f && s.style.font_size < h.style.font_size &&
           spans_have_inline_script_relationship(s, h);
  });
}

float vertical_overlap(const Rect& a, const Rect& b) {
  return std::max(0.0f, std::min(a.bottom, b.bottom) - std::max(a.top, b.top));
}

// The line that takes the script: the largest vertical overlap, the earliest on ties.
std::size_t find_host(const std::vector<TextLine>& lines, std::size_t script, bool docx) {
  // lines.size() stands for "no host" here and in the caller.
  std::size_t best = lines.size();
  float best_overlap = 0.0f;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    if (j == script || !text_line_can_attach_as_inline_script(lines[script], lines[j], docx)) continue;
    const float overlap = vertical_overlap(lines[script].rect, lines[j].rect);
    // The first candidate is taken even with no overlap; after that only a strictly larger one
    // wins. Overlaps of 3, 5 and 5 choose the second line.
    if (best == lines.size() || overlap > best_overlap) {
      best = j;
      best_overlap = overlap;
    }
  }
  return best;
}

// The script's centre lies inside every host span it overlaps horizontally.
bool sits_inside_host_spans(const TextLine& script, const TextLine& host) {
  // Host spans beside the script do not count, so a mark after the end of the text passes. Over a
  // host span from 100 to 112, a script from 98 to 106 (centre 102) passes and one from 94 to 102
  // (centre 98) does not.
  const float centre = (script.rect.top + script.rect.bottom) * 0.5f;
  return std::all_of(host.spans.begin(), host.spans.end(), [&](const TextSpan& h) {
    const bool overlaps = h.rect.valid() && script.rect.left < h.rect.right && h.rect.left < script.rect.right;
    return !overlaps || (centre > h.rect.top && centre < h.rect.bottom);
  });
}

// Leaves the script without spans, which keeps it from being chosen as a host later and marks it
// for removal. The split runs on the joined list, before the host's cleanup, so that the cleanup
// sees the final pieces.
void move_spans(TextLine& script, TextLine& host) {
  for (TextSpan& s : script.spans) host.spans.push_back(std::move(s));
  script.spans.clear();
  script.rect = Rect{0, 0, 0, 0};
  IntrusionSplit::split_spans_by_internal_intrusion(host.spans);
  host.cleanup();
}

}  // namespace

bool is_probable_drop_cap_pair(const TextSpan& small, const TextSpan& large) {
  const float t = small.style.font_size;
  // A size of zero would let the ratio test below pass for nearly any partner.
  if (!small.rect.valid() || !large.rect.valid() || !(t > 0.0f)) return false;
  if (large.style.font_size < kDropCapSizeRatio * t || !(large.rect.left < small.rect.left)) return false;
  if (kDropCapHeightRatio * small.rect.height() > large.rect.height()) return false;
  const float gap = small.rect.left - large.rect.right;
  // For 10 pt text the gap may run from -2.5 up to 10 after a capital 30 wide (a quarter is only
  // 7.5), and up to 15 after one 60 wide.
  if (gap < -kDropCapOverlapShare * t || gap > std::max(kDropCapGapShare * large.rect.width(), t)) return false;
  const std::size_t visible = visible_char_count(large);
  return visible >= 1 && visible <= kDropCapMaxChars;
}

bool spans_can_merge_as_inline_script(const TextSpan& a, const TextSpan& b) {
  return are_script_partners(a, b);
}

bool text_line_starts_with_inline_script_continuation(const TextLine& script, const TextLine& host,
                                                      bool docx) {
  const std::vector<const TextSpan*> spans = visible_spans(script);
  if (spans.size() < 2 || host.spans.empty() || !(spans.front()->style.font_size > 0.0f)) return false;
  // The first host span that fits decides: if the chain then fails, later host spans are not
  // tried.
  for (const TextSpan& h : host.spans) {
    if (ends_host_line(*spans.front(), h, host, docx)) return chain_continues(spans, host);
  }
  return false;
}

bool text_line_can_attach_as_inline_script(const TextLine& script, const TextLine& host, bool docx) {
  if (!script.rect.valid() || !host.rect.valid() || script.spans.empty() || host.spans.empty() ||
      !script.horizontal || !host.horizontal) {
    return false;
  }
  if (text_line_starts_with_inline_script_continuation(script, host, docx)) return true;
  const std::vector<const TextSpan*> spans = visible_spans(script);
  // all_of is true for an empty range, hence the separate test for a line without visible spans.
  // The spans may each have a different partner.
  return !spans.empty() && std::all_of(spans.begin(), spans.end(), [&](const TextSpan* s) {
    return has_script_partner(*s, host, docx);
  });
}

void attach_inline_script_lines(std::vector<TextLine>& lines, bool docx) {
  // A lone line returns here, before the removal at the end, so it stays even when empty.
  if (lines.size() < 2) return;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].spans.empty() || !lines[i].rect.valid()) continue;
    const std::size_t host = find_host(lines, i, docx);
    // If the best host fails this test the script stays a line of its own; no second-best host is
    // looked for.
    if (host == lines.size() || !sits_inside_host_spans(lines[i], lines[host])) continue;
    move_spans(lines[i], lines[host]);
  }
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const TextLine& l) { return l.spans.empty() || !l.rect.valid(); }),
              lines.end());
}

}  // namespace morvent::utils
