/*
 * Maps the many spellings of common font names to the fourteen standard PDF fonts.
 * GetStandardFontName searches a sorted constant table by halves and turns the entry's index into
 * the standard name. The table's order, the search and the final equality test all rest on the
 * same case-insensitive comparison, so they have to change together.
 */
#include "font/sfnt/standard_font_names.h"

#include <algorithm>
#include <cctype>

namespace nimbel::font {
namespace {

// Compares names after upper-casing ASCII letters: <0, 0 or >0.
int compare_ignoring_case(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // The cast keeps bytes above 127 from reaching toupper as negative values, which would be
    // undefined.
    const int ca = std::toupper(static_cast<unsigned char>(a[i]));
    const int cb = std::toupper(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  // When one name is the start of the other, the shorter sorts first: Arial comes before
  // Arial,Bold.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// A new entry goes where the upper-cased order puts it, and the array size grows here and in the
// header; an entry out of place can make the search miss names. A comma sorts before a hyphen and
// a hyphen before letters, so Arial,Italic precedes Arial-Bold, and Arial-ItalicMT precedes
// ArialBold.
const std::array<AltFontName, 89> kAltFontNames = {{
    {"Arial", 4}, {"Arial,Bold", 5}, {"Arial,BoldItalic", 6}, {"Arial,Italic", 7},
    {"Arial-Bold", 5}, {"Arial-BoldItalic", 6}, {"Arial-BoldItalicMT", 6}, {"Arial-BoldMT", 5},
    {"Arial-Italic", 7}, {"Arial-ItalicMT", 7}, {"ArialBold", 5}, {"ArialBoldItalic", 6},
    {"ArialItalic", 7}, {"ArialMT", 4}, {"ArialMT,Bold", 5}, {"ArialMT,BoldItalic", 6},
    {"ArialMT,Italic", 7}, {"ArialRoundedMTBold", 5}, {"Courier", 0}, {"Courier,Bold", 1},
    {"Courier,BoldItalic", 2}, {"Courier,Italic", 3}, {"Courier-Bold", 1},
    {"Courier-BoldOblique", 2}, {"Courier-Oblique", 3}, {"CourierBold", 1},
    {"CourierBoldItalic", 2}, {"CourierItalic", 3}, {"CourierNew", 0}, {"CourierNew,Bold", 1},
    {"CourierNew,BoldItalic", 2}, {"CourierNew,Italic", 3}, {"CourierNew-Bold", 1},
    {"CourierNew-BoldItalic", 2}, {"CourierNew-Italic", 3}, {"CourierNewBold", 1},
    {"CourierNewBoldItalic", 2}, {"CourierNewItalic", 3}, {"CourierNewPS-BoldItalicMT", 2},
    {"CourierNewPS-BoldMT", 1}, {"CourierNewPS-ItalicMT", 3}, {"CourierNewPSMT", 0},
    {"CourierStd", 0}, {"CourierStd-Bold", 1}, {"CourierStd-BoldOblique", 2},
    {"CourierStd-Oblique", 3}, {"Helvetica", 4}, {"Helvetica,Bold", 5},
    {"Helvetica,BoldItalic", 6}, {"Helvetica,Italic", 7}, {"Helvetica-Bold", 5},
    {"Helvetica-BoldItalic", 6}, {"Helvetica-BoldOblique", 6}, {"Helvetica-Italic", 7},
    {"Helvetica-Oblique", 7}, {"HelveticaBold", 5}, {"HelveticaBoldItalic", 6},
    {"HelveticaItalic", 7}, {"Symbol", 12}, {"SymbolMT", 12}, {"Times-Bold", 9},
    {"Times-BoldItalic", 10}, {"Times-Italic", 11}, {"Times-Roman", 8}, {"TimesBold", 9},
    {"TimesBoldItalic", 10}, {"TimesItalic", 11}, {"TimesNewRoman", 8}, {"TimesNewRoman,Bold", 9},
    {"TimesNewRoman,BoldItalic", 10}, {"TimesNewRoman,Italic", 11}, {"TimesNewRoman-Bold", 9},
    {"TimesNewRoman-BoldItalic", 10}, {"TimesNewRoman-Italic", 11}, {"TimesNewRomanBold", 9},
    {"TimesNewRomanBoldItalic", 10}, {"TimesNewRomanItalic", 11}, {"TimesNewRomanPS", 8},
    {"TimesNewRomanPS-Bold", 9}, {"TimesNewRomanPS-BoldItalic", 10},
    {"TimesNewRomanPS-BoldItalicMT", 10}, {"TimesNewRomanPS-BoldMT", 9},
    {"TimesNewRomanPS-Italic", 11}, {"TimesNewRomanPS-ItalicMT", 11}, {"TimesNewRomanPSMT", 8},
    {"TimesNewRomanPSMT,Bold", 9}, {"TimesNewRomanPSMT,BoldItalic", 10},
    {"TimesNewRomanPSMT,Italic", 11}, {"ZapfDingbats", 13},
}};

bool alt_font_names_less(std::string_view a, std::string_view b) { return compare_ignoring_case(a, b) < 0; }

void GetStandardFontName(std::string& name) {
  // The search gives the first entry not less than the name, which may be a mere neighbour, hence
  // the equality test below. "arial-boldmt" finds index 5 and becomes Helvetica-Bold; an unknown
  // name stays as it was. The standard names are in the table and map to themselves, so a second
  // call changes nothing.
  const auto found = std::lower_bound(
      kAltFontNames.begin(), kAltFontNames.end(), name,
      [](const AltFontName& entry, const std::string& key) { return alt_font_names_less(entry.name, key); });
  if (found != kAltFontNames.end() && compare_ignoring_case(found->name, name) == 0) {
    name = kBase14FontNames[static_cast<std::size_t>(found->index)];
  }
}

}  // namespace nimbel::font
