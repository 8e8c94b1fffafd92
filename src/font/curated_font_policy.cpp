#include "font/curated_font_policy.h"

#include <array>

#include "font/font_adjuster.h"
#include "font/caches/thread_font_caches.h"

namespace font {
namespace {

struct SafeFamily {
  std::string_view key;
  std::string_view word_family;
  bool cjk_ui = false;
  bool large_coverage_fallback = false;
  std::string_view localized_name;
  bool fixed_pitch = false;
};

// A key prefix (or, for the surrogate tables, a whole key) and the Word family it stands for.
struct FamilyMapping {
  std::string_view key;
  std::string_view word_family;
};

// Native names in UTF-8; the Japanese ones begin with the full-width letters U+FF2D U+FF33 and
// an ordinary space.
constexpr std::array<SafeFamily, 41> kSafeFamilies{{
    {"timesnewroman", "Times New Roman", false, false, "", false},
    {"cambria", "Cambria", false, false, "", false},
    {"georgia", "Georgia", false, false, "", false},
    {"bookantiqua", "Book Antiqua", false, false, "", false},
    {"arial", "Arial", false, false, "", false},
    {"arialnarrow", "Arial Narrow", false, false, "", false},
    {"calibri", "Calibri", false, false, "", false},
    {"tahoma", "Tahoma", false, false, "", false},
    {"verdana", "Verdana", false, false, "", false},
    {"segoeui", "Segoe UI", false, false, "", false},
    {"couriernew", "Courier New", false, false, "", true},
    {"consolas", "Consolas", false, false, "", true},
    {"simsun", "SimSun", true, false, "\xE5\xAE\x8B\xE4\xBD\x93", false},  // 宋体
    {"nsimsun", "NSimSun", true, false, "\xE6\x96\xB0\xE5\xAE\x8B\xE4\xBD\x93", false},
    {"microsoftyahei", "Microsoft YaHei", true, false, "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", false},
    {"microsoftyaheilight", "Microsoft YaHei Light", true, false, "", false},
    {"simhei", "SimHei", true, false, "\xE9\xBB\x91\xE4\xBD\x93", false},
    {"kaiti", "KaiTi", true, false, "\xE6\xA5\xB7\xE4\xBD\x93", false},
    {"fangsong", "FangSong", true, false, "\xE4\xBB\xBF\xE5\xAE\x8B", false},
    {"dengxian", "DengXian", true, false, "\xE7\xAD\x89\xE7\xBA\xBF", false},
    {"microsoftjhenghei", "Microsoft JhengHei", true, false,
     "\xE5\xBE\xAE\xE8\xBB\x9F\xE6\xAD\xA3\xE9\xBB\x91\xE9\xAB\x94", false},
    {"pmingliu", "PMingLiU", true, false, "\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", false},
    {"mingliu", "MingLiU", true, false, "\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", false},
    {"dfkaisb", "DFKai-SB", true, false, "\xE6\xA8\x99\xE6\xA5\xB7\xE9\xAB\x94", false},
    {"msmincho", "MS Mincho", true, false, "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D", false},
    {"mspmincho", "MS PMincho", true, false, "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE6\x98\x8E\xE6\x9C\x9D", false},
    {"msgothic", "MS Gothic", true, false,
     "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", false},
    {"mspgothic", "MS PGothic", true, false,
     "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", false},
    {"yumincho", "Yu Mincho", true, false, "\xE6\xB8\xB8\xE6\x98\x8E\xE6\x9C\x9D", false},
    {"yugothic", "Yu Gothic", true, false, "\xE6\xB8\xB8\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", false},
    {"meiryo", "Meiryo", true, false, "\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA", false},
    {"malgungothic", "Malgun Gothic", true, false, "\xEB\xA7\x91\xEC\x9D\x80 \xEA\xB3\xA0\xEB\x94\x95", false},
    {"batang", "Batang", true, false, "\xEB\xB0\x94\xED\x83\x95", false},
    {"leelawadeeui", "Leelawadee UI", false, false, "", false},
    {"cordianew", "Cordia New", false, false, "", false},
    {"angsananew", "Angsana New", false, false, "", false},
    {"nirmalaui", "Nirmala UI", false, false, "", false},
    {"symbol", "Symbol", false, true, "", false},
    {"wingdings", "Wingdings", false, true, "", false},
    {"segoeuisymbol", "Segoe UI Symbol", false, true, "", false},
    {"cambriamath", "Cambria Math", false, true, "", false},
}};

// The first row whose prefix begins a key wins, so the order is part of the data.
constexpr std::array<FamilyMapping, 71> kAliases{{
    {"stixmath", "Cambria Math"},
    {"texcmmaths", "Cambria Math"},
    {"cmmi", "Cambria Math"},
    {"cmsy", "Cambria Math"},
    {"cmex", "Cambria Math"},
    {"timesnewroman", "Times New Roman"},
    {"calibri", "Calibri"},
    {"arial", "Arial"},
    {"stixtext", "Times New Roman"},
    {"nimbusrom", "Times New Roman"},
    {"liberationserif", "Times New Roman"},
    {"tinos", "Times New Roman"},
    {"timesroman", "Times New Roman"},
    {"cmr", "Times New Roman"},
    {"cmbx", "Times New Roman"},
    {"cmti", "Times New Roman"},
    {"cmsl", "Times New Roman"},
    {"nimbussans", "Arial"},
    {"liberationsans", "Arial"},
    {"arimo", "Arial"},
    {"helveticaltstdcond", "Arial Narrow"},
    {"helvetica", "Arial"},
    {"carlito", "Calibri"},
    {"nimbusmono", "Courier New"},
    {"liberationmono", "Courier New"},
    {"cousine", "Courier New"},
    {"courier", "Courier New"},
    {"urwpalladio", "Book Antiqua"},
    {"urwbookman", "Georgia"},
    {"urwgothic", "Arial"},
    {"palatino", "Book Antiqua"},
    {"avantgarde", "Arial"},
    {"newcenturyschlbk", "Georgia"},
    {"centuryschoolbook", "Georgia"},
    {"caladea", "Cambria"},
    {"minionpro", "Times New Roman"},
    {"avenir", "Arial"},
    {"droidsansfallback", "Microsoft YaHei"},
    {"droidserif", "Times New Roman"},
    {"fzssk", "SimSun"},
    {"fzht", "SimHei"},
    {"fzlt", "Microsoft YaHei"},
    {"dfkai", "DFKai-SB"},
    {"adobesong", "SimSun"},
    {"adobekaiti", "KaiTi"},
    {"adobeheiti", "SimHei"},
    {"adobefangsong", "FangSong"},
    {"adobeming", "PMingLiU"},
    {"haansoftbatang", "Batang"},
    {"haansoftdotum", "Dotum"},
    {"hcrbatang", "Batang"},
    {"hcrdotum", "Dotum"},
    {"humanmyeongjo", "Batang"},
    {"h2hdr", "Malgun Gothic"},
    {"h2gtr", "Malgun Gothic"},
    // macOS families, which readers on other systems lack, by the Word family of their design.
    {"songtitc", "PMingLiU"},
    {"songti", "SimSun"},
    {"stsong", "SimSun"},
    {"stfangsong", "FangSong"},
    {"stkaiti", "KaiTi"},
    {"stheiti", "SimHei"},
    {"stxihei", "Microsoft YaHei"},
    {"heititc", "Microsoft JhengHei"},
    {"heiti", "SimHei"},
    {"pingfangtc", "Microsoft JhengHei"},
    {"pingfanghk", "Microsoft JhengHei"},
    {"pingfang", "Microsoft YaHei"},
    {"hiraginomincho", "MS Mincho"},
    {"hiragino", "MS Gothic"},
    {"applemyungjo", "Batang"},
    {"applesdgothic", "Malgun Gothic"},
}};

constexpr std::array<FamilyMapping, 12> kMetricSurrogateExact{{
    {"liberationserif", "Times New Roman"},
    {"tinos", "Times New Roman"},
    {"timesroman", "Times New Roman"},
    {"liberationsans", "Arial"},
    {"arimo", "Arial"},
    {"helvetica", "Arial"},
    {"liberationmono", "Courier New"},
    {"cousine", "Courier New"},
    {"courier", "Courier New"},
    {"carlito", "Calibri"},
    {"caladea", "Cambria"},
    {"palatino", "Book Antiqua"},
}};

constexpr std::array<FamilyMapping, 4> kMetricSurrogatePrefix{{
    {"nimbusrom", "Times New Roman"},
    {"nimbussans", "Arial"},
    {"nimbusmono", "Courier New"},
    {"urwpalladio", "Book Antiqua"},
}};

const SafeFamily* find_safe_family(std::string_view key) {
  for (const SafeFamily& row : kSafeFamilies) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

template <std::size_t N>
std::optional<std::string_view> first_prefix_match(const std::array<FamilyMapping, N>& rows, std::string_view key) {
  for (const FamilyMapping& row : rows) {
    if (key.starts_with(row.key)) return row.word_family;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> CuratedFontPolicy::mapped_family(std::string_view key) {
  if (const SafeFamily* row = find_safe_family(key)) return row->word_family;
  return first_prefix_match(kAliases, key);
}

std::optional<std::string_view> CuratedFontPolicy::metric_surrogate_target(std::string_view key) {
  if (find_safe_family(key) != nullptr) return std::nullopt;
  for (const FamilyMapping& row : kMetricSurrogateExact) {
    if (row.key == key) return row.word_family;
  }
  return first_prefix_match(kMetricSurrogatePrefix, key);
}

std::optional<std::string_view> CuratedFontPolicy::metric_surrogate_target_for_family(std::string_view family) {
  // Asked of every finalised run's face family; the answers point into the tables above.
  KeyedAnswers<std::optional<std::string_view>>& memo = thread_surrogate_targets();
  memo.key.assign(family);
  if (const std::optional<std::string_view>* known = memo.answers.find(memo.key)) return *known;
  return memo.answers.insert(memo.key, metric_surrogate_target(FontAdjuster::normalize_font_name(family)));
}

bool CuratedFontPolicy::is_word_safe_family(std::string_view key) { return find_safe_family(key) != nullptr; }

bool CuratedFontPolicy::is_cjk_ui_family(std::string_view key) {
  const SafeFamily* row = find_safe_family(key);
  return row != nullptr && row->cjk_ui;
}

bool CuratedFontPolicy::is_large_coverage_fallback(std::string_view key) {
  const SafeFamily* row = find_safe_family(key);
  return row != nullptr && row->large_coverage_fallback;
}

bool CuratedFontPolicy::is_fixed_pitch_family(std::string_view key) {
  const SafeFamily* row = find_safe_family(key);
  return row != nullptr && row->fixed_pitch;
}

std::optional<std::string_view> CuratedFontPolicy::localized_alt_name(std::string_view key) {
  const SafeFamily* row = find_safe_family(key);
  if (row == nullptr || row->localized_name.empty()) return std::nullopt;
  return row->localized_name;
}

std::optional<std::string_view> CuratedFontPolicy::family_key_for_localized_name(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const SafeFamily& row : kSafeFamilies) {
    if (row.localized_name == name) return row.key;
  }
  return std::nullopt;
}

}  // namespace font
