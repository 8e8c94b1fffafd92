/*
 * Maps font families that documents name to substitute families through one constant table,
 * comparing names by their normalized key. make_alias_faces turns the table into extra font
 * records that bear the alias name but otherwise describe the installed substitute's face. The
 * other functions answer single questions from the same table and never look at which fonts are
 * installed, so a substitute they name may be absent.
 */
#include "font/font_aliases.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

#include "font/font_adjuster.h"
#include "font/font_names.h"

namespace nimbel::font {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;
using morvent::base::normalize_name;

constexpr auto kSimplified = FontLanguage::kSimplifiedChinese;
constexpr auto kTraditional = FontLanguage::kTraditionalChinese;
constexpr auto kJapanese = FontLanguage::kJapanese;
constexpr auto kKorean = FontLanguage::kKorean;
constexpr bool kMacOnly = true;

constexpr FontAlias kFontAliases[] = {
    {"Arial", "Liberation Sans", std::nullopt},
    {"Arial Narrow", "Liberation Sans Narrow", std::nullopt},
    {"Times New Roman", "Liberation Serif", std::nullopt},
    {"Courier New", "Liberation Mono", std::nullopt},
    {"Calibri", "Carlito", std::nullopt},
    {"Cambria", "Caladea", std::nullopt},
    {"Helvetica", "Nimbus Sans", std::nullopt},
    {"Helvetica Narrow", "Nimbus Sans Narrow", std::nullopt},
    {"Times", "Nimbus Roman", std::nullopt},
    {"Courier", "Nimbus Mono PS", std::nullopt},
    {"Symbol", "Standard Symbols PS", std::nullopt},
    {"ZapfDingbats", "D050000L", std::nullopt},
    // Simplified Chinese.
    {"SimSun", "Noto Serif CJK SC", kSimplified},
    {"NSimSun", "Noto Serif CJK SC", kSimplified},
    {"FangSong", "Noto Serif CJK SC", kSimplified},
    {"KaiTi", "Noto Serif CJK SC", kSimplified},
    {"STSong", "Noto Serif CJK SC", kSimplified, kMacOnly},
    {"STFangsong", "Noto Serif CJK SC", kSimplified, kMacOnly},
    {"STKaiti", "Noto Serif CJK SC", kSimplified, kMacOnly},
    {"Songti SC", "Noto Serif CJK SC", kSimplified, kMacOnly},
    {"SimHei", "Noto Sans CJK SC", kSimplified},
    {"Microsoft YaHei", "Noto Sans CJK SC", kSimplified},
    {"DengXian", "Noto Sans CJK SC", kSimplified},
    {"PingFang SC", "Noto Sans CJK SC", kSimplified, kMacOnly},
    {"Heiti SC", "Noto Sans CJK SC", kSimplified, kMacOnly},
    {"STHeiti", "Noto Sans CJK SC", kSimplified, kMacOnly},
    {"STXihei", "Noto Sans CJK SC", kSimplified, kMacOnly},
    // Traditional Chinese.
    {"MingLiU", "Noto Serif CJK TC", kTraditional},
    {"PMingLiU", "Noto Serif CJK TC", kTraditional},
    {"DFKai-SB", "Noto Serif CJK TC", kTraditional},
    {"Songti TC", "Noto Serif CJK TC", kTraditional, kMacOnly},
    {"Microsoft JhengHei", "Noto Sans CJK TC", kTraditional},
    {"PingFang TC", "Noto Sans CJK TC", kTraditional, kMacOnly},
    {"PingFang HK", "Noto Sans CJK HK", kTraditional, kMacOnly},
    {"Heiti TC", "Noto Sans CJK TC", kTraditional, kMacOnly},
    // Japanese.
    {"MS Mincho", "Noto Serif CJK JP", kJapanese},
    {"MS PMincho", "Noto Serif CJK JP", kJapanese},
    {"Yu Mincho", "Noto Serif CJK JP", kJapanese},
    {"Hiragino Mincho ProN", "Noto Serif CJK JP", kJapanese, kMacOnly},
    {"MS Gothic", "Noto Sans CJK JP", kJapanese},
    {"MS PGothic", "Noto Sans CJK JP", kJapanese},
    {"MS UI Gothic", "Noto Sans CJK JP", kJapanese},
    {"Meiryo", "Noto Sans CJK JP", kJapanese},
    {"Yu Gothic", "Noto Sans CJK JP", kJapanese},
    {"Hiragino Sans", "Noto Sans CJK JP", kJapanese, kMacOnly},
    {"Hiragino Kaku Gothic ProN", "Noto Sans CJK JP", kJapanese, kMacOnly},
    // Korean.
    {"Batang", "Noto Serif CJK KR", kKorean},
    {"Gungsuh", "Noto Serif CJK KR", kKorean},
    {"AppleMyungjo", "Noto Serif CJK KR", kKorean, kMacOnly},
    {"Malgun Gothic", "Noto Sans CJK KR", kKorean},
    {"Gulim", "Noto Sans CJK KR", kKorean},
    {"Dotum", "Noto Sans CJK KR", kKorean},
    {"Apple SD Gothic Neo", "Noto Sans CJK KR", kKorean, kMacOnly},
};

using StyleKey = std::tuple<bool, bool, uint16_t, uint16_t>;

StyleKey style_key(const FontInfo& face) {
  return {face.bold, face.italic, face.weight_class, face.width_class};
}

// Adds one record per distinct style of the alias's substitute family, and none when that family
// is not among `fonts`.
void append_alias_faces(const FontAlias& alias, const std::vector<FontInfo>& fonts,
                        std::vector<FontInfo>& out) {
  const std::string target_key = normalize_name(alias.target_family);
  std::set<StyleKey> styles_taken;
  for (const FontInfo& face : fonts) {
    // The family is tested first so that faces of other families do not use up a style. Of two
    // faces with equal bold, italic, weight and width, the first in `fonts` wins.
    if (face.normalized_family != target_key || !styles_taken.insert(style_key(face)).second) {
      continue;
    }
    // The copy keeps the substitute's path and face index, so opening the record opens the
    // substitute's file.
    FontInfo record = face;
    record.family = std::string(alias.family);
    record.normalized_family = normalize_name(alias.family);
    // The Latin and symbol entries have no language and leave the face's own; a SimSun record
    // becomes Simplified Chinese whatever the Noto face says.
    if (alias.language) record.language = *alias.language;
    out.push_back(std::move(record));
  }
}

}  // namespace

std::span<const FontAlias> font_aliases() { return kFontAliases; }

// The pointer leads into the constant table, so it stays valid and is not the caller's to free.
// Mac-only entries are found too.
const FontAlias* find_font_alias(std::string_view family) {
  const std::string key = normalize_name(family);
  if (key.empty()) return nullptr;
  for (const FontAlias& alias : kFontAliases) {
    if (normalize_name(alias.family) == key) return &alias;
  }
  return nullptr;
}

// Follows a single entry and does not look the result up again. Without an entry the caller's own
// view comes back, which lives only as long as the string behind it.
std::string_view resolve_alias_family(std::string_view family) {
  const FontAlias* alias = find_font_alias(family);
  return alias ? alias->target_family : family;
}

// The order of the arguments matters: Arial is an alias of Liberation Sans, but not the other way
// round, and a family without an entry is not an alias even of itself.
bool is_alias_of(std::string_view family, std::string_view measured_family) {
  const FontAlias* alias = find_font_alias(family);
  return alias && normalize_name(alias->target_family) == normalize_name(measured_family);
}

// Reads the table from substitute to source: D050000L is judged by the name ZapfDingbats, since
// its own name is not what gets tested. One symbol family among the sources is enough.
bool is_symbol_alias_target(std::string_view family) {
  const std::string key = normalize_name(family);
  if (key.empty()) return false;
  return std::any_of(std::begin(kFontAliases), std::end(kFontAliases), [&](const FontAlias& alias) {
    return normalize_name(alias.target_family) == key && ::font::FontAdjuster::is_symbol_charset_family(alias.family);
  });
}

// Records come out in table order, and one installed family can serve several aliases: Noto Serif
// CJK SC yields a set each for SimSun, NSimSun, FangSong and KaiTi when none of them is installed.
std::vector<FontInfo> make_alias_faces(const std::vector<FontInfo>& fonts) {
  std::unordered_set<std::string> installed;
  for (const FontInfo& face : fonts) installed.insert(face.normalized_family);
  std::vector<FontInfo> aliases;
  for (const FontAlias& alias : kFontAliases) {
    // A family that is really installed gets no alias records, so a substitute never competes with
    // its true faces under the same name.
    if (alias.mac_only || installed.count(normalize_name(alias.family)) != 0) continue;
    append_alias_faces(alias, fonts, aliases);
  }
  return aliases;
}

}  // namespace nimbel::font
