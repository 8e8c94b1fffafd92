/*
 * Evens out the letter spacing of full lines: for each line of a paragraph it gathers the
 * predicted width, the room, the runs' spacings and the source glyph advances, hands them to the
 * policy, and writes the one spacing that comes back to the line's runs. The policy alone decides
 * whether a line qualifies; the code here only measures and applies. Lines are handled
 * independently, and no run is cut or moved, so run indexes stay as they were.
 */
#include "docx/line_fitting/docx_uniform_line_tracking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "docx/line_fitting/docx_run_predicates.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"

namespace morvent::common {

using font::FontCompensationPolicy;
using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

namespace {

bool has_spacing_evidence(const TextSpan& run) {
  return is_unrotated(run) && !is_boundary_placeholder(run) && !run.chars.empty();
}

// The first line's indent in twips, truncated toward zero.
int32_t truncated_first_line_twips(float indent) {
  // std::max lets a NaN indent through, so the finite test below is what turns it into 0. An
  // indent of 10.04 points is 200.8 twips and gives 200.
  const double twips = std::trunc(std::max(indent, 0.0f) * static_cast<float>(font::kTwipsPerPoint));
  return std::isfinite(twips) ? static_cast<int32_t>(std::clamp(twips, 0.0, 2147483647.0)) : 0;
}

// The runs' spacings and letter counts, the largest size among them, and the distances between
// the origins of consecutive source glyphs (a space or a glyph without a valid box breaks the
// chain; runs without evidence do not).
void collect_line_evidence(const TextLine& line, font::DocxUniformLineTrackingEvidence& evidence) {
  // Kept across runs, so the last glyph of one run and the first of the next still give a
  // distance.
  const Char* previous = nullptr;
  for (const TextSpan& run : line.spans) {
    if (!has_spacing_evidence(run)) continue;
    const int32_t letters = visible_non_space_count(run);
    if (letters >= 1) {
      evidence.spans.push_back({run.style.char_spacing, letters});
      evidence.reference_font_size = std::max(evidence.reference_font_size, run.style.font_size);
    }
    for (const Char& c : run.chars) {
      if (c.code_point < 0x21 || !c.box.valid()) {
        previous = nullptr;
        continue;
      }
      if (previous != nullptr) {
        const float advance = c.origin.x - previous->origin.x;
        // The policy compares the spread of these values with the largest size.
        if (font::is_positive_finite(advance)) evidence.font_sizes.push_back(advance);
      }
      previous = &c;
    }
  }
}

}  // namespace

void track_full_lines_uniformly(DocxParagraphFit& fit, const DocxRunMeasures& measures, const DocxWrapWidths& widths,
                                const std::vector<std::optional<float>>& known_natural) {
  for (std::size_t i = 0; i < fit.lines.size(); ++i) {
    TextLine& line = fit.lines[i];
    // Lines past the end of the list, as with the default empty list, are measured here.
    const std::optional<float> known = i < known_natural.size() ? known_natural[i] : std::nullopt;
    const float natural = known ? *known : measures.predicted_line_width(line, false);
    if (!font::is_positive_finite(natural)) continue;
    const int32_t indent = i == 0 ? truncated_first_line_twips(fit.context.first_line_indent) : widths.continuation;
    font::DocxUniformLineTrackingEvidence evidence;
    // Rounded up, so a fraction of a twip counts against the room, and capped before the cast,
    // which could not hold a larger value.
    evidence.natural_twips = static_cast<int32_t>(
        std::min(std::ceil(static_cast<double>(natural) * font::kTwipsPerPoint),
                 static_cast<double>(std::numeric_limits<int32_t>::max())));
    evidence.target_twips = measures.hanging_punctuation_twips(line) + widths.available_after(indent);
    collect_line_evidence(line, evidence);
    const font::DocxUniformLineTracking tracking = FontCompensationPolicy::resolve_docx_uniform_line_tracking(evidence);
    if (!tracking.valid) continue;
    for (TextSpan& run : line.spans) {
      // Runs without letters keep their spacing; they gave the policy no spacing to average
      // either.
      if (has_spacing_evidence(run) && visible_non_space_count(run) >= 1) {
        font::FontAdjuster::apply_docx_character_spacing(run, tracking.spacing_points, false);
      }
    }
  }
}

}  // namespace morvent::common
