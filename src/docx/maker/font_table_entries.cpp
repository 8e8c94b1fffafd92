/*
 * Builds font table entries from one of three sources, tried in turn: the curated families, the
 * machine's font catalogue and, last, words within the name itself. resolve_font_table_entry makes
 * the choice and sets the entry's name before it calls an add function, since two of the three
 * read it. Fields that the chosen function does not set keep their defaults.
 */
#include "docx/maker/font_table_entries.h"

#include <cctype>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "docx/maker/document_font_names.h"
#include "font/curated_font_policy.h"
#include "font/font_data_base.h"
#include "font/font_names.h"
#include "model/string_utils.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::FontInfo;
using razizov::model::FontFamilyClass;
using razizov::model::FontTableEntry;
using utils::StringUtils;

constexpr std::uint8_t kSymbolCharset = 0x02;

// The first catalogue face whose family key equals the name's key, or null.
const FontInfo* find_font_info(std::string_view name) {
  const std::string key = base::normalize_name(name);
  // A name that normalizes to nothing would otherwise match a face whose own family key is empty.
  if (key.empty()) return nullptr;
  for (const FontInfo& face : nimbel::font::FontDataBase::get_font_info()) {
    if (face.normalized_family == key) return &face;
  }
  return nullptr;
}

// The curated key of a name: the name's own key when it is a curated Word family, else the
// key of the curated family whose native name it is.
std::optional<std::string> curated_key(const std::string& name) {
  std::string key = base::normalize_name(name);
  if (font::CuratedFontPolicy::is_word_safe_family(key)) return key;
  if (const auto localized =
          font::CuratedFontPolicy::family_key_for_localized_name(StringUtils::str_to_u8str(name))) {
    return std::string(*localized);
  }
  return std::nullopt;
}

std::uint8_t charset_of(const FontInfo& face) {
  // The symbol flag is tested before the language, so a symbol face marked as Japanese is still
  // written with 0x02.
  if (face.symbol) return kSymbolCharset;
  switch (face.language) {
    case nimbel::common::FontLanguage::kSimplifiedChinese: return 0x86;
    case nimbel::common::FontLanguage::kTraditionalChinese: return 0x88;
    case nimbel::common::FontLanguage::kKorean: return 0x81;
    case nimbel::common::FontLanguage::kJapanese: return 0x80;
    case nimbel::common::FontLanguage::kThai: return 0xDE;
    default: return 0x00;
  }
}

// The class follows the PANOSE serif style: cove to rounded is roman, the sans serifs swiss.
FontFamilyClass family_class_of(const FontInfo& face) {
  if (face.symbol) return FontFamilyClass::kDecorative;
  // Pitch is tested before the serif style, so a fixed-pitch face with serif style 5 is modern,
  // not roman. For other faces 10 gives roman, 11 gives swiss, and 0, 1 or 16 gives auto.
  if (face.fixed_pitch) return FontFamilyClass::kModern;
  const int serif_style = face.panose[1];
  if (serif_style >= 2 && serif_style <= 10) return FontFamilyClass::kRoman;
  if (serif_style >= 11 && serif_style <= 15) return FontFamilyClass::kSwiss;
  return FontFamilyClass::kAuto;
}

void add_full_metadata(FontTableEntry& entry, const FontInfo& face) {
  entry.altName = face.postscript_name;
  entry.panose = face.panose;
  entry.charset = charset_of(face);
  entry.family = family_class_of(face);
  entry.trueType = face.truetype;
  entry.fixedPitch = face.fixed_pitch;
  entry.signature = razizov::model::FontSignature{face.unicode_ranges, face.codepage_ranges};
}

// Curated families keep Word's own description; the catalogue, when it has the face or the
// family it maps to, adds only the charset and the class.
void add_minimal_safe_metadata(FontTableEntry& entry, const std::string& key) {
  const auto mapped = font::CuratedFontPolicy::mapped_family(key);
  const FontInfo* face = find_font_info(entry.name);
  if (!face && mapped) face = find_font_info(*mapped);
  const std::string written = StringUtils::str_to_u8str(entry.name);
  std::string alternate(font::CuratedFontPolicy::localized_alt_name(key).value_or(written));
  // An alternate name equal to the name itself would add nothing, so the mapped family takes its
  // place. Without a mapped family the two stay equal.
  if (alternate == written && mapped) alternate = std::string(*mapped);
  entry.altName = std::move(alternate);
  if (face) {
    entry.charset = charset_of(*face);
    entry.family = family_class_of(*face);
  }
  entry.fixedPitch = font::CuratedFontPolicy::is_fixed_pitch_family(key) || (face && face->fixed_pitch);
}

void add_keyword_metadata(FontTableEntry& entry) {
  std::string lower = entry.name;
  // The cast to unsigned char is needed because tolower is undefined for most negative values, and
  // the bytes of a non-ASCII name can be negative as plain char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto has = [&lower](std::initializer_list<const char*> words) {
    for (const char* word : words) {
      if (lower.find(word) != std::string::npos) return true;
    }
    return false;
  };
  // The symbol words settle both charset and class, ahead of the other words. Arial Narrow holds
  // none of them, nor times or serif, and so becomes swiss through arial.
  const bool symbolic = has({"wingdings", "symbol"});
  entry.charset = symbolic ? kSymbolCharset : 0x00;
  entry.family = symbolic                                                ? FontFamilyClass::kDecorative
                 : has({"times", "serif"})                               ? FontFamilyClass::kRoman
                 : has({"arial", "calibri", "lucida", "gothic", "sans"}) ? FontFamilyClass::kSwiss
                                                                         : FontFamilyClass::kAuto;
}

}  // namespace

FontTableEntry resolve_font_table_entry(const std::string& name) {
  FontTableEntry entry;
  entry.name = name;
  // Curated names are tried first, so such a name gets the shorter description even when the
  // catalogue has its face.
  if (const std::optional<std::string> key = curated_key(name)) {
    add_minimal_safe_metadata(entry, *key);
  } else if (const FontInfo* face = find_font_info(name)) {
    add_full_metadata(entry, *face);
  } else {
    add_keyword_metadata(entry);
  }
  return entry;
}

std::vector<FontTableEntry> resolve_font_table(const razizov::model::Doc& doc) {
  std::vector<FontTableEntry> table;
  for (const std::string& name : collect_document_font_names(doc)) {
    // Nothing is sorted or dropped here: the order and uniqueness of the entries are those of the
    // collected names.
    table.push_back(resolve_font_table_entry(name));
  }
  return table;
}

}  // namespace morvent::conversion::docx
