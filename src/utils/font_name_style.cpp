/*
 * Reads weight, slant and small capitals out of a font's name. The subset tag goes first, then a
 * name that reads as a TeX font is answered by its codes alone; any other is split into words, and
 * each property is judged on its own. Weight and slant have three outcomes, and unset must not be
 * merged with false, as it means that the name is silent.
 */
#include "utils/font_name_style.h"

#include "utils/font_name_words.h"
#include "utils/font_weight_names.h"
#include "utils/tex_font_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace morvent::utils {
namespace {

// Whole words that name a slant anywhere after a family's first word, and stems that end a
// slanted style written in one case ("BOLDITALIC").
constexpr std::array<std::string_view, 11> kSlantWords = {"italic", "ital",    "ita",   "it",     "oblique", "obli",
                                                          "obl",    "slanted", "slant", "kursiv", "inclined"};
constexpr std::array<std::string_view, 2> kSlantEndings = {"italic", "oblique"};
// Words after a family's first word that state an upright regular style.
constexpr std::array<std::string_view, 5> kRegularWords = {"regular", "regu", "roman", "roma", "upright"};

template <std::size_t N>
bool is_one_of(std::string_view word, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// The endings catch styles in one case that the word splitter leaves whole, such as "bolditalic"
// from "Foo-BOLDITALIC".
bool is_slant_word(std::string_view word) {
  return is_one_of(word, kSlantWords) ||
         std::any_of(kSlantEndings.begin(), kSlantEndings.end(),
                     [word](std::string_view ending) { return word.ends_with(ending); });
}

// Matches a final ".B" or ".b"; `letter` must be a capital for the case shift to work.
bool ends_with_dotted(std::string_view name, char letter) {
  return name.size() >= 2 && name[name.size() - 2] == '.' &&
         (name.back() == letter || name.back() == letter - 'A' + 'a');
}

// The words after the family's first one.
std::vector<std::string> style_words(const std::vector<std::string>& words) {
  return words.size() > 1 ? std::vector<std::string>(words.begin() + 1, words.end()) : std::vector<std::string>{};
}

// The words after the first separator ("Foo-SC", "Foo,SmallCaps"), where a style part starts.
std::vector<std::string> words_after_family(std::string_view name) {
  // A space is not a separator here, so "Foo SC" yields no style words.
  const std::size_t separator = name.find_first_of("-,_");
  return separator == std::string_view::npos ? std::vector<std::string>{} : font_name_words(name.substr(separator));
}

// The pair "small", "caps" counts anywhere in the name, and "SmallCaps" splits into it; the short
// forms count only after a separator.
bool says_small_caps(std::string_view name, const std::vector<std::string>& words) {
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == "small" && (words[i + 1] == "caps" || words[i + 1] == "capitals")) return true;
  }
  const std::vector<std::string> style = words_after_family(name);
  return std::any_of(style.begin(), style.end(), [](const std::string& word) {
    return word == "sc" || word == "caps" || word == "smallcaps" || word == "smcp";
  });
}

bool says_regular(const std::vector<std::string>& style) {
  return std::any_of(style.begin(), style.end(),
                     [](const std::string& word) { return is_one_of(word, kRegularWords); });
}

// Bold is tested first, so it wins over a regular word in the same name.
std::optional<bool> weight_of_words(std::string_view name, const std::vector<std::string>& style) {
  const std::string whole(name);
  if (FontWeightNames::isBoldFont(whole) || ends_with_dotted(name, 'B')) return true;
  if (FontWeightNames::isExplicitNonBoldFont(whole) || says_regular(style)) return false;
  return std::nullopt;
}

// Slant also goes before regular: "TimesNewRoman-Italic" holds both "roman" and "italic" and must
// come out slanted, while "TimesNewRoman" is upright.
std::optional<bool> slant_of_words(std::string_view name, const std::vector<std::string>& style) {
  const bool slanted = std::any_of(style.begin(), style.end(), [](const std::string& w) { return is_slant_word(w); });
  if (slanted || ends_with_dotted(name, 'I')) return true;
  return says_regular(style) ? std::optional<bool>(false) : std::nullopt;
}

}  // namespace

FontNameStyle font_name_style(std::string_view name) {
  const std::string_view untagged = without_subset_tag(name);
  if (const std::optional<TexFontName> tex = read_tex_font_name(untagged)) return tex->style;
  const std::vector<std::string> words = font_name_words(untagged);
  // Dropping the first word keeps a family called "Roman" from being read as a style.
  const std::vector<std::string> after_first = style_words(words);
  FontNameStyle style;
  style.bold = weight_of_words(untagged, after_first);
  style.italic = slant_of_words(untagged, after_first);
  style.small_caps = says_small_caps(untagged, words);
  return style;
}

}  // namespace morvent::utils
