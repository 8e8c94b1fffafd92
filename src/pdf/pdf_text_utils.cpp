#include "pdf/pdf_text_utils.h"

#include "model/span_text.h"
#include "model/span_whitespace.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine_font_facts.h"
#include "pdf/page_char_records.h"
#include "pdf/program_encoding.h"
#include "pdf/symbol_glyph_names.h"
#include "pdf/unicode_repair_tables.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvent::utils {
namespace {

using base::EngineCharInfo;

constexpr std::uint32_t kHyphenMinus = 0x2D;
constexpr std::uint32_t kMisreadHyphen = 2;  // some fonts map the hyphen to U+0002

bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  });
  return lower;
}

// The index a Computer Modern glyph name stands for: "C" followed by decimal digits below 128.
std::optional<std::uint32_t> computer_modern_index(std::string_view glyph_name,
                                                   std::uint32_t code) {
  if (glyph_name.empty()) return code;
  if (glyph_name.size() < 2 || glyph_name[0] != 'C') return std::nullopt;
  std::uint32_t value = 0;
  for (char digit : glyph_name.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(digit - '0');
    if (value >= 128) return std::nullopt;
  }
  return value;
}

// The code table of a TeX Computer Modern extension or symbol font; null for another font.
std::int32_t (*computer_modern_table(std::string_view font_name))(std::uint32_t) {
  const std::string lower = ascii_lower(font_name);
  if (contains(lower, "cmex") || contains(lower, "cmmathsextension") ||
      contains(lower, "cmmathextension")) {
    return computer_modern_extension_unicode;
  }
  if (contains(lower, "cmsy") || contains(lower, "cmmathsymbols") ||
      contains(lower, "cmmathsymbol")) {
    return computer_modern_symbol_unicode;
  }
  return nullptr;
}

bool is_hanyang_font_name(std::string_view name) {
  const std::string lower = ascii_lower(name);
  if (contains(lower, "haansoft") || contains(lower, "hanyang") || contains(lower, "hancom")) {
    return true;
  }
  // The Korean words for Hanyang and Hancom in UTF-8.
  if (contains(name, "\xED\x95\x9C\xEC\x96\x91") || contains(name, "\xED\x95\x9C\xEC\xBB\xB4")) {
    return true;
  }
  if (name.size() < 3 || name[0] != 'H' || name[1] != 'Y') return false;
  const auto third = static_cast<unsigned char>(name[2]);
  return (third >= 'A' && third <= 'Z') || third >= 0x80;
}


}  // namespace

bool is_computer_modern_symbol_font(std::string_view font_name) {
  return computer_modern_table(font_name) != nullptr;
}

std::optional<std::uint32_t> decode_computer_modern_glyph(std::string_view font_name,
                                                          std::string_view glyph_name,
                                                          std::uint32_t code) {
  std::int32_t (*table)(std::uint32_t) = computer_modern_table(font_name);
  if (table == nullptr) return std::nullopt;
  const std::optional<std::uint32_t> index = computer_modern_index(glyph_name, code);
  if (!index) return std::nullopt;
  const std::int32_t value = table(*index);
  if (value < 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

bool is_hanyang_font(std::string_view font_name) {
  const std::size_t plus = font_name.find('+');
  return is_hanyang_font_name(plus == std::string_view::npos ? font_name : font_name.substr(plus + 1));
}

std::optional<std::u32string> decode_hanyang_pua(std::uint32_t code) {
  if (code > 0xFFFF) return std::nullopt;
  std::u32string jamo = hanyang_jamo(code);
  if (jamo.empty()) return std::nullopt;
  return jamo;
}

long hexstr2long(const char* text) {
  unsigned long value = 0;  // wraps like the digits of any long string would
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    const char c = *p;
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'z') digit = 10 + (c - 'a');
    else if (c >= 'A' && c <= 'Z') digit = 10 + (c - 'A');
    if (digit >= 0) value = value * 16 + static_cast<unsigned long>(digit);
  }
  return static_cast<long>(value);
}

namespace {

// The facts of `font`: the loaded page's are read in place; another page's are read afresh
// into `read`.
const base::PageFontFacts& font_facts_of(base::engine::FPDF_FONT font, base::PageFontFacts& read) {
  if (const base::PageFontFacts* loaded = base::loaded_font_facts(font)) return *loaded;
  read = base::font_facts(font);
  return read;
}

// The symbol a simple font's code draws, by the glyph name its program gives the code.
std::optional<std::uint32_t> symbol_from_glyph_name(const EngineCharInfo& info, std::string_view base_name) {
  if (!info.code_known || info.char_code > 0xFF) return std::nullopt;
  const std::vector<std::string>& names = base::program_encoding(info.font).names;
  const std::string_view name = info.char_code < names.size() ? std::string_view(names[info.char_code]) : "";
  return unicode_of_symbol_glyph(base_name, name, info.char_code);
}

// The symbol a TeX symbol font's char draws where the engine read its glyph name by another
// meaning: an AMS name that means another symbol, or the glyph of a Computer Modern symbol or
// extension font that names its glyphs after other characters (a digit name gives such a font
// away: the real ones have no digits), read by its code. A letter name for a letter (the
// calligraphic capitals) stays the letter.
std::optional<std::uint32_t> symbol_for_engine_reading(const EngineCharInfo& info, std::string_view base_name) {
  if (auto symbol = ams_symbol_for_engine_reading(base_name, info.unicode)) return symbol;
  const base::ProgramEncoding& encoding = base::program_encoding(info.font);
  if (!encoding.names_digits) return std::nullopt;
  const auto code = encoding.code_of_code_point.find(info.unicode);
  if (code == encoding.code_of_code_point.end()) return std::nullopt;
  const std::optional<std::uint32_t> symbol = decode_computer_modern_glyph(base_name, "", code->second);
  if (symbol && u_isalpha(static_cast<UChar32>(info.unicode)) && u_isalpha(static_cast<UChar32>(*symbol))) {
    return std::nullopt;
  }
  return symbol;
}

// The first repaired code point of a character; the jamo of a Hanyang code go to `jamo`.
// `known` holds the facts of the char's font when the caller has them.
std::uint32_t normalize_text_unicode(const EngineCharInfo& info, std::u32string& jamo,
                                     const base::PageFontFacts* known = nullptr) {
  const std::uint32_t unicode = info.unicode;
  if (info.char_type == EngineCharInfo::kPiece || info.text_object == nullptr ||
      info.font == nullptr) {
    return unicode;
  }
  const bool missing = info.char_type == EngineCharInfo::kNotUnicode || unicode == 0;
  base::PageFontFacts read;
  const base::PageFontFacts& font = known != nullptr ? *known : font_facts_of(info.font, read);
  if (missing) {
    if (auto symbol = symbol_from_glyph_name(info, font.base_name)) return *symbol;
    if (auto repaired = base::unicode_from_embedded_face_cmap(info)) return *repaired;
  } else if (font.tex_symbols) {
    if (auto symbol = symbol_for_engine_reading(info, font.base_name)) return *symbol;
  }
  // The code is needed here; where the interface does not report it, the route is left out
  // rather than fed the Unicode value in its place.
  if (info.code_known) {
    if (auto value = decode_computer_modern_glyph(font.base_name, "", info.char_code)) return *value;
  }
  if (font.hanyang) {
    if (std::optional<std::u32string> decoded = decode_hanyang_pua(unicode)) {
      jamo = std::move(*decoded);
      return jamo.front();
    }
  }
  return unicode;
}

}  // namespace

std::u32string PDFUtils::normalized_text_unicodes(const EngineCharInfo& info) {
  if (info.text_code_point && !info.more_code_points) {
    return std::u32string(1, static_cast<char32_t>(*info.text_code_point));
  }
  std::u32string jamo;
  const std::uint32_t first = normalize_text_unicode(info, jamo);
  if (!jamo.empty()) return jamo;
  return std::u32string(1, static_cast<char32_t>(first));
}

std::uint32_t PDFUtils::repaired_text_unicode(const EngineCharInfo& info) {
  std::u32string jamo;
  return normalize_text_unicode(info, jamo);
}

void PDFUtils::keep_text_code_points(EngineCharInfo& info, const base::PageFontFacts* font) {
  std::u32string jamo;
  info.text_code_point = normalize_text_unicode(info, jamo, font);
  info.more_code_points = jamo.size() > 1;
}

float PDFUtils::get_font_size(const EngineCharInfo& info) {
  if (info.text_object == nullptr) return 0.0f;
  const auto b = static_cast<float>(info.matrix.b);
  const auto d = static_cast<float>(info.matrix.d);
  const float s = std::sqrt(b * b + d * d) * std::fabs(info.object_font_size);
  const float t = 2.0f * s;
  return static_cast<float>(std::floor(static_cast<double>(t) + 0.2) * 0.5);
}

nimbel::common::Char PDFUtils::get_text_char(const base::TextMatrix& matrix, const EngineCharInfo& info,
                                             float page_height, const base::CharRect& mapped_box,
                                             const base::PageFontFacts* known) {
  nimbel::common::Char ch;
  ch.char_code = info.char_code;
  ch.code_point = normalized_text_unicode(info);
  if (ch.code_point == kMisreadHyphen && info.char_type != EngineCharInfo::kNotUnicode) {
    ch.code_point = kHyphenMinus;
  }
  ch.hyphen = info.char_type == EngineCharInfo::kHyphen;
  base::CharRect rect = mapped_box;
  if (info.text_object != nullptr && info.font != nullptr) {
    base::PageFontFacts read;
    const base::PageFontFacts& font = known != nullptr ? *known : font_facts_of(info.font, read);
    const float size = get_font_size(info);
    ch.ascent = size * font.ascent * 0.001f;
    ch.descent = size * font.descent * 0.001f;
    if (font.type3) rect = info.loose_box.transformed(matrix);
  }
  double x = 0, y = 0;
  matrix.apply(info.origin_x, info.origin_y, x, y);
  ch.origin = {static_cast<float>(x), static_cast<float>(page_height - y)};
  ch.box = {static_cast<float>(rect.left), static_cast<float>(page_height - rect.top),
            static_cast<float>(rect.right), static_cast<float>(page_height - rect.bottom)};
  if (info.loose_box.has_area()) {
    ch.char_value = static_cast<float>(info.loose_box.mapped_right(matrix));
  }
  ch.char_index = info.index;
  return ch;
}

bool PDFUtils::is_visible_text(base::engine::FPDF_PAGEOBJECT text_object) {
  const base::engine::PdfiumApi* api = base::engine::pdfium_api();
  base::engine::FPDF_CLIPPATH clip = api->FPDFPageObj_GetClipPath(text_object);
  if (clip == nullptr) return true;
  std::optional<base::CharRect> clip_box = base::clip_path_box(clip);
  if (!clip_box) return true;
  const std::optional<base::engine::FS_RECTF> box = base::engine::object_bounds(text_object);
  if (!box) return true;
  const base::CharRect bounds{box->left, box->bottom, box->right, box->top};
  return std::max(bounds.left, clip_box->left) < std::min(bounds.right, clip_box->right) &&
         std::max(bounds.bottom, clip_box->bottom) < std::min(bounds.top, clip_box->top);
}

void PDFUtils::cleanup_span_chars(std::vector<nimbel::common::Char>& chars, bool trim_leading,
                                  bool trim_trailing, bool keep_blanks) {
  ::morvent::utils::cleanup_span_chars(chars, trim_leading, trim_trailing, keep_blanks);
}

void PDFUtils::set_span_text(nimbel::common::TextSpan& span) { ::morvent::utils::set_span_text(span); }

}  // namespace morvent::utils
