#include "font/word_family_name.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "font/font_data_base.h"
#include "font/font_name_normalisation.h"
#include "model/text_model.h"

namespace font {
namespace {

// Style words that PDF font names append to the family, longest first where one ends another.
constexpr std::array<std::string_view, 12> kStyleWords = {"bolditalic", "boldoblique", "semibold", "demibold",
                                                          "regular",    "oblique",     "italic",   "medium",
                                                          "light",      "black",       "bold",     "mt"};

bool strip_style_word(std::string_view& key) {
  for (const std::string_view word : kStyleWords) {
    if (key.size() > word.size() && key.ends_with(word)) {
      key.remove_suffix(word.size());
      return true;
    }
  }
  return false;
}

std::string installed_family(std::string_view key) {
  do {
    const auto faces = nimbel::font::FontDataBase::find_family(key);
    if (!faces.empty() && !faces.front().family.empty()) return faces.front().family;
  } while (strip_style_word(key));
  return {};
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

// A word starts at a capital after a small letter or digit, at a capital followed by a small
// letter after another capital ("LMRoman"), and where letters and digits meet.
bool starts_word(std::string_view name, std::size_t i) {
  const char previous = name[i - 1];
  const char c = name[i];
  const bool next_lower = i + 1 < name.size() && is_lower(name[i + 1]);
  if (is_upper(c)) return is_lower(previous) || is_digit(previous) || (is_upper(previous) && next_lower);
  return is_digit(c) != is_digit(previous) && (std::isalpha(static_cast<unsigned char>(previous)) != 0 ||
                                                std::isalpha(static_cast<unsigned char>(c)) != 0);
}

}  // namespace

std::string WordFamilyName::from_postscript_name(std::string_view name) {
  if (const std::size_t plus = name.find('+'); plus != std::string_view::npos) name.remove_prefix(plus + 1);
  name = name.substr(0, name.find_first_of("-,"));
  std::string family;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i] == '_' ? ' ' : name[i];
    if (i > 0 && c != ' ' && !family.empty() && family.back() != ' ' && starts_word(name, i)) family.push_back(' ');
    if (c != ' ' || (!family.empty() && family.back() != ' ')) family.push_back(c);
  }
  while (!family.empty() && family.back() == ' ') family.pop_back();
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
