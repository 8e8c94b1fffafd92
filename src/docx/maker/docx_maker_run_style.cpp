#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_span_text.h"
#include "docx/maker/docx_word_tracking.h"
#include "docx/maker/word_highlight.h"
#include "docx/model/word_language.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "model/layout_chars.h"
#include "model/text_direction.h"
#include "model/vel_logger.h"
#include "utils/color_text.h"

// Word run properties of a span style.
namespace morvent::conversion::docx {

using nimbel::common::Color;
using nimbel::common::Style;
using razizov::model::RunStyle;

namespace {

std::string hex_colour(const Color& colour) {
  return utils::ColorText::color_to_hex_string(colour, true, false);
}

void apply_fonts(RunStyle& run, const std::string& family, bool latin_only_ocr) {
  if (family.empty()) return;  // a style naming no font keeps the document's default font
  run.ascii = family;
  run.hAnsi = family;
  run.cs = family;
  if (latin_only_ocr) {
    run.eastAsia.reset();
    run.noEastAsiaFont = true;
    run.hint = "default";
  } else {
    run.eastAsia = family;
  }
}

// The languages come from the run's own text, never from its face.
void apply_language(RunStyle& run, const std::string& text, bool latin_only_ocr, const std::string& document_language) {
  razizov::model::WordLanguage language = razizov::model::run_word_language(text, document_language);
  run.lang = std::move(language.lang);
  run.langBidi = std::move(language.bidi);
  if (!latin_only_ocr) run.langEastAsia = std::move(language.eastAsia);
}

void apply_colour(RunStyle& run, const Color& colour) {
  constexpr int kOpaque = 255;
  run.color = hex_colour(colour);
  if (colour.a < kOpaque) run.alpha = static_cast<double>(colour.a) / 255.0;
}

// The background blended over white by its alpha.
Color over_white(const Color& background) {
  const auto blend = [&background](int channel) {
    const double a = std::clamp(background.a, 0, 255);
    return static_cast<int>(std::trunc(std::clamp(channel, 0, 255) * a / 255.0 + 255.0 - a));
  };
  return Color{blend(background.r), blend(background.g), blend(background.b), 255};
}

// One of Word's highlight colours when the background is close to one, else a shading.
void apply_background(RunStyle& run, const Color& background) {
  const Color opaque = over_white(background);
  if (std::optional<std::string> highlight = word_highlight_name(opaque)) {
    run.highlight = true;
    run.highlightColor = std::move(highlight);
  } else {
    run.shadingFill = hex_colour(opaque);
  }
}

void apply_emphasis(RunStyle& run, const Style& style) {
  run.bold = style.bold;
  run.italic = style.italic;
  run.smallCaps = style.small_caps;
  run.strike = style.strike_through && !style.double_strike;
  run.doubleStrike = style.strike_through && style.double_strike;
  if (style.has_background) apply_background(run, style.background_color);
  if (style.underline) {
    run.underline = true;
    run.underlineVal = style.double_underline ? "double" : "single";
    // An underline in the text's colour follows it.
    if (nimbel::common::has_own_underline_colour(style)) run.underlineColor = hex_colour(style.underline_color);
  }
  // A squiggly mark has no Word equivalent of its own: it is written as a wave underline.
  if (style.overline) {
    run.underline = true;
    run.underlineVal = "wave";
    run.underlineColor = hex_colour(style.overline_color);
  }
  if (style.superscript) {
    run.vertAlign = 0;
  } else if (style.subscript) {
    run.vertAlign = 1;
  }
}

void apply_position(RunStyle& run, const Style& style) {
  constexpr float kMinShift = 0.01f;  // points
  const float shift = style.baseline_shift;
  if (style.superscript || style.subscript || !std::isfinite(shift) || std::fabs(shift) <= kMinShift) return;
  run.position = static_cast<std::int32_t>(std::round(static_cast<double>(shift) * 2.0));
}

// Scale and spacing as written: tight tracking turned into scale, a run of glyphs kept within
// readable limits around `readable_scale`, the scale kept in Word's range of 1 to 600 percent.
void apply_tracking(RunStyle& run, const Style& style, int scale, int spacing, bool apply_spacing,
                    bool resolve_tracking, float natural_advance, std::optional<int> readable_scale) {
  // The page model keeps no flag that forbids spacing, so spacing always applies here.
  if (apply_spacing && resolve_tracking) {
    const font::DocxTrackingSerialization tracking = font::FontCompensationPolicy::resolve_docx_tracking_serialization(
        {scale, spacing, style.font_size, natural_advance});
    scale = tracking.horizontal_scale;
    spacing = tracking.spacing_twips;
  }
  if (readable_scale) {
    const font::DocxTrackingSerialization limited =
        font::FontCompensationPolicy::limit_docx_run_distortion({scale, spacing}, style.font_size, *readable_scale);
    scale = limited.horizontal_scale;
    spacing = limited.spacing_twips;
  }
  constexpr int kNaturalScale = 100;
  if (scale != kNaturalScale) {
    run.scalePercent = std::clamp(scale, font::FontCompensationPolicy::SERIALIZED_SCALE_MIN,
                                  font::FontCompensationPolicy::SERIALIZED_SCALE_MAX);
  }
  if (apply_spacing && spacing != 0) run.characterSpacing = spacing;
}

}  // namespace

std::optional<int> DocxMaker::readable_scale_of(const nimbel::common::TextSpan& span) {
  const bool glyphs = std::any_of(span.chars.begin(), span.chars.end(), [](const nimbel::common::Char& c) {
    return !utils::is_layout_whitespace(c.code_point);
  });
  if (!glyphs) return std::nullopt;
  return span.extracted_horizontal_scale;
}

void DocxMaker::set_text_style(razizov::model::Text& run, const Style& style, int scale, int spacing,
                               bool apply_spacing, bool latin_only_ocr, bool resolve_tracking,
                               float natural_advance, std::optional<int> readable_scale) const {
  RunStyle& properties = run.style;
  apply_fonts(properties, family_names_.of(style), latin_only_ocr);
  apply_language(properties, run.text, latin_only_ocr, language_);
  apply_colour(properties, style.color);
  properties.sizePt = style.font_size;
  apply_tracking(properties, style, scale, spacing, apply_spacing, resolve_tracking, natural_advance, readable_scale);
  apply_position(properties, style);
  apply_emphasis(properties, style);
}

void DocxMaker::set_text_style(razizov::model::Text& run, const nimbel::common::TextSpan& span,
                               bool apply_spacing, bool latin_only_ocr, const DocxWordTracking* words) const {
  const font::DocxTrackingSerialization* word = words != nullptr && apply_spacing ? words->find(span) : nullptr;
  const std::optional<int> readable = readable_scale_of(span);
  if (word != nullptr) {
    set_text_style(run, span.style, word->horizontal_scale, word->spacing_twips, true, latin_only_ocr, false, 0.0f,
                   readable);
  } else {
    set_text_style(run, span.style, span.font_plan.horizontal_scale, span.font_plan.spacing_twips, apply_spacing,
                   latin_only_ocr, !is_ocr_span(span), plan_natural_advance(span), readable);
  }
  run.style.rtl = morvent::utils::is_right_to_left_text(span.text);
}

// Only a debug record comes of the check, so it runs only when that record would be written.
void DocxMaker::log_resolved_font_plan_mismatch(const nimbel::common::TextSpan& span) {
  if (!is_log_enabled(kLogDebug) || font::FontAdjuster::resolved_font_plan_matches_span(span)) return;
  const auto& plan = span.font_plan;
  log_format(kLogDebug,
             "Resolved font plan mismatch. frozen={} finalized={} profile={} face={} measured_family={} "
             "serialized_family={} hash={} reason={} font={} char_count={}",
             plan.present, plan.finalised, plan.profile_id, plan.physical_id, plan.measured_family,
             span.style.font_family, plan.hash, plan.reason, span.style.font_family, span.chars.size());
}

}  // namespace morvent::conversion::docx
