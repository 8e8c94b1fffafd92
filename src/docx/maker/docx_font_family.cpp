/*
 * Looks a font key up as it stands, then again after each trailing style word is removed, until a
 * family is found or no word is left.
 */
#include "docx/maker/docx_font_family.h"

#include <array>
#include <string_view>

#include "font/font_data_base.h"

namespace morvent::conversion::docx {
namespace {

// Style words that PDF font names append to the family, longest first where one ends another.
constexpr std::array<std::string_view, 12> kStyleWords = {"bolditalic", "boldoblique", "semibold", "demibold",
                                                          "regular",    "oblique",     "italic",   "medium",
                                                          "light",      "black",       "bold",     "mt"};

bool strip_style_word(std::string_view& key) {
  for (const std::string_view word : kStyleWords) {
    // The key must be longer than the word, so a key such as "black" is not emptied; the
    // comparison is case-sensitive.
    if (key.size() > word.size() && key.substr(key.size() - word.size()) == word) {
      key.remove_suffix(word.size());
      return true;
    }
  }
  return false;
}

}  // namespace

std::string docx_font_family_name(const std::string& key) {
  std::string_view candidate = key;
  // "arialboldmt" is tried first, then "arialbold", then "arial".
  do {
    const auto faces = nimbel::font::FontDataBase::find_family(candidate);
    if (!faces.empty() && !faces.front().family.empty()) return faces.front().family;
  } while (strip_style_word(candidate));
  return key;
}

}  // namespace morvent::conversion::docx
