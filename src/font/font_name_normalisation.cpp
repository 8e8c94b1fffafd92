/*
 * Turns the font names found in documents into lookup keys and into the family names to write out.
 * Most methods first drop a subset prefix, then either reduce the name to lower-case letters and
 * digits and cut style endings, or look it up in constant tables of CJK, PostScript, symbol and
 * TeX names. The table lookups on full names are exact and case-sensitive, while the key-based
 * tests ignore case and punctuation. Only serialized_family_for_face keeps state, a memo of
 * earlier answers.
 */
#include "font/font_adjuster.h"

#include "font/curated_font_policy.h"
#include "font/font_names.h"
#include "font/caches/thread_font_caches.h"
#include "model/text_model.h"
#include "utils/font_name_words.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace font {
namespace {

// `native` is compared byte for byte, and `latin` is the answer. Both view string literals, so
// they stay valid for the whole run.
struct NamePair {
  std::string_view native;
  std::string_view latin;
};

// Several native names may share one Latin name, as the "Batang" rows do. The Latin column also
// serves is_cjk_latin_family, so a new row widens that test too.
constexpr std::array<NamePair, 32> kNativeCjkNames{{
    {"\xE9\xBB\x91\xE4\xBD\x93", "SimHei"},
    {"\xE5\xAE\x8B\xE4\xBD\x93", "SimSun"},
    {"\xE6\x96\xB0\xE5\xAE\x8B\xE4\xBD\x93", "NSimSun"},
    {"\xE6\xA5\xB7\xE4\xBD\x93", "KaiTi"},
    {"\xE4\xBB\xBF\xE5\xAE\x8B", "FangSong"},
    {"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", "Microsoft YaHei"},
    {"\xE7\xAD\x89\xE7\xBA\xBF", "DengXian"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE7\xBB\x86\xE9\xBB\x91", "STXihei"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE6\xA5\xB7\xE4\xBD\x93", "STKaiti"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE5\xAE\x8B\xE4\xBD\x93", "STSong"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE4\xB8\xAD\xE5\xAE\x8B", "STZhongsong"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE4\xBB\xBF\xE5\xAE\x8B", "STFangsong"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE5\xBD\xA9\xE4\xBA\x91", "STCaiyun"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE7\x90\xA5\xE7\x8F\x80", "STHupo"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE9\x9A\xB6\xE4\xB9\xA6", "STLiti"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE8\xA1\x8C\xE6\xA5\xB7", "STXingkai"},
    {"\xE5\x8D\x8E\xE6\x96\x87\xE6\x96\xB0\xE9\xAD\x8F", "STXinwei"},
    {"\xE9\x9A\xB6\xE4\xB9\xA6", "LiSu"},
    {"\xE5\xB9\xBC\xE5\x9C\x86", "YouYuan"},
    {"\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", "MingLiU"},
    {"\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", "PMingLiU"},
    {"\xE5\xBE\xAE\xE8\xBB\x9F\xE6\xAD\xA3\xE9\xBB\x91\xE9\xAB\x94", "Microsoft JhengHei"},
    {"\xE6\x98\x8E\xE6\x9C\x9D", "MS Mincho"},
    {"\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", "MS Gothic"},
    {"\xED\x9C\xB4\xEB\xA8\xBC\xEB\xAA\x85\xEC\xA1\xB0", "Batang"},
    {"\xED\x95\xA8\xEC\xB4\x88\xEB\xA1\xAC\xEB\xB0\x94\xED\x83\x95", "Batang"},
    {"\xED\x95\xA8\xEC\xB4\x88\xEB\xA1\xAC\xEB\x8F\x8B\xEC\x9B\x80", "Dotum"},
    {"\xEB\xB0\x94\xED\x83\x95", "Batang"},
    {"\xEB\x8F\x8B\xEC\x9B\x80", "Dotum"},
    {"\xEA\xB5\xB4\xEB\xA6\xBC", "Gulim"},
    {"\xEB\xA7\x91\xEC\x9D\x80 \xEA\xB3\xA0\xEB\x94\x95", "Malgun Gothic"},
    {"\xED\x9C\xB4\xEB\xA8\xBC\xEA\xB3\xA0\xEB\x94\x95", "Malgun Gothic"},
}};

// Matched at the very end of a name, so "_GB2312" does not catch a name ending in "_GB2312-80",
// which needs its own entry.
constexpr std::array<std::string_view, 3> kCjkEncodingSuffixes{"_GB2312", "_GB18030",
                                                               "_GB2312-80"};

// Rows of PostScript names: regular, bold, italic, bold italic (empty when the row has one
// face), with the Word family they map to.
struct Base14Row {
  // The position is the style and indexes kStyleSuffixes, so the four names must keep the order
  // regular, bold, italic, bold italic.
  std::array<std::string_view, 4> names;
  std::string_view family;
};

constexpr std::array<Base14Row, 19> kBase14Rows{{
    {{"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}, "Times New Roman"},
    {{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}, "Arial"},
    {{"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}, "Courier New"},
    {{"Symbol", "", "", ""}, "Symbol"},
    {{"ZapfDingbats", "", "", ""}, "Zapf Dingbats"},
    {{"NimbusRomNo9L-Regu", "NimbusRomNo9L-Medi", "NimbusRomNo9L-Ital", "NimbusRomNo9L-MediItal"},
     "Times New Roman"},
    {{"NimbusSanL-Regu", "NimbusSanL-Bold", "NimbusSanL-ReguItal", "NimbusSanL-BoldItal"}, "Arial"},
    {{"NimbusMonL-Regu", "NimbusMonL-Bold", "NimbusMonL-ReguObli", "NimbusMonL-BoldObli"},
     "Courier New"},
    {{"StandardSymL", "", "", ""}, "Symbol"},
    {{"LiberationSerif-Regular", "LiberationSerif-Bold", "LiberationSerif-Italic",
      "LiberationSerif-BoldItalic"},
     "Times New Roman"},
    {{"LiberationSans-Regular", "LiberationSans-Bold", "LiberationSans-Italic",
      "LiberationSans-BoldItalic"},
     "Arial"},
    {{"LiberationMono-Regular", "LiberationMono-Bold", "LiberationMono-Italic",
      "LiberationMono-BoldItalic"},
     "Courier New"},
    {{"TeXGyreTermes-Regular", "TeXGyreTermes-Bold", "TeXGyreTermes-Italic",
      "TeXGyreTermes-BoldItalic"},
     "Times New Roman"},
    {{"TeXGyreHeros-Regular", "TeXGyreHeros-Bold", "TeXGyreHeros-Italic",
      "TeXGyreHeros-BoldItalic"},
     "Arial"},
    {{"TeXGyreCursor-Regular", "TeXGyreCursor-Bold", "TeXGyreCursor-Italic",
      "TeXGyreCursor-BoldItalic"},
     "Courier New"},
    {{"OpenSans-Regular", "OpenSans-Bold", "OpenSans-Italic", "OpenSans-BoldItalic"}, "Arial"},
    {{"ArialMT", "Arial-BoldMT", "Arial-ItalicMT", "Arial-BoldItalicMT"}, "Arial"},
    {{"TimesNewRomanPSMT", "TimesNewRomanPS-BoldMT", "TimesNewRomanPS-ItalicMT",
      "TimesNewRomanPS-BoldItalicMT"},
     "Times New Roman"},
    {{"CourierNewPSMT", "CourierNewPS-BoldMT", "CourierNewPS-ItalicMT",
      "CourierNewPS-BoldItalicMT"},
     "Courier New"},
}};

// Parallel to Base14Row::names: column 2 of the Helvetica row, "Helvetica-Oblique", gives "Arial"
// plus " Italic".
constexpr std::array<std::string_view, 4> kStyleSuffixes{"", " Bold", " Italic", " Bold Italic"};

// A plain set for is_base14_font. Its order differs from the columns of kBase14Rows, so an index
// here says nothing about style.
constexpr std::array<std::string_view, 14> kStandard14Names{
    "Courier",     "Courier-Bold",   "Courier-BoldOblique",   "Courier-Oblique",
    "Helvetica",   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique",
    "Times-Roman", "Times-Bold",     "Times-BoldItalic",      "Times-Italic",
    "Symbol",      "ZapfDingbats"};

// family_stem cuts the first entry that fits, so a compound must precede its own tail: with
// "italic" ahead of "bolditalic", "arialbolditalic" would lose only "italic" in that pass.
constexpr std::array<std::string_view, 14> kStyleWords{
    "semibolditalic", "extrabolditalic", "bolditalic", "boldoblique", "extrabold",
    "semibold",       "demibold",        "bold",       "italic",      "oblique",
    "light",          "thin",            "medium",     "regular"};

// Written in the form symbol_family_key returns: lower case, digits kept, no separators.
constexpr std::array<std::string_view, 7> kSymbolFamilies{
    "symbol", "webdings", "dingbats", "wingdings", "wingdings2", "wingdings3", "zapfdingbats"};

// Stems of the TeX fonts in their own 7-bit encodings (Computer Modern and its LaTeX sans
// variants, the AMS, Euler and double-struck fonts, the symbol extras), written with a design size.
constexpr std::array<std::string_view, 24> kTexEncodedStems{
    "cmr",  "cmmi", "cmsy", "cmex", "cmbx", "cmti", "cmsl", "cmtt",  "cmss",  "cmcsc", "cmu",   "lcm",
    "msam", "msbm", "eufm", "eurm", "eusm", "euex", "wasy", "lasy", "rsfs", "stmary", "dsrom", "esint"};

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// ASCII only and independent of the locale; bytes of multi-byte characters pass through unchanged.
char to_lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Cuts at the first plus whatever stands before it, without checking for the shape of a subset
// tag. The result views the caller's text and is empty when the plus comes last.
std::string_view after_first_plus(std::string_view name) {
  const std::size_t plus = name.find('+');
  return plus == std::string_view::npos ? name : name.substr(plus + 1);
}

// Drops every byte outside ASCII letters and digits, so a name written wholly in CJK characters
// gives an empty key. normalize_name, by contrast, keeps such bytes.
std::string lower_letters_and_digits(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (is_upper(c) || is_lower(c) || is_digit(c)) key.push_back(to_lower(c));
  }
  return key;
}

// Shortens the view alone, not the text behind it. `longer_than` is the length the name must
// exceed, which lets a caller protect short names.
bool cut_suffix(std::string_view& name, std::string_view suffix, std::size_t longer_than) {
  if (name.size() <= longer_than || !name.ends_with(suffix)) return false;
  name.remove_suffix(suffix.size());
  return true;
}

// `name` less one trailing style word, then "mt", then "std" or "ps".
std::string_view family_stem(std::string_view name) {
  for (std::string_view word : kStyleWords) {
    // Requiring more than the word itself keeps a family called just "bold" from becoming empty.
    if (cut_suffix(name, word, word.size())) break;
  }
  cut_suffix(name, "mt", 2);
  // The limits leave at least four characters: "courierstd" becomes "courier", but "maps" keeps
  // its "ps". At most one of the two endings goes in a pass.
  if (!cut_suffix(name, "std", 6)) cut_suffix(name, "ps", 5);
  return name;
}

std::string_view latin_family(std::string_view native) {
  for (const NamePair& pair : kNativeCjkNames) {
    if (pair.native == native) return pair.latin;
  }
  return {};
}

// The row naming `name` and the style column it stands in.
std::optional<std::pair<const Base14Row*, std::size_t>> find_base14(std::string_view name) {
  for (const Base14Row& row : kBase14Rows) {
    for (std::size_t style = 0; style < row.names.size(); ++style) {
      // Empty cells fill the rows with one face. Without the first test an empty name would match
      // the second column of the Symbol row.
      if (!row.names[style].empty() && row.names[style] == name) return std::pair{&row, style};
    }
  }
  return std::nullopt;
}

}  // namespace

std::string FontAdjuster::normalize_font_name(std::string_view name) {
  return morvent::base::normalize_name(morvent::utils::without_subset_tag(name));
}

// Makes one pass and expects a name already in key form, because the endings are lower case:
// "arialbold" gives "arial", while "ArialBold" comes back whole.
std::string FontAdjuster::extract_font_family(const std::string& name) { return std::string(family_stem(name)); }

bool FontAdjuster::is_style_word(std::string_view word) {
  std::string lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(), to_lower);
  return std::find(kStyleWords.begin(), kStyleWords.end(), lower) != kStyleWords.end();
}

std::string FontAdjuster::canonical_family_key(std::string_view name) {
  std::string key = normalize_font_name(name);
  std::string_view stem = key;
  // Repeats until a pass cuts nothing, since endings can be stacked. "timesnewromanpsboldmt" loses
  // "mt" in the first pass, then "bold" and "ps" in the second, leaving "timesnewroman".
  for (std::string_view shorter = family_stem(stem); shorter.size() < stem.size(); shorter = family_stem(stem)) {
    stem = shorter;
  }
  // `stem` views `key` and only ever loses characters at its end, so its length is enough to cut
  // the string in place.
  key.resize(stem.size());
  return key;
}

std::string FontAdjuster::symbol_family_key(std::string_view name) {
  std::string key = lower_letters_and_digits(after_first_plus(name));
  // A single pass, enough for "SymbolMT" to become "symbol". Digits survive, which keeps
  // "wingdings2" apart from "wingdings".
  key.resize(family_stem(key).size());
  return key;
}

bool FontAdjuster::is_symbol_charset_family(std::string_view name) {
  const std::string key = symbol_family_key(name);
  for (std::string_view family : kSymbolFamilies) {
    if (key == family) return true;
  }
  return false;
}

// Wants a listed stem followed by a design size and nothing more: "ABCDEF+CMR10" becomes "cmr10",
// with stem "cmr" and size "10".
bool FontAdjuster::is_tex_encoded_family(std::string_view name) {
  const std::string key = lower_letters_and_digits(after_first_plus(name));
  const std::size_t size_begin = key.find_first_of("0123456789");
  if (size_begin == std::string::npos || size_begin == 0) return false;
  // Digits must run to the end of the key, so "CMR10-Bold", with key "cmr10bold", is refused.
  if (key.find_first_not_of("0123456789", size_begin) != std::string::npos) return false;
  const std::string_view stem(key.data(), size_begin);
  // A prefix is enough, so "cmbxti10" is accepted through "cmbx".
  return std::any_of(kTexEncodedStems.begin(), kTexEncodedStems.end(),
                     [&](std::string_view tex) { return stem.starts_with(tex); });
}

std::string FontAdjuster::map_cjk_font_name(const std::string& name) {
  const std::string_view stripped = morvent::utils::without_subset_tag(name);
  const std::string key = lower_letters_and_digits(stripped);
  // The shortest text sought below has six characters, so a shorter key can skip the searches.
  if (key.size() >= 6) {
    if (key.find("fzzdxk") != std::string::npos) return "Microsoft YaHei";
    if (key.find("fzltzhk") != std::string::npos || key.find("fzltchk") != std::string::npos ||
        key.find("fzdbsk") != std::string::npos) {
      return "SimHei";
    }
  }
  // The whole name is tried before any suffix is cut. Both lookups need the native spelling, so
  // "KaiTi_GB2312" finds nothing and is returned with its suffix.
  if (std::string_view latin = latin_family(stripped); !latin.empty()) return std::string(latin);
  for (std::string_view suffix : kCjkEncodingSuffixes) {
    if (stripped.size() > suffix.size() && stripped.ends_with(suffix)) {
      const std::string_view base = stripped.substr(0, stripped.size() - suffix.size());
      if (std::string_view latin = latin_family(base); !latin.empty()) return std::string(latin);
    }
  }
  return std::string(stripped);
}

// Compares exactly, so "SimHei" is found and "simhei" is not.
bool FontAdjuster::is_cjk_latin_family(std::string_view name) {
  return std::any_of(kNativeCjkNames.begin(), kNativeCjkNames.end(),
                     [name](const NamePair& pair) { return pair.latin == name; });
}

std::string FontAdjuster::source_family_name(std::string_view key) {
  constexpr std::string_view kNameMark = "|name:";
  // The last mark counts, and it is looked for before the prefix test because an object key may
  // carry a name: "pdf-font-object:7|name:Arial" gives "Arial", "pdf-font-object:7" gives an empty
  // string, and a plain key is returned as it is.
  const std::size_t mark = key.rfind(kNameMark);
  if (mark != std::string_view::npos) return std::string(key.substr(mark + kNameMark.size()));
  if (key.starts_with("pdf-font-object:")) return {};
  return std::string(key);
}

// Families the policy lists as Word-safe keep their full key, so an ending that belongs to the
// name is not cut; others are reduced to the stem. normalized_family is used only when `family`
// leaves no key.
std::string candidate_policy_key(const nimbel::common::FontInfo& face) {
  const auto policy_key = [](std::string_view name) {
    std::string key = FontAdjuster::normalize_font_name(name);
    return CuratedFontPolicy::is_word_safe_family(key) ? key : FontAdjuster::canonical_family_key(name);
  };
  std::string key = policy_key(face.family);
  return key.empty() ? policy_key(face.normalized_family) : key;
}

std::string FontAdjuster::serialized_family_for_face(const nimbel::common::FontInfo& face) {
  // The answer reads the two family names alone; spans ask it of the same few faces.
  KeyedAnswers<std::string>& memo = thread_serialized_families();
  // Room for the digits of a 64-bit size, at most 20, so to_chars cannot run out of space.
  char length[24];
  memo.key.assign(length, std::to_chars(length, length + sizeof length, face.family.size()).ptr);
  // The length marks where the first name ends: "ab" with "c" gives "2:abc", and "a" with "bc"
  // gives "1:abc". If the answer came to depend on another field of the face, that field would
  // have to join this key.
  memo.key.append(":").append(face.family).append(face.normalized_family);
  if (const std::string* known = memo.answers.find(memo.key)) return *known;
  // memo.key must still hold this face's key at the insert below, so nothing called here may
  // rewrite it. Without a surrogate target the face's own family is stored as the answer.
  const auto target = CuratedFontPolicy::metric_surrogate_target(candidate_policy_key(face));
  return memo.answers.insert(memo.key, target ? std::string(*target) : face.family);
}

// "ABCDEF+Helvetica-BoldOblique" is found in column 3 and gives "Arial Bold Italic". An unlisted
// name is returned without its prefix.
std::string FontAdjuster::map_base14_font_name(const std::string& name) {
  const std::string_view stripped = after_first_plus(name);
  if (const auto found = find_base14(stripped)) {
    return std::string(found->first->family) + std::string(kStyleSuffixes[found->second]);
  }
  return std::string(stripped);
}

// An empty result means the name is in no row; the style is left out, so the four Courier faces
// all give "Courier New".
std::string FontAdjuster::base14_family(std::string_view name) {
  const auto found = find_base14(after_first_plus(name));
  return found ? std::string(found->first->family) : std::string();
}

// Accepts only the exact standard names: a subset prefix or an alias such as "ArialMT" gives
// false, although base14_family knows both.
bool FontAdjuster::is_base14_font(std::string_view name) {
  for (std::string_view standard : kStandard14Names) {
    if (name == standard) return true;
  }
  return false;
}

}  // namespace font
