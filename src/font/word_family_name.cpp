#include "font/word_family_name.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "font/font_data_base.h"
#include "font/font_adjuster.h"
#include "font/font_names.h"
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

bool is_upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool is_lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Where a capitalised style word ends the word ("Regular" in "LibertinusSerifRegular"); npos
// when none does.
std::size_t trailing_style_word(std::string_view word) {
  for (std::size_t i = word.size(); i-- > 1;) {
    if (is_upper(word[i]) && (is_lower(word[i - 1]) || is_digit(word[i - 1])) &&
        FontAdjuster::is_style_word(word.substr(i))) {
      return i;
    }
  }
  return std::string_view::npos;
}

// Words separated by spaces or underscores.
std::vector<std::string> words_of(std::string_view name) {
  std::vector<std::string> words(1);
  for (char c : name) {
    if (c != '_' && c != ' ') {
      words.back().push_back(c);
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

}  // namespace

std::string WordFamilyName::from_postscript_name(std::string_view name) {
  if (const std::size_t plus = name.find('+'); plus != std::string_view::npos) name.remove_prefix(plus + 1);
  std::vector<std::string> words = words_of(name.substr(0, name.find_first_of("-,")));
  while (!words.empty()) {
    if (words.size() > 1 && FontAdjuster::is_style_word(words.back())) {
      words.pop_back();
    } else if (const std::size_t cut = trailing_style_word(words.back()); cut != std::string_view::npos) {
      words.back().resize(cut);
    } else {
      break;
    }
  }
  std::string family;
  for (const std::string& word : words) family += (family.empty() ? "" : " ") + word;
  return family;
}

std::string WordFamilyName::of(std::string_view name, std::string_view source_name) {
  const bool is_key = morvent::base::is_font_key(name);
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
