/*
 * Translates a text style into the fields of a list level's marker run, choosing the East Asian
 * font and the font hint on the way.
 */
#include "analysis/lists/marker_run_style.h"

namespace morvent::core {
namespace {

using nimbel::common::FontLanguage;

bool is_east_asian(FontLanguage language) {
  return language == FontLanguage::kSimplifiedChinese || language == FontLanguage::kTraditionalChinese ||
         language == FontLanguage::kKorean || language == FontLanguage::kJapanese;
}

}  // namespace

void set_level_marker_run(nimbel::common::ListLevelStyle& level, const nimbel::common::Style& style) {
  level.bold = style.bold;
  level.italic = style.italic;
  level.underline = style.underline;
  level.strike = style.strike_through;
  // Half-points are twice the point size: 10.5 becomes 21.
  level.size_half_points = style.font_size * 2.0f;
  level.color = style.color;
  level.ascii_font = level.h_ansi_font = level.cs_font = style.font_family;
  // The source font name goes in first; an empty one falls back to the family.
  level.east_asia_font = style.source_font_name.empty() ? style.font_family : style.source_font_name;
  level.spacing_twips = 0;
  level.font_hint = is_east_asian(style.language) ? "eastAsia" : "default";
}

}  // namespace morvent::core
