#include "model/name_tables.h"

#include <cstddef>

namespace nimbel::common {

namespace {

constexpr std::array<std::string_view, 21> kObjectTypeNames = {
    "paragraph",     "figure",      "standard_table", "unstandard_table", "catalogue",
    "ordered_list",  "title",       "unordered_list", "formula",          "header",
    "footer",        "page_number", "figure_title",   "figure_caption",   "table_title",
    "table_caption", "reference",   "code",           "algorithm",        "fat",
    "unknown",
};

constexpr std::array<std::string_view, 59> kLevelNumFmtNames = {
    "decimal",
    "upperRoman",
    "lowerRoman",
    "upperLetter",
    "lowerLetter",
    "ordinal",
    "cardinalText",
    "ordinalText",
    "hex",
    "chicago",
    "ideographDigital",
    "japaneseCounting",
    "aiueo",
    "iroha",
    "decimalFullWidth",
    "decimalHalfWidth",
    "japaneseLegal",
    "japaneseDigitalTenThousand",
    "decimalEnclosedCircle",
    "decimalFullWidth2",
    "aiueoFullWidth",
    "irohaFullWidth",
    "decimalZero",
    "bullet",
    "ganada",
    "chosung",
    "decimalEnclosedFullstop",
    "decimalEnclosedParen",
    "decimalEnclosedCircleChinese",
    "ideographEnclosedCircle",
    "ideographTraditional",
    "ideographZodiac",
    "ideographZodiacTraditional",
    "taiwaneseCounting",
    "ideographLegalTraditional",
    "taiwaneseCountingThousand",
    "taiwaneseDigital",
    "chineseCounting",
    "chineseCountingThousand",
    "koreanDigital",
    "koreanCounting",
    "koreanLegal",
    "koreanDigital2",
    "vietnameseCounting",
    "russianLower",
    "russianUpper",
    "none",
    "numberInDash",
    "hebrew1",
    "hebrew2",
    "arabicAlpha",
    "arabicAbjad",
    "hindiVowels",
    "hindiConsonants",
    "hindiNumbers",
    "hindiCounting",
    "thaiLetters",
    "thaiNumbers",
    "thaiCounting",
};

// Indexed by FontLanguage; 5 is treated like Latin.
constexpr std::array<std::string_view, 7> kFontLanguageTags = {
    "zh-CN", "zh-TW", "en-US", "ko-KR", "ja-JP", "en-US", "th-TH",
};

std::map<ObjectType, std::string> make_object_map() {
  std::map<ObjectType, std::string> map;
  for (std::size_t i = 0; i < kObjectTypeNames.size(); ++i) {
    map.emplace(static_cast<ObjectType>(i), std::string(kObjectTypeNames[i]));
  }
  return map;
}

std::map<std::string, ObjectType> make_robject_map() {
  std::map<std::string, ObjectType> map;
  for (std::size_t i = 0; i < kObjectTypeNames.size(); ++i) {
    map.emplace(std::string(kObjectTypeNames[i]), static_cast<ObjectType>(i));
  }
  return map;
}

}  // namespace

const std::map<ObjectType, std::string> object_map = make_object_map();
const std::map<std::string, ObjectType> robject_map = make_robject_map();

const std::unordered_map<char, std::string> kWingdingsAlphaMapping = {
    {'A', "\u270C"},     {'B', "\U0001F44C"}, {'C', "\U0001F44D"}, {'D', "\U0001F44E"}, {'E', "\u261C"},
    {'F', "\u261E"},     {'G', "\u261D"},     {'H', "\u261F"},     {'I', "\U0001F590"}, {'J', "\u263A"},
    {'K', "\U0001F610"}, {'L', "\u2639"},     {'M', "\U0001F4A3"}, {'N', "\u2620"},     {'O', "\U0001F3F3"},
    {'P', "\U0001F3F1"}, {'Q', "\u2708"},     {'R', "\u263C"},     {'S', "\U0001F4A7"}, {'T', "\u2744"},
    {'U', "\U0001F546"}, {'V', "\u271E"},     {'W', "\U0001F548"}, {'X', "\u2720"},     {'Y', "\u2721"},
    {'Z', "\u262A"},     {'a', "\u264B"},     {'b', "\u264C"},     {'c', "\u264D"},     {'d', "\u264E"},
    {'e', "\u264F"},     {'f', "\u2650"},     {'g', "\u2651"},     {'h', "\u2652"},     {'i', "\u2653"},
    {'j', "\U0001F670"}, {'k', "\U0001F675"}, {'l', "\u25CF"},     {'m', "\U0001F53E"}, {'n', "\u25A0"},
    {'o', "\u25A1"},     {'p', "\U0001F790"}, {'q', "\u2751"},     {'r', "\u2752"},     {'s', "\u2B27"},
    {'t', "\u29EB"},     {'u', "\u25C6"},     {'v', "\u2756"},     {'w', "\u2B25"},     {'x', "\u2327"},
    {'y', "\u2BB9"},     {'z', "\u2318"},
};

std::string_view level_num_fmt_name(LevelNumFmt format) {
  const auto index = static_cast<std::size_t>(format);
  return index < kLevelNumFmtNames.size() ? kLevelNumFmtNames[index] : kLevelNumFmtNames[46];
}

std::string_view font_language_tag(FontLanguage language) {
  const auto index = static_cast<int32_t>(language);
  if (index < 0 || index >= static_cast<int32_t>(kFontLanguageTags.size())) {
    return "en-US";
  }
  return kFontLanguageTags[static_cast<std::size_t>(index)];
}

}  // namespace nimbel::common
