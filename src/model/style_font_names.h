#pragma once

#include <string>

#include "model/text_model.h"

// The roles of a style's six font-name strings, which travel together whenever a run's face
// changes: the family written to the document (font_family), its second copy
// (source_font_name), its normalized family key (matched_font_name), two alternate families for
// East Asian text and the font hint ("default", "eastAsia" or empty).
namespace nimbel::common {

inline std::string& second_family_name(Style& style) { return style.source_font_name; }
inline std::string& normalized_family_name(Style& style) { return style.matched_font_name; }
inline const std::string& normalized_family_name(const Style& style) { return style.matched_font_name; }
inline std::string& alternate_family_name(Style& style, int which) { return style.further_font_names.at(which); }
inline const std::string& alternate_family_name(const Style& style, int which) {
  return style.further_font_names.at(which);
}
inline const std::string& font_hint(const Style& style) { return style.further_font_names[2]; }

// The six font-name strings of `from` in place of those of `to`.
inline void copy_font_names(Style& to, const Style& from) {
  to.font_family = from.font_family;
  to.source_font_name = from.source_font_name;
  to.matched_font_name = from.matched_font_name;
  to.further_font_names = from.further_font_names;
}

}  // namespace nimbel::common
