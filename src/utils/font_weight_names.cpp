#include "utils/font_weight_names.h"

#include "utils/font_name_words.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace morvent::utils {
namespace {

// Whole words that name a bold weight.
constexpr std::array<std::string_view, 13> kBoldWords = {
    "bold", "heavy", "black", "thick", "ultra", "demi", "extrabold",
    "extrablack", "boldmt", "bd", "hv", "blk", "exbd"};
// Stems that make a bold word when a word begins ("BoldItalic" written in one case) or ends
// ("Semibold") with them.
constexpr std::array<std::string_view, 3> kBoldStems = {"bold", "black", "heavy"};
// Prefixes that are bold on their own ("Futura-Demi") but light before a light word
// ("DemiLight", "UltraLight").
constexpr std::array<std::string_view, 2> kWeightPrefixes = {"ultra", "demi"};
constexpr std::array<std::string_view, 6> kLightWords = {"light", "regular", "thin",
                                                          "medium", "book", "normal"};

template <std::size_t N>
bool is_one_of(std::string_view word, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

template <std::size_t N>
bool begins_or_ends_with_one_of(std::string_view word,
                                const std::array<std::string_view, N>& stems) {
  return std::any_of(stems.begin(), stems.end(), [word](std::string_view stem) {
    return word.starts_with(stem) || word.ends_with(stem);
  });
}

bool is_light_word(std::string_view word) { return begins_or_ends_with_one_of(word, kLightWords); }

bool is_bold_word(const std::vector<std::string>& words, std::size_t i) {
  const std::string_view word = words[i];
  if (is_one_of(word, kWeightPrefixes)) {
    return i + 1 == words.size() || !is_light_word(words[i + 1]);
  }
  return is_one_of(word, kBoldWords) || begins_or_ends_with_one_of(word, kBoldStems);
}

}  // namespace

bool FontWeightNames::isBoldFont(const std::string& font_name) {
  const std::vector<std::string> words = font_name_words(font_name);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (is_bold_word(words, i)) return true;
  }
  return false;
}

bool FontWeightNames::isExplicitNonBoldFont(const std::string& font_name) {
  if (isBoldFont(font_name)) return false;
  const std::vector<std::string> words = font_name_words(font_name);
  return std::any_of(words.begin(), words.end(),
                     [](const std::string& word) { return is_light_word(word); });
}

}  // namespace morvent::utils
