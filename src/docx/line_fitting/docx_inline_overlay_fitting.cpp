/*
 * Fits the text of text-box overlays to their boxes by treating each overlay as a temporary run.
 * The overlay first takes on the host's formatting, then a run is built from it with one character
 * per code point, fitted to the box width and measured. The results are copied back to the overlay
 * and the run is dropped, so the host's own characters and style stay as they were.
 */
#include "docx/line_fitting/docx_inline_overlay_fitting.h"

#include <cmath>
#include <limits>
#include <string>

#include "font/font_adjuster.h"
#include "model/span_text.h"
#include "model/string_utils.h"
#include "model/vel_logger.h"

namespace morvent::common {

using font::FontAdjuster;
using nimbel::common::Char;
using nimbel::common::Style;
using nimbel::common::TextInlineOverlay;
using nimbel::common::TextSpan;

namespace {

// Reason recorded with the run when its font plan cannot be finalised and the legacy metrics are
// used.
constexpr char kOverlayFallbackReason[] = "inline_overlay_metric_fallback";

bool is_fitted_text_overlay(const TextInlineOverlay& overlay) {
  return overlay.kind == nimbel::common::kTextBoxOverlay && !overlay.text.empty() && overlay.rect.valid();
}

// Fits the overlay's run to the overlay's box and hands the fitted scale, spacing and line
// height to its style, and the measured plan's serialised metrics to the overlay.
void fit_overlay(LineFittingCore& core, const TextSpan& host, TextInlineOverlay& overlay) {
  // Has to come before the run is built, because the run copies the overlay's style.
  inherit_inline_overlay_style(overlay, host.style);
  TextSpan run = make_inline_overlay_run(host, overlay);
  if (run.chars.empty()) return;
  const nimbel::common::FontInfo& face = core.span_face_for_sampling(run);
  // Without character metrics there is nothing to fit with; the overlay keeps the inherited style
  // but gets no fitted scale or spacing.
  if (face.char_metrics.empty()) return;
  const float width = overlay.rect.width();
  core.font_adjuster().adjust_span_metrics(run, face, width, width, 0, 0.0f, overlay.style.bold,
                                           font::FontRendererProfile::kWestern);
  // The fit changed only the temporary run, so its scale, spacing and line height must be copied
  // out before the run goes away.
  FontAdjuster::apply_docx_horizontal_metrics(overlay.style, run.style.horizontal_scale, run.style.char_spacing,
                                              run.style.has_char_spacing);
  overlay.style.line_height = run.style.line_height;
  if (!FontAdjuster::finalize_resolved_font_plan(run, face)) {
    log_format(kLogDebug, "Inline overlay measured with legacy metrics. reason={} text={}", run.font_plan.reason,
               overlay.text);
    FontAdjuster::use_legacy_metric_fallback(run, &face, kOverlayFallbackReason);
  }
  // Checked again because the fallback may have run in between. If the plan is still not
  // finalised, the overlay keeps the fitted style values above but its own serialised scale and
  // spacing are not touched.
  if (!run.font_plan.finalised) return;
  overlay.horizontal_scale = run.font_plan.horizontal_scale;
  overlay.spacing_twips = run.font_plan.spacing_twips;
}

}  // namespace

void inherit_inline_overlay_style(TextInlineOverlay& overlay, const Style& host) {
  Style& style = overlay.style;
  style.font_family = host.font_family;
  style.source_font_name = host.source_font_name;
  style.matched_font_name = host.matched_font_name;
  style.further_font_names = host.further_font_names;
  // Written as a negated comparison so that a NaN size is replaced too, not just zero or a
  // negative one.
  if (!(style.font_size > 0.0f)) style.font_size = host.font_size;
  style.color = host.color;
  style.bold = host.bold;
  style.italic = host.italic;
  style.baseline_shift = 0.0f;
  style.underline = false;
  style.strike_through = false;
  style.overline = false;
  style.underline_color = nimbel::common::Color{};
  style.decoration_color = nimbel::common::Color{};
  style.overline_color = nimbel::common::Color{};
}

TextSpan make_inline_overlay_run(const TextSpan& host, const TextInlineOverlay& overlay) {
  TextSpan run = host;
  run.overlays.clear();
  run.style = overlay.style;
  run.rect = overlay.rect;
  run.chars.clear();
  run.text.clear();
  const std::wstring code_points = utils::StringUtils::utf8_to_wide(overlay.text);
  const std::size_t count = code_points.size();
  // Returns before the division by `count` below; fit_overlay recognises this case by the empty
  // characters.
  if (count == 0) return run;
  const nimbel::common::Rect& box = overlay.rect;
  // A box from 10 to 40 with three characters gives a pitch of 10 and origins at 10, 20 and 30.
  const float pitch = (box.right - box.left) / static_cast<float>(count);
  const Char pattern = host.chars.empty() ? Char{} : host.chars.front();
  for (std::size_t i = 0; i < count; ++i) {
    Char c = pattern;
    c.char_code = c.code_point = c.alt_code = static_cast<uint32_t>(code_points[i]);
    c.keep = true;
    c.origin.x = box.left + static_cast<float>(i) * pitch;
    // The last character takes the box's right edge directly, so rounding in the pitch cannot
    // leave it short of or past the box.
    c.box = {c.origin.x, box.top, i + 1 == count ? box.right : box.left + static_cast<float>(i + 1) * pitch, box.bottom};
    c.char_value = std::numeric_limits<float>::quiet_NaN();
    run.chars.push_back(c);
  }
  run.char_count = static_cast<int32_t>(count);
  // Rebuilds the text from the new characters, so it has to follow the loop.
  utils::set_span_text(run);
  return run;
}

// Changes the overlays inside `runs` in place; runs without a fitting overlay pass through
// unchanged.
void fit_inline_overlays(DocxParagraphFit& fit, std::vector<TextSpan>& runs) {
  if (!fit.is_docx()) return;
  for (TextSpan& host : runs) {
    for (TextInlineOverlay& overlay : host.overlays) {
      if (is_fitted_text_overlay(overlay)) fit_overlay(fit.core, host, overlay);
    }
  }
}

}  // namespace morvent::common
