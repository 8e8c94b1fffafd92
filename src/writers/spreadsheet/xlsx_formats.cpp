/*
 * Translates text styles, colours, alignments and cell borders into libxlsxwriter format
 * properties. The setters change the format they are given and keep nothing themselves, so calls
 * on one format add up and a later call replaces a property set earlier. The alignment and border
 * functions just return codes, which set_borders or the caller applies.
 */
#include "writers/spreadsheet/xlsx_formats.h"

#include "analysis/vel_algorithm.h"
#include "font/word_family_name.h"
#include "model/xml_chars.h"

namespace velxlsx {
namespace {

using morvent::utils::VELAlgorithm;
using nimbel::common::AlignmentType;
using nimbel::common::BorderInfo;
using nimbel::common::CellBorderStyle;

}  // namespace

// Flags are only switched on: a false one leaves what an earlier call set, so a format reused for
// another style keeps the old bold or underline.
void XlsxFormats::style_to_format(lxw_format* format, const nimbel::common::Style& style) {
  if (style.bold) format_set_bold(format);
  if (style.italic) format_set_italic(format);
  if (style.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
  if (style.has_background) {
    format_set_bg_color(format, VELAlgorithm::color_to_uint(style.background_color));
  }
  if (style.hyperlink) format_set_hyperlink(format);
  if (style.strike_through) format_set_font_strikeout(format);
  format_set_font_size(format, style.font_size);
  format_set_font_color(format, VELAlgorithm::color_to_uint(style.color));
  // The library copies the name into the format, so the temporary string may end with this
  // statement.
  format_set_font_name(format, morvent::utils::xml_safe_text(font::WordFamilyName::of(style)).c_str());
  format_set_text_wrap(format);
}

void XlsxFormats::set_fill(lxw_format* format, const nimbel::common::Color* fill) {
  // A fully transparent colour counts as no fill and leaves the format as it was.
  if (fill == nullptr || fill->a == 0) return;
  format_set_pattern(format, LXW_PATTERN_SOLID);
  format_set_bg_color(format, VELAlgorithm::color_to_uint(*fill));
}

std::uint8_t XlsxFormats::horizontal_alignment(AlignmentType alignment) {
  if (alignment == AlignmentType::kCenter) return LXW_ALIGN_CENTER;
  if (alignment == AlignmentType::kRight) return LXW_ALIGN_RIGHT;
  // Every alignment other than centre and right falls back to left.
  return LXW_ALIGN_LEFT;
}

std::uint8_t XlsxFormats::vertical_alignment(AlignmentType alignment) {
  if (alignment == AlignmentType::kCenter) return LXW_ALIGN_VERTICAL_CENTER;
  if (alignment == AlignmentType::kBottom) return LXW_ALIGN_VERTICAL_BOTTOM;
  return LXW_ALIGN_VERTICAL_TOP;
}

std::uint8_t XlsxFormats::border_style(const BorderInfo& side) {
  // Sides wider than this are drawn medium; solid sides wider than kThickWidth thick.
  constexpr float kMediumWidth = 0.5f;
  constexpr float kThickWidth = 1.0f;
  // A solid line inked over less of the edge than this is drawn dashed.
  constexpr double kSolidCoverage = 0.85;
  // A named line style decides alone; other values go on to the measured coverage and width.
  switch (side.style) {
    case CellBorderStyle::kDotted: return LXW_BORDER_DOTTED;
    case CellBorderStyle::kDashed:
      // The limit itself is still thin: a dashed side of 0.5 stays thin, one of 0.8 becomes
      // medium.
      return side.width > kMediumWidth ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case CellBorderStyle::kDotDash:
      return side.width > kMediumWidth ? LXW_BORDER_MEDIUM_DASH_DOT : LXW_BORDER_DASH_DOT;
    case CellBorderStyle::kDouble: return LXW_BORDER_DOUBLE;
    case CellBorderStyle::kNone: return LXW_BORDER_NONE;
    default: break;
  }
  if (side.coverage > 0.0 && side.coverage < kSolidCoverage) return LXW_BORDER_DASHED;
  if (side.width > kThickWidth) return LXW_BORDER_THICK;
  // A width of exactly 1 is medium and one of exactly 0.5 thin.
  return side.width > kMediumWidth ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN;
}

// Colours are set for all four sides, including those whose style is none.
void XlsxFormats::set_borders(lxw_format* format, const nimbel::common::CellBorderInfo& borders) {
  format_set_left(format, border_style(borders.left));
  format_set_left_color(format, VELAlgorithm::color_to_uint(borders.left.color));
  format_set_right(format, border_style(borders.right));
  format_set_right_color(format, VELAlgorithm::color_to_uint(borders.right.color));
  format_set_top(format, border_style(borders.top));
  format_set_top_color(format, VELAlgorithm::color_to_uint(borders.top.color));
  format_set_bottom(format, border_style(borders.bottom));
  format_set_bottom_color(format, VELAlgorithm::color_to_uint(borders.bottom.color));
}

}  // namespace velxlsx
