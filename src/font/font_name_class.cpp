#include "font/font_name_class.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace font {
namespace {

using substitution::StructureClass;

struct NamedClass {
  std::string_view part;
  StructureClass structure;
};

// Family names found anywhere in the compact name; the first row that matches wins, so the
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

// The foundry prefixes of TeX font abbreviations, longest first.
constexpr std::array<std::string_view, 8> kTexPrefixes{"llcm", "lcm", "cm", "ec", "sf", "tc", "vn", "lm"};
constexpr std::array<std::string_view, 4> kTexTypewriters{"tt", "sltt", "itt", "ltt"};
// European Computer Modern and its descendants name their typewriter italic and slanted
// typewriter "it" and "st" ("ecti" is the text italic).
constexpr std::array<std::string_view, 2> kEcTypewriters{"it", "st"};
constexpr std::array<std::string_view, 13> kTexRomans{"r",  "rm",  "b",  "bx", "bxsl", "bxti", "ti",
                                                      "sl", "csc", "cc", "u",  "dunh", "fib"};

std::string_view without_subset_tag(std::string_view name) {
  const std::size_t plus = name.find('+');
  return plus == 6 ? name.substr(plus + 1) : name;
}

// The name's letters and digits in lower case.
std::string compact(std::string_view name) {
  std::string out;
  for (const char c : without_subset_tag(name)) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

template <std::size_t N>
bool is_one_of(std::string_view value, const std::array<std::string_view, N>& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// "CMSS10" to sans serif: the family part before any style suffix, without its size digits,
// after a foundry prefix.
StructureClass tex_abbreviation_class(std::string_view font_name) {
  std::string_view family = without_subset_tag(font_name);
  family = family.substr(0, family.find_first_of("-,"));
  std::string stem = compact(family);
  while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
  for (const std::string_view prefix : kTexPrefixes) {
    if (!stem.starts_with(prefix)) continue;
    const std::string_view rest = std::string_view(stem).substr(prefix.size());
    if (rest.starts_with("ss")) return substitution::kSansSerif;
    if (is_one_of(rest, kTexTypewriters)) return substitution::kMonospaced;
    if (prefix != "cm" && prefix != "vn" && is_one_of(rest, kEcTypewriters)) return substitution::kMonospaced;
    if (is_one_of(rest, kTexRomans)) return substitution::kSerif;
    return substitution::kUnclassified;
  }
  return substitution::kUnclassified;
}

// The name cut where a lower-case letter meets a capital, letters meet digits and at every
// other character: "LMMono10-Regular" gives "lmmono", "10", "regular".
std::vector<std::string> name_tokens(std::string_view name) {
  std::vector<std::string> tokens(1);
  char previous = '\0';
  for (const char c : without_subset_tag(name)) {
    const auto u = static_cast<unsigned char>(c);
    const auto p = static_cast<unsigned char>(previous);
    const bool breaks =
        !std::isalnum(u) || (std::islower(p) && std::isupper(u)) || (std::isdigit(p) != 0) != (std::isdigit(u) != 0);
    if (breaks && !tokens.back().empty()) tokens.emplace_back();
    if (std::isalnum(u)) tokens.back() += static_cast<char>(std::tolower(u));
    previous = c;
  }
  return tokens;
}

bool has_token(const std::vector<std::string>& tokens, std::string_view word) {
  return std::find(tokens.begin(), tokens.end(), word) != tokens.end();
}

bool contains_any(const std::string& text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

}  // namespace

StructureClass known_family_class(std::string_view font_name) {
  if (const StructureClass tex = tex_abbreviation_class(font_name); tex != substitution::kUnclassified) return tex;
  const std::string name = compact(font_name);
  for (const NamedClass& row : kKnownFamilies) {
    if (name.find(row.part) != std::string::npos) return row.structure;
  }
  return substitution::kUnclassified;
}

StructureClass name_word_class(std::string_view font_name) {
  const std::string name = compact(font_name);
  const std::vector<std::string> tokens = name_tokens(font_name);
  if (contains_any(name, {"mono", "typewriter", "courier"}) || has_token(tokens, "tt") || has_token(tokens, "code")) {
    return substitution::kMonospaced;
  }
  if (contains_any(name, {"sans", "gothic", "grotesk"})) return substitution::kSansSerif;
  if (contains_any(name, {"serif", "roman", "times", "book"})) return substitution::kSerif;
  return substitution::kUnclassified;
}

}  // namespace font
