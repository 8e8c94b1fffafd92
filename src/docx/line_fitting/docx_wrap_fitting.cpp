/*
 * Adjusts the character spacing of a paragraph's lines so that Word breaks them where the source
 * does. Four passes run in a fixed order: soft wraps are held by tracking, spacings below a twip
 * are gathered into whole twips, lines wider than their target are narrowed, and full lines get
 * one even spacing. The first three change lines through distribute_twips, which may cut runs and
 * therefore also moves the stored run measurements to the new run order. The narrowing pass leaves
 * behind the line widths that still hold, and the last pass reads them instead of measuring again.
 */
#include "docx/line_fitting/docx_wrap_fitting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "docx/line_fitting/docx_run_predicates.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "docx/line_fitting/docx_uniform_line_tracking.h"
#include "docx/model/docx_units.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"
#include "font/word_width_terms.h"
#include "model/vel_logger.h"

namespace morvent::common {

using conversion::docx::to_twips;
using font::FontAdjuster;
using font::FontCompensationPolicy;
using font::kSoftHyphen;
using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

namespace {

// Each round of the fit to target narrows the line; a line still too wide after this many
// rounds is left as it is.
constexpr int kMaxTargetRounds = 16;
// A spacing within this many twips of a whole twip counts as whole.
constexpr double kWholeTwipTolerance = 1e-6;

int32_t clamp_to_int32(double value) {
  return static_cast<int32_t>(std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// A whole number of twips as a 64-bit integer, saturated far inside the 64-bit range; 0 when not
// finite.
int64_t whole_twips(double twips) {
  // The limit lies about 2.2e17 below the largest 64-bit value, so preserve_soft_wrap can add 1 or
  // a hanging width to the result without overflow.
  constexpr double kLimit = 9.0e18;
  return std::isfinite(twips) ? static_cast<int64_t>(std::clamp(twips, -kLimit, kLimit)) : 0;
}

bool takes_part_in_width(const TextSpan& run) { return is_unrotated(run) && !is_boundary_placeholder(run); }

// U+2011, the non-breaking hyphen, is not in the list, so a word runs on through it.
bool is_word_break_character(uint32_t cp) {
  return cp == 0x002D || cp == kSoftHyphen || cp == 0x058A || cp == 0x2010 || cp == 0x2012 || cp == 0x2013 ||
         cp == 0x2E17;
}

// One line under soft-wrap preservation, with the widths (points) its test reads.
struct SoftWrapLine {
  double available = 0.0;  // A(i) / 20
  float natural = 0.0f;    // N: the line's predicted width, whole twips of spacing
  float placeholder = 0.0f;  // P: a trailing boundary placeholder's width
  float next_word = 0.0f;    // X: the next line's first word
  float hyphen = 0.0f;       // H: the trailing soft hyphen's allowance
  int32_t letters = 0;       // visible non-space characters of the measured runs
  bool ends_in_split_hyphen = false;

  // With `twips` more tracking the next line's first word no longer fits after this line. A
  // trailing soft hyphen's share of the tracking is not counted.
  bool pushes_next_word_out(int64_t twips) const {
    // The distribution skips the line's last character, so the twips are shared by letters - 1;
    // ends_in_split_hyphen requires two letters, which keeps the divisor above zero. With 5
    // letters, 21 twips give a share of 5, and 16 are counted.
    const int64_t hyphen_share =
        ends_in_split_hyphen ? whole_twips(std::floor(static_cast<double>(twips) / (letters - 1))) : 0;
    const float content = natural + placeholder + next_word - hyphen;
    return static_cast<double>(twips - hyphen_share) / font::kTwipsPerPoint + static_cast<double>(content) > available;
  }
};

// The visible characters of the line's measured runs: how many are not spaces, and whether the
// last is a soft hyphen after a letter.
void count_letters(const TextLine& line, SoftWrapLine& wrap) {
  // Collected over the whole line, so a soft hyphen in a run of its own is still checked against
  // the letter before it in an earlier run.
  std::vector<uint32_t> visible;
  for (const TextSpan& run : line.spans) {
    if (!takes_part_in_width(run)) continue;
    for (const Char& c : run.chars) {
      if (is_visible_code_point(c.code_point)) visible.push_back(c.code_point);
    }
  }
  wrap.letters = static_cast<int32_t>(std::count_if(visible.begin(), visible.end(), is_visible_non_space));
  wrap.ends_in_split_hyphen = wrap.letters >= 2 && visible.size() >= 2 && visible.back() == kSoftHyphen &&
                              !is_space_character(visible[visible.size() - 2]);
}

}  // namespace

DocxWrapWidths DocxWrapWidths::of(const DocxParagraphFit& fit) {
  DocxWrapWidths widths;
  const int32_t container =
      to_twips(static_cast<double>(fit.rect.right) - static_cast<double>(fit.rect.left));
  widths.container = container < 2 ? 1 : container;
  widths.left = fit.left != nullptr ? to_twips(*fit.left) : 0;
  widths.first_line = to_twips(std::max(fit.context.first_line_indent, 0.0f));
  widths.continuation = to_twips(std::max(fit.context.continuation_indent, 0.0f));
  const bool single_line = fit.lines.size() <= 1 && fit.context.alignment != AlignmentType::kRight;
  // A paragraph of one line that is not right-aligned takes a right indent only when it is
  // negative, which widens the room; a positive one is left out and right keeps its default.
  if (fit.right != nullptr && (!single_line || *fit.right < 0.0f)) widths.right = to_twips(*fit.right);
  return widths;
}

int32_t DocxWrapWidths::available_after(int32_t indent) const {
  // The left indent is a lower bound for the line's own indent, not an addition to it. With
  // container 9000, right 200 and left 300, an indent of 500 leaves 8300 twips and an indent of
  // 100 leaves 8500. The sum is done in 64 bits so that extreme indents cannot overflow.
  const int64_t room = static_cast<int64_t>(container) - right - std::max(indent, left);
  return room < 2 ? 1 : clamp_to_int32(static_cast<double>(room));
}

int32_t DocxWrapWidths::available_twips(std::size_t line) const {
  return available_after(line == 0 ? first_line : continuation);
}

// The widths are computed once here, so later changes to the paragraph's box or indents are not
// seen. The resize gives each line an entry, which the passes index without a check.
DocxWrapFitting::DocxWrapFitting(DocxParagraphFit& fit, DocxParagraphRunWidths run_widths)
    : fit_(fit), measures_(fit.core), widths_(DocxWrapWidths::of(fit)), run_widths_(std::move(run_widths)) {
  run_widths_.resize(fit.lines.size());
}

void DocxWrapFitting::fit_wraps() {
  const std::size_t count = fit_.lines.size();
  // Ascending order matters: line i is tested against the first word of line i + 1 before that
  // line receives tracking of its own.
  for (std::size_t i = 0; i < count; ++i) preserve_soft_wrap(i);
  for (std::size_t i = 0; i < count; ++i) consolidate_sub_twip_spacing(i);
  // Reset only now, because the two passes above can change lines without touching this list; the
  // entries are filled by fit_to_target.
  fitted_natural_.assign(count, std::nullopt);
  for (std::size_t i = 0; i < count; ++i) fit_to_target(i);
  fit_.core.on_docx_paragraph_pass(DocxParagraphPass::kUniformLineTracking);
  track_full_lines_uniformly(fit_, measures_, widths_, fitted_natural_);
}

namespace {

// P: the Word width of a kept whitespace character without width that ends the line.
float trailing_placeholder_width(const DocxRunMeasures& measures, const TextLine& line) {
  // The last run that holds characters decides; empty runs after it are passed over.
  for (auto run = line.spans.rbegin(); run != line.spans.rend(); ++run) {
    if (run->chars.empty()) continue;
    const Char& c = run->chars.front();
    const bool kept_blank = run->chars.size() == 1 && is_layout_whitespace(c.code_point) && c.keep;
    return kept_blank && c.box.right - c.box.left <= 0.0f ? measures.predicted_run_width(*run, true) : 0.0f;
  }
  return 0.0f;
}

// H: a trailing soft hyphen's Word width plus the whole-twip spacing after the letter before
// it, which Word does not set when it breaks there; 0 without a trailing soft hyphen.
float trailing_soft_hyphen_allowance(const LineFittingCore& core, const DocxRunMeasures& measures,
                                     const TextLine& line) {
  bool found = false;
  float allowance = 0.0f;
  for (auto run = line.spans.rbegin(); run != line.spans.rend(); ++run) {
    if (is_boundary_placeholder(*run) || run->chars.empty() || !is_unrotated(*run)) continue;
    for (std::size_t k = run->chars.size(); k-- > 0;) {
      const uint32_t cp = run->chars[k].code_point;
      if (!is_visible_code_point(cp)) continue;
      // The first visible character met from the end must be the soft hyphen. The walk then goes
      // on to the visible character before it, which may lie in an earlier run, and ends there. A
      // hyphen of 4 points after a letter spaced by 0.1 gives 4.1.
      if (!found) {
        if (cp != kSoftHyphen) return 0.0f;
        const int index = static_cast<int>(k);
        allowance = measures.predicted_run_width(core.make_span_slice(*run, index, index + 1), true);
        found = true;
        continue;
      }
      const float spacing = run->style.char_spacing;
      if ((is_space_character(cp) || !run->style.has_char_spacing) && std::isfinite(spacing)) {
        allowance += FontCompensationPolicy::spacing_points(FontCompensationPolicy::quantize_spacing_twips(spacing));
      }
      return allowance;
    }
  }
  return found ? allowance : 0.0f;
}

// X: the Word width of the line's first word, up to the next space or through the first break
// character; 0 when the line holds no word.
float first_word_width(const LineFittingCore& core, const DocxRunMeasures& measures, const TextLine& line) {
  float width = 0.0f;
  bool begun = false;
  for (const TextSpan& run : line.spans) {
    if (is_boundary_placeholder(run) || !is_unrotated(run)) continue;
    const std::size_t count = run.chars.size();
    std::size_t k = 0;
    if (begun) {
      // A word may span several runs; a space at the start of a later run ends it.
      if (count > 0 && is_space_character(run.chars.front().code_point)) break;
    } else {
      while (k < count && is_space_character(run.chars[k].code_point)) ++k;
      if (k == count) continue;
      begun = true;
    }
    const std::size_t begin = k;
    bool ended = false;
    for (; k < count && !ended; ++k) {
      const uint32_t cp = run.chars[k].code_point;
      if (is_space_character(cp)) {
        ended = true;
        break;
      }
      // The loop still steps past a break character, so it is measured with the word, while a
      // space leaves the loop before the step and is not. For "well-known" the slice is "well-".
      ended = is_word_break_character(cp);
    }
    if (k > begin) {
      width += measures.predicted_run_width(core.make_span_slice(run, static_cast<int>(begin), static_cast<int>(k)), true);
    }
    if (ended) break;
  }
  return width;
}

// predicted_line_width, with whole twips or without, from the line's run measurements.
float line_width(const DocxRunMeasures& measures, const TextLine& line, DocxLineRunWidths& run_widths,
                 bool whole_twips) {
  float sum = 0.0f;
  for (std::size_t k = 0; k < line.spans.size(); ++k) {
    if (takes_part_in_width(line.spans[k])) sum += run_widths.of(measures, line, k).with_spacing(whole_twips);
  }
  return sum;
}

}  // namespace

// Finds the smallest tracking that keeps the next line's first word from fitting on this line,
// within the room the line has. `lo` is the first twip count that pushes the word out and `hi` the
// last at which the line itself still fits. With 100 points available, a line of 90 and a word of
// 8, lo is 41 and hi is 200, so the line gets 41 twips. The last line and lines with a non-zero
// end flag are left alone.
void DocxWrapFitting::preserve_soft_wrap(std::size_t i) {
  if (i + 1 >= fit_.lines.size() || fit_.lines[i].line_end_flag != 0) return;
  TextLine& line = fit_.lines[i];
  SoftWrapLine wrap;
  wrap.available = widths_.available_twips(i) / font::kTwipsPerPoint;
  wrap.natural = line_width(measures_, line, run_widths_[i], true);
  wrap.placeholder = trailing_placeholder_width(measures_, line);
  wrap.hyphen = trailing_soft_hyphen_allowance(fit_.core, measures_, line);
  wrap.next_word = first_word_width(fit_.core, measures_, fit_.lines[i + 1]);
  count_letters(line, wrap);
  // The source extent is only a gate in this method; the bounds come from the available width.
  const float source = measures_.source_line_extent(line);
  if (!font::is_positive_finite(source) || !font::is_positive_finite(wrap.available) ||
      !font::is_positive_finite(wrap.natural) || !font::is_positive_finite(wrap.next_word) ||
      !std::isfinite(wrap.placeholder)) {
    return;
  }
  int64_t lo = 0;
  int64_t hi = -1;
  bool free_room = false;
  if (std::isfinite(wrap.hyphen)) {
    const double with_word = static_cast<double>(wrap.next_word) + wrap.natural + wrap.placeholder - wrap.hyphen;
    lo = whole_twips(std::floor((wrap.available - with_word) * font::kTwipsPerPoint)) + 1;
    hi = whole_twips(
        std::floor((wrap.available - (static_cast<double>(wrap.natural) + wrap.placeholder)) * font::kTwipsPerPoint));
    free_room = lo - 1 < hi;
  }
  const int32_t hanging = measures_.hanging_punctuation_twips(line);
  if (hanging >= 1) {
    // Punctuation may hang past the margin, so its width raises the upper bound. This can also
    // open a range where the line had no free room.
    hi += hanging;
    if (hi < lo) return;
  } else if (!free_room) {
    return;
  }
  int64_t tracking = hi;
  // A negative `hi` means the line is already too wide: at 102 points in 100 it is -40, and the
  // line is narrowed by just that. Otherwise tracking is added only if the word would still fit
  // without it.
  if (hi >= 0) {
    if (lo <= 0 && wrap.pushes_next_word_out(0)) return;
    int64_t low = std::max<int64_t>(lo, 1);
    if (hi < low || !wrap.pushes_next_word_out(hi)) return;
    int64_t high = hi;
    // `lo` ignores the soft hyphen's share, so it may be too small. With lo 41 and 5 letters, 41
    // twips count as only 31, and the search ends at 54, which counts as 41. Bisection works
    // because the counted width never falls as the twips grow.
    while (low < high) {
      const int64_t mid = low + (high - low) / 2;
      if (wrap.pushes_next_word_out(mid)) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    tracking = low;
  } else if (!wrap.pushes_next_word_out(hi)) {
    return;
  }
  distribute_twips(i, clamp_to_int32(static_cast<double>(tracking)));
}

// Replaces fractions of a twip by the same total in whole twips. Ten letters at 0.02 points carry
// 0.4 twips each; their spacing is cleared and 4 twips are spread over the line.
void DocxWrapFitting::consolidate_sub_twip_spacing(std::size_t i) {
  TextLine& line = fit_.lines[i];
  double sum = 0.0;
  bool fractional = false;
  for (const TextSpan& run : line.spans) {
    if (!takes_part_in_width(run)) continue;
    const bool holds_nul =
        std::any_of(run.chars.begin(), run.chars.end(), [](const Char& c) { return c.code_point == 0; });
    // One such run rules out the whole line. These returns all come before the loop that clears
    // spacing, so a rejected line is unchanged.
    if (holds_nul || run.style.has_char_spacing || !run.overlays.empty()) return;
    const int32_t letters = visible_non_space_count(run);
    const double twips = static_cast<double>(run.style.char_spacing) * font::kTwipsPerPoint;
    if (letters < 1 || !std::isfinite(twips)) continue;
    if (std::fabs(twips) >= 1.0) return;
    sum += twips * letters;
    // Spacings here are below one twip in size, so the only whole value left is 0: a line without
    // spacing is not fractional.
    fractional = fractional || std::fabs(twips - std::round(twips)) > kWholeTwipTolerance;
  }
  if (!fractional) return;
  const int32_t total = clamp_to_int32(std::round(sum));
  // Cleared before distributing, because the distribution reads each run's current spacing as its
  // starting point. When the total rounds to 0 the runs simply stay without spacing.
  for (TextSpan& run : line.spans) {
    if (takes_part_in_width(run) && visible_non_space_count(run) >= 1) {
      FontAdjuster::apply_docx_character_spacing(run, 0.0f, false);
    }
  }
  if (total != 0) distribute_twips(i, total);
}

void DocxWrapFitting::remember_fitted_natural(std::size_t i, float natural) {
  if (i < fitted_natural_.size()) fitted_natural_[i] = natural;
}

void DocxWrapFitting::forget_fitted_natural(std::size_t i) {
  if (i < fitted_natural_.size()) fitted_natural_[i].reset();
}

// Changes line i and keeps its run measurements in step: cutting runs shifts the indexes, and
// without follow() an index would name another run's measurement. On false the line is unchanged,
// so the measurements still match.
bool DocxWrapFitting::distribute_twips(std::size_t i, int32_t twips) {
  DocxRunOrigins origins;
  if (!fit_.core.distribute_docx_non_space_twips(fit_.lines[i], twips, &origins)) return false;
  run_widths_[i].follow(origins);
  return true;
}

// Only ever narrows: a line at or below its target is left as it is. With a source extent of
// 400.03 points and enough room the target is 8000 twips; a natural width of 401.02 rounds up to
// 8021, so -21 twips are distributed and the line is measured again.
void DocxWrapFitting::fit_to_target(std::size_t i) {
  TextLine& line = fit_.lines[i];
  const float source = measures_.source_line_extent(line);
  if (!font::is_positive_finite(source)) return;
  const int64_t room = static_cast<int64_t>(measures_.hanging_punctuation_twips(line)) + widths_.available_twips(i);
  const int64_t target = std::min(room, whole_twips(std::floor(static_cast<double>(source) * font::kTwipsPerPoint)));
  int64_t previous = std::numeric_limits<int32_t>::max();
  for (int round = 0; round < kMaxTargetRounds; ++round) {
    const float natural = line_width(measures_, line, run_widths_[i], false);
    remember_fitted_natural(i, natural);
    if (!font::is_positive_finite(natural)) return;
    const int64_t twips = whole_twips(std::ceil(static_cast<double>(natural) * font::kTwipsPerPoint));
    // The second test ends the rounds when the last one brought no gain.
    if (target >= twips || twips >= previous) return;
    const int tracking = clamp_to_int32(static_cast<double>(target - twips));
    if (!distribute_twips(i, tracking)) return;
    // The remembered width describes the line before this change. The returns above leave it in
    // place because the line has not changed since it was measured.
    forget_fitted_natural(i);
    previous = twips;
  }
  log_format(kLogDebug, "DOCX line still wider than its target after {} rounds. line={} target={}", kMaxTargetRounds, i,
             target);
}

}  // namespace morvent::common
