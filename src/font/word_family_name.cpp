#include "font/word_family_name.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "font/font_data_base.h"
#include "font/font_adjuster.h"
#include "model/text_model.h"

namespace font {
namespace {

// The installed family of the key, cutting trailing style words and vendor suffixes one by one.
std::string installed_family(std::string key) {
  for (;;) {
    const auto faces = nimbel::font::FontDataBase::find_family(key);
    if (!faces.empty() && !faces.front().family.empty()) return faces.front().family;
    std::string shorter = FontAdjuster::extract_font_family(key);
    if (shorter == key) return {};
    key = std::move(shorter);
  }
}

// Family keys hold lower-case letters and bytes of non-ASCII names only.
bool is_family_key(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && std::islower(byte) == 0;
  });
}

bool is_upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool is_lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Capitals from `i` to the end of the name, at least two: a closing abbreviation ("FiraGO").
bool closing_capitals(std::string_view name, std::size_t i) {
  return name.size() - i >= 2 && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(i), name.end(), is_upper);
}

// A word starts at a capital after a small letter or digit (not at a closing abbreviation), at a
// capital followed by a small letter after another capital ("LMRoman"), and where letters and
// digits meet.
bool starts_word(std::string_view name, std::size_t i) {
  const char previous = name[i - 1];
  const char c = name[i];
  const bool next_lower = i + 1 < name.size() && is_lower(name[i + 1]);
  if (is_upper(c)) {
    return ((is_lower(previous) || is_digit(previous)) && !closing_capitals(name, i)) ||
           (is_upper(previous) && next_lower);
  }
  return is_digit(c) != is_digit(previous) && (is_letter(previous) || is_letter(c));
}

std::vector<std::string> words_of(std::string_view name) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '_' || c == ' ') {
      if (!words.empty() && !words.back().empty()) words.emplace_back();
      continue;
    }
    if (words.empty() || (!words.back().empty() && starts_word(name, i))) words.emplace_back();
    words.back().push_back(c);
  }
  if (!words.empty() && words.back().empty()) words.pop_back();
  return words;
}

}  // namespace

std::string WordFamilyName::from_postscript_name(std::string_view name) {
  if (const std::size_t plus = name.find('+'); plus != std::string_view::npos) name.remove_prefix(plus + 1);
  std::vector<std::string> words = words_of(name.substr(0, name.find_first_of("-,")));
  while (words.size() > 1 && FontAdjuster::is_style_word(words.back())) words.pop_back();
  std::string family;
  for (const std::string& word : words) family += (family.empty() ? "" : " ") + word;
  return family;
}

std::string WordFamilyName::of(std::string_view name, std::string_view source_name) {
  const bool is_key = is_family_key(name);
  if (source_name.empty() && !is_key) source_name = name;
  if (std::string installed = installed_family(is_key ? std::string(name) : FontAdjuster::normalize_font_name(name));
      !installed.empty()) {
    return installed;
  }
  // CJK families are named as one word ("SimSun"); native names take their Latin name.
  if (std::string cjk = FontAdjuster::map_cjk_font_name(std::string(source_name.empty() ? name : source_name));
      FontAdjuster::is_cjk_latin_family(cjk)) {
    return cjk;
  }
  if (source_name.empty()) return std::string(name);
  if (std::string standard = FontAdjuster::base14_family(source_name); !standard.empty()) return standard;
  if (std::string derived = from_postscript_name(source_name); !derived.empty()) return derived;
  return std::string(name);
}

std::string WordFamilyName::of(const nimbel::common::Style& style) {
  if (!style.font_family.empty()) return of(style.font_family, style.source_font_name);
  return of(style.source_font_name.empty() ? style.matched_font_name : style.source_font_name);
}

}  // namespace font
