#pragma once

#include <array>
#include <string>
#include <string_view>

namespace nimbel::font {

// The fourteen standard PDF fonts, by index.
inline constexpr std::array<std::string_view, 14> kBase14FontNames = {
    "Courier",     "Courier-Bold",    "Courier-BoldOblique", "Courier-Oblique", "Helvetica",
    "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique", "Times-Roman", "Times-Bold",
    "Times-BoldItalic", "Times-Italic", "Symbol", "ZapfDingbats"};

// Another name of a standard font: the family's own, Arial, Courier New or Times New Roman
// spellings with their style words.
struct AltFontName {
  std::string_view name;
  int index;  // into kBase14FontNames
};

// Sorted by name ignoring case, for a binary search.
extern const std::array<AltFontName, 89> kAltFontNames;

// The order of kAltFontNames: names compared after upper-casing.
bool alt_font_names_less(std::string_view a, std::string_view b);

// Replaces a name found in kAltFontNames (ignoring case) by its standard font name.
void GetStandardFontName(std::string& name);

}  // namespace nimbel::font
