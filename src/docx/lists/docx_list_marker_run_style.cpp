/*
 * Copies the look of a text run into the marker run of a Word list level. The marker font is
 * chosen first, because the East Asian font may fall back to it. Indents, tab and alignment of the
 * level are not touched.
 */
#include "docx/lists/docx_list_marker_run_style.h"

#include <string>

#include "font/font_compensation_policy.h"
#include "model/style_font_names.h"

namespace morvent::core {

namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::Style;

// Word draws a Symbol bullet from the private-use area; Arial holds the Unicode bullets.
constexpr const char* kSymbolBulletFamily = "Symbol";
constexpr const char* kBulletFamily = "Arial";

// The first of a style's two East Asian families.
const std::string& east_asia_font(const Style& style) { return nimbel::common::alternate_family_name(style, 0); }

// An East Asian run that names no East Asian family gives its main font instead. Without such a
// run the marker font is the last resort, which for a Symbol bullet is already Arial.
std::string level_east_asia_font(const Style& style, const Style* source, const std::string& font) {
  const std::string& named = east_asia_font(source != nullptr ? *source : style);
  if (!named.empty()) return named;
  return source != nullptr ? source->font_family : font;
}

}  // namespace

void apply_docx_list_marker_run_style(const Style& style, LevelNumFmt num_fmt, nimbel::common::ListLevelStyle& level,
                                      bool keep_natural_scale, const Style* east_asia_source) {
  const bool bullet = num_fmt == LevelNumFmt::kBullet;
  // Only the exact name on a bullet is swapped; a numbered level set in Symbol keeps it.
  const std::string font = bullet && style.font_family == kSymbolBulletFamily ? kBulletFamily : style.font_family;
  level.bold = style.bold;
  level.italic = style.italic;
  level.underline = style.underline;
  level.strike = style.strike_through;
  // Points to half-points: 10.5 becomes 21.
  level.size_half_points = style.font_size * 2.0f;
  level.font_hint = nimbel::common::font_hint(style);
  level.color = style.color;
  level.ascii_font = level.h_ansi_font = level.cs_font = font;
  level.east_asia_font = level_east_asia_font(style, east_asia_source, font);
  level.spacing_twips = 0;
  // Bullets stay at 100 whatever the run's scale.
  level.scale_percent = bullet || keep_natural_scale
                            ? 100
                            : font::FontCompensationPolicy::resolve_numbering_scale(style.horizontal_scale);
  level.marker_style_set = true;
}

}  // namespace morvent::core
