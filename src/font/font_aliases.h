#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "font/font_info.h"
#include "model/enums.h"

namespace nimbel::font {

// A family name that documents use, answered by a metric-compatible installed family. CJK
// names carry the language of the face they are answered with. A macOS family, which readers on
// other systems lack, is measured with its target face but never written for text.
struct FontAlias {
  std::string_view family;
  std::string_view target_family;
  std::optional<nimbel::common::FontLanguage> language;
  bool mac_only = false;
};

// The one table of metric-compatible aliases.
std::span<const FontAlias> font_aliases();

// The alias whose family matches `family` by family key; null when none.
const FontAlias* find_font_alias(std::string_view family);

// The installed family that stands for `family`, or `family` itself when it has no alias.
std::string_view resolve_alias_family(std::string_view family);

// True when `family` is written for faces of `measured_family` through an alias
// ("Arial" for "Liberation Sans").
bool is_alias_of(std::string_view family, std::string_view measured_family);

// True when `family` is the installed face that answers a symbol family ("Standard Symbols PS"
// for "Symbol", "D050000L" for "ZapfDingbats"): its letters' code points draw symbols.
bool is_symbol_alias_target(std::string_view family);

// Alias records for the sorted catalogue `fonts`: for every alias that is not macOS-only and whose
// own family is not installed, one copy per style (bold, italic, weight, width) of its target family's faces,
// named as the alias and keeping the real face's file, metrics and coverage.
std::vector<nimbel::common::FontInfo> make_alias_faces(const std::vector<nimbel::common::FontInfo>& fonts);

}  // namespace nimbel::font
