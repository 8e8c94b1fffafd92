/*
 * Splits a font's name into lower-case words in one pass, and strips subset tags. Letters gather
 * in a pending word, which is closed by a non-letter, a case change or the end of the name.
 */
#include "utils/font_name_words.h"

#include <algorithm>

namespace morvent::utils {
namespace {

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_letter(char c) { return is_upper(c) || is_lower(c); }
char to_lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// A case change starts a word: "aB", and the last capital of "ABc" unless the run opens a word.
bool starts_word(std::string_view name, std::size_t i, CapitalRun capital_run) {
  const char previous = name[i - 1];
  const char current = name[i];
  if (is_lower(previous) && is_upper(current)) return true;
  // In "PSBold" the break falls at B, the capital followed by a small letter; S is followed by
  // another capital and stays.
  return capital_run == CapitalRun::kLastStartsWord && is_upper(previous) && is_upper(current) && i + 1 < name.size() &&
         is_lower(name[i + 1]);
}

}  // namespace

std::vector<std::string> font_name_words(std::string_view name, CapitalRun capital_run) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool letter = is_letter(name[i]);
    // A pending word means the previous character was a letter, so starts_word can look at i - 1.
    if (!word.empty() && (!letter || starts_word(name, i, capital_run))) {
      words.push_back(std::move(word));
      word.clear();
    }
    if (letter) word.push_back(to_lower(name[i]));
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string_view without_subset_tag(std::string_view name) {
  constexpr std::size_t kTagLength = 6;
  // Something must follow the plus sign, so a bare "ABCDEF+" is kept whole.
  if (name.size() > kTagLength + 1 && name[kTagLength] == '+' &&
      std::all_of(name.begin(), name.begin() + kTagLength, is_upper)) {
    return name.substr(kTagLength + 1);
  }
  return name;
}

}  // namespace morvent::utils
