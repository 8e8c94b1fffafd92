/*
 * Judges from a font's name alone whether its face is serif, sans serif or monospaced. Both public
 * functions drop the subset tag, split the name into words and search the joined letters, and both
 * answer kUnclassified when nothing fits. known_family_class tries the TeX font codes first and
 * then a table of families, while name_word_class looks for telling words such as "mono" or
 * "sans". Order decides throughout, as the first test that fits ends the search. No state is kept
 * between calls.
 */
#include "font/font_name_class.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "utils/font_name_words.h"
#include "utils/tex_font_names.h"

namespace font {
namespace {

namespace utils = morvent::utils;
using substitution::StructureClass;

// `part` is sought as a substring of joined lower-case letters, so a row must be written in lower
// case without spaces or dashes.
struct NamedClass {
  std::string_view part;
  StructureClass structure;
};

// Family names found anywhere in the name's letters; the first row that matches wins, so the
// typewriter families come before the sans serif ones they contain ("berasansmono").
constexpr std::array<NamedClass, 49> kKnownFamilies{{
    {"courier", substitution::kMonospaced},
    {"consolas", substitution::kMonospaced},
    {"menlo", substitution::kMonospaced},
    {"monaco", substitution::kMonospaced},
    {"inconsolata", substitution::kMonospaced},
    {"lucidaconsole", substitution::kMonospaced},
    {"sansmono", substitution::kMonospaced},
    {"beramono", substitution::kMonospaced},
    {"texgyrecursor", substitution::kMonospaced},
    {"sourcecode", substitution::kMonospaced},
    {"helvetica", substitution::kSansSerif},
    {"arial", substitution::kSansSerif},
    {"calibri", substitution::kSansSerif},
    {"verdana", substitution::kSansSerif},
    {"tahoma", substitution::kSansSerif},
    {"segoe", substitution::kSansSerif},
    {"frutiger", substitution::kSansSerif},
    {"univers", substitution::kSansSerif},
    {"futura", substitution::kSansSerif},
    {"avantgarde", substitution::kSansSerif},
    {"gillsans", substitution::kSansSerif},
    {"myriad", substitution::kSansSerif},
    {"texgyreheros", substitution::kSansSerif},
    {"texgyreadventor", substitution::kSansSerif},
    {"berasans", substitution::kSansSerif},
    {"roboto", substitution::kSansSerif},
    {"urwgothic", substitution::kSansSerif},
    {"nimbussans", substitution::kSansSerif},
    {"centurygothic", substitution::kSansSerif},
    {"palladio", substitution::kSerif},
    {"palatino", substitution::kSerif},
    {"pagella", substitution::kSerif},
    {"charter", substitution::kSerif},
    {"bookman", substitution::kSerif},
    {"texgyrebonum", substitution::kSerif},
    {"texgyreschola", substitution::kSerif},
    {"texgyretermes", substitution::kSerif},
    {"century", substitution::kSerif},
    {"garamond", substitution::kSerif},
    {"baskerville", substitution::kSerif},
    {"caslon", substitution::kSerif},
    {"minion", substitution::kSerif},
    {"utopia", substitution::kSerif},
    {"georgia", substitution::kSerif},
    {"cambria", substitution::kSerif},
    {"times", substitution::kSerif},
    {"nimbusrom", substitution::kSerif},
    {"antiqua", substitution::kSerif},
    {"libertin", substitution::kSerif},
}};

// The name's letters in lower case.
std::string joined(const std::vector<std::string>& words) {
  std::string letters;
  // Nothing is lowered here: the case is the one font_name_words gives. Losing the word borders
  // lets the words "type" and "writer" meet the search text "typewriter".
  for (const std::string& word : words) letters += word;
  return letters;
}

// "CMSS10" to sans serif: the design the codes of a TeX font name give, read from the family
// part before any style suffix.
StructureClass tex_font_class(std::string_view untagged) {
  // Without a dash or comma, find_first_of gives npos and substr keeps the whole name.
  // "CMSS10-Bold" is read as "CMSS10".
  const std::optional<utils::TexFontName> tex =
      utils::read_tex_font_name(untagged.substr(0, untagged.find_first_of("-,")));
  // A name that is no TeX name and a design without a case here both end as kUnclassified, which
  // sends known_family_class on to its table.
  switch (tex ? tex->design : utils::TexFontDesign::kUnknown) {
    case utils::TexFontDesign::kRoman:
      return substitution::kSerif;
    case utils::TexFontDesign::kSansSerif:
      return substitution::kSansSerif;
    case utils::TexFontDesign::kTypewriter:
      return substitution::kMonospaced;
    default:
      return substitution::kUnclassified;
  }
}

// Compares whole words, for texts too short or too common to be sought inside other words.
bool has_word(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool contains_any(const std::string& text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

}  // namespace

StructureClass known_family_class(std::string_view font_name) {
  const std::string_view untagged = utils::without_subset_tag(font_name);
  if (const StructureClass tex = tex_font_class(untagged); tex != substitution::kUnclassified) return tex;
  const std::string name = joined(utils::font_name_words(untagged));
  // The rows are tried from the top, so a longer name must stand above a shorter one it contains:
  // "centurygothicbold" meets "centurygothic" and is sans serif before "century" could make it
  // serif.
  for (const NamedClass& row : kKnownFamilies) {
    if (name.find(row.part) != std::string::npos) return row.structure;
  }
  return substitution::kUnclassified;
}

StructureClass name_word_class(std::string_view font_name) {
  // "TTNorms" is no typewriter: a capital run stays with the word it opens.
  const std::vector<std::string> words =
      utils::font_name_words(utils::without_subset_tag(font_name), utils::CapitalRun::kOpensWord);
  const std::string name = joined(words);
  // "tt" and "code" must be words of their own, since a substring search would find "tt" inside
  // ordinary names. The longer words may stand anywhere in the letters.
  if (contains_any(name, {"mono", "typewriter", "courier"}) || has_word(words, "tt") || has_word(words, "code")) {
    return substitution::kMonospaced;
  }
  // Must come before the serif test: "MS Sans Serif" contains both "sans" and "serif", and
  // "Franklin Gothic Book" both "gothic" and "book".
  if (contains_any(name, {"sans", "gothic", "grotesk"})) return substitution::kSansSerif;
  if (contains_any(name, {"serif", "roman", "times", "book"})) return substitution::kSerif;
  return substitution::kUnclassified;
}

}  // namespace font
