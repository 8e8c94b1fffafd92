#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "analysis/lists/batch_two_pass.h"
#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/numbering_options.h"
#include "analysis/page_layout/clause_candidates.h"
#include "model/rotation_tolerance.h"
#include "model/text_code_points.h"
#include "model/utf8.h"

namespace morvent::core {

using nimbel::common::LevelNumFmt;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using utils::MatchResult;

namespace {

// Rows: the overlap must reach this share of the shorter line (at least the floor, pt), or the
// centres lie within this share of the taller line (at least the floor, pt).
constexpr float kRowOverlapShare = 0.35f;
constexpr float kRowOverlapFloor = 0.5f;
constexpr float kRowCentreShare = 0.35f;
constexpr float kRowCentreFloor = 1.0f;
// Markers of one level agree within these shares of the font size, at least the floors (pt).
constexpr float kMarkerEdgeShare = 0.35f;
constexpr float kMarkerEdgeFloor = 2.0f;
constexpr float kBodyEdgeShare = 0.8f;
constexpr float kBodyEdgeFloor = 4.0f;
// Font sizes of one style differ by at most this (pt).
constexpr float kStyleSizeTolerance = 1.5f;

bool is_white_space(char32_t code_point) {
  return utils::is_blank_code_point(code_point, utils::BlankSet::kUnicodeWhiteSpace);
}

bool is_only_white_space(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (!is_white_space(utils::utf8::decode_next(text, &pos))) return false;
  }
  return true;
}

std::int32_t ascii_or_full_width_digit(char32_t code_point) {
  if (code_point >= U'0' && code_point <= U'9') return static_cast<std::int32_t>(code_point - U'0');
  if (code_point >= 0xFF10 && code_point <= 0xFF19) return static_cast<std::int32_t>(code_point - 0xFF10);
  return -1;
}

// The first code point that is no white space; 0 when there is none.
char32_t first_non_white_code_point(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t code_point = utils::utf8::decode_next(text, &pos);
    if (!is_white_space(code_point)) return code_point;
  }
  return 0;
}

// Every run of digits in the marker is a number of 32 bits.
bool marker_numbers_fit(std::string_view marker) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (std::size_t pos = 0; pos < marker.size();) {
    const std::int32_t digit = ascii_or_full_width_digit(utils::utf8::decode_next(marker, &pos));
    value = digit < 0 ? 0 : value * 10 + digit;
    if (value > kMax) return false;
  }
  return true;
}

// The marker opens the line after white space only and its numbers fit.
bool opens_line(const MatchResult& match, const std::string& text) {
  if (!match.matched || match.markerStart < 0 || static_cast<std::size_t>(match.markerStart) >= text.size()) {
    return false;
  }
  const std::string_view before(text.data(), static_cast<std::size_t>(match.markerStart));
  return is_only_white_space(before) && marker_numbers_fit(match.token);
}

utils::NumberingOptions make_clause_marker_options() {
  utils::NumberingOptions options = utils::MakeListNumberingOptions();
  options.batchMode = false;
  return options;
}

// Built once: the options hold a set of formats, and markers are tested line by line.
const utils::NumberingOptions& clause_marker_options() {
  static const utils::NumberingOptions options = make_clause_marker_options();
  return options;
}

bool is_single_decimal_format(LevelNumFmt format) {
  return format == LevelNumFmt::kDecimal || format == LevelNumFmt::kDecimalFullWidth ||
         format == LevelNumFmt::kDecimalHalfWidth || format == LevelNumFmt::kDecimalZero ||
         format == LevelNumFmt::kDecimalEnclosedFullstop;
}

const std::string* line_family(const TextLine& line) {
  for (const auto& span : line.spans) {
    if (!span.style.font_family.empty()) return &span.style.font_family;
  }
  return nullptr;
}

float box_height(const Rect& box) { return std::max(box.bottom - box.top, 0.0f); }

}  // namespace

MatchResult detect_docx_dotted_clause_marker(const TextLine& line) {
  const std::string text = line.get_text();
  const utils::NumberingOptions& options = clause_marker_options();
  MatchResult match = utils::detectDottedNumberingAtLineStart(text, &options);
  if (!opens_line(match, text) || utils::parseDottedNumberingSegments(match.token).size() < 2) return {};
  return match;
}

MatchResult detect_docx_single_decimal_marker(const TextLine& line) {
  const std::string text = line.get_text();
  // A decimal marker opening the line starts with its first digit: no candidate starts on
  // white space, and every decimal one on a digit.
  if (ascii_or_full_width_digit(first_non_white_code_point(text)) < 0) return {};
  const utils::NumberingOptions& options = clause_marker_options();
  MatchResult match = utils::detectBareDecimalNumberingAtLineStart(text, &options);
  if (!match.matched) match = utils::detectListNumbering(text, &options);
  if (!opens_line(match, text) || match.value <= 0 || !is_single_decimal_format(match.format)) return {};
  if (utils::parseDottedNumberingSegments(match.token).size() >= 2) return {};
  return match;
}

float representative_line_font_size(const TextLine& line) {
  std::vector<float> sizes;
  for (const auto& span : line.spans) {
    if (std::isfinite(span.style.font_size) && span.style.font_size > 0.0f) sizes.push_back(span.style.font_size);
  }
  if (sizes.empty()) return box_height(line.rect);
  std::sort(sizes.begin(), sizes.end());
  return sizes[sizes.size() / 2];
}

bool is_upright_plain_text(const nimbel::common::TextObject& text) {
  return text.images.empty() && std::fabs(text.rotation) <= nimbel::common::kRotationTolerance;
}

float clause_marker_tolerance(float font_size) { return std::max(kMarkerEdgeShare * font_size, kMarkerEdgeFloor); }

float clause_body_tolerance(float font_size) { return std::max(kBodyEdgeShare * font_size, kBodyEdgeFloor); }

bool has_non_space_text(std::string_view text) { return !is_only_white_space(text); }

bool text_line_is_same_visual_row(const TextLine& a, const TextLine& b) {
  if (!a.rect.valid() || !b.rect.valid()) return false;
  const float ha = box_height(a.rect);
  const float hb = box_height(b.rect);
  const float overlap = std::min(a.rect.bottom, b.rect.bottom) - std::max(a.rect.top, b.rect.top);
  if (overlap >= std::max(kRowOverlapShare * std::min(ha, hb), kRowOverlapFloor)) return true;
  const float centre_a = (a.rect.top + a.rect.bottom) / 2.0f;
  const float centre_b = (b.rect.top + b.rect.bottom) / 2.0f;
  return std::fabs(centre_a - centre_b) <= std::max(kRowCentreShare * std::max(ha, hb), kRowCentreFloor);
}

bool text_lines_have_compatible_style(const TextLine& a, const TextLine& b) {
  const float size_a = representative_line_font_size(a);
  const float size_b = representative_line_font_size(b);
  if (!(size_a > 0.0f && size_b > 0.0f) || std::fabs(size_a - size_b) > kStyleSizeTolerance) return false;
  const std::string* family_a = line_family(a);
  const std::string* family_b = line_family(b);
  return family_a == nullptr || family_b == nullptr || *family_a == *family_b;
}

}  // namespace morvent::core
