#pragma once

#include "model/text_model.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvent::base {
struct PageFontFacts;
}  // namespace morvent::base

namespace morvent::utils {

// Character-level helpers over the engine's text page characters and the page model.
// Functions that read engine objects run under the engine lock (the caller's).
class PDFUtils {
 public:
  // One character of the text page as a page-model Char: `matrix` maps text-page space to
  // page points, `mapped_box` is the char box mapped by it; y is flipped with `page_height`.
  // `font` holds the facts of the char's font when the caller has them.
  static nimbel::common::Char get_text_char(const base::TextMatrix& matrix, const base::EngineCharInfo& info,
                                            float page_height, const base::CharRect& mapped_box,
                                            const base::PageFontFacts* font = nullptr);
  // The repaired code points of a character: one, or up to three jamo; never empty. A string
  // holds that many in place, so no char allocates.
  static std::u32string normalized_text_unicodes(const base::EngineCharInfo& info);
  static std::uint32_t normalized_text_unicode(const base::EngineCharInfo& info) {
    return info.text_code_point ? *info.text_code_point : repaired_text_unicode(info);
  }
  // Keeps the char's repaired code points in it, for the calls above to read; `font` holds the
  // facts of the char's font (null when it has none).
  static void keep_text_code_points(base::EngineCharInfo& info, const base::PageFontFacts* font);
  // The character's font size rounded to half points (0 without a text object).
  static float get_font_size(const base::EngineCharInfo& info);
  // False when the object's clip path cuts it away entirely.
  static bool is_visible_text(base::engine::FPDF_PAGEOBJECT text_object);
  // The char clean-up of model/span_whitespace.h under its reader name.
  static void cleanup_span_chars(std::vector<nimbel::common::Char>& chars, bool trim_leading,
                                 bool trim_trailing, bool keep_blanks);
  // The span-text helper of model/span_text.h under its reader name.
  static void set_span_text(nimbel::common::TextSpan& span);

 private:
  // The first repaired code point, worked out afresh.
  static std::uint32_t repaired_text_unicode(const base::EngineCharInfo& info);
};

// The Unicode value of a glyph of a TeX Computer Modern symbol or extension font, from the
// glyph name "C<n>" or, without a name, from the code.
std::optional<std::uint32_t> decode_computer_modern_glyph(std::string_view font_name,
                                                          std::string_view glyph_name,
                                                          std::uint32_t code);
// Whether `font_name` names a TeX Computer Modern symbol or extension font.
bool is_computer_modern_symbol_font(std::string_view font_name);
// Whether `font_name` (after any subset tag) names a Hanyang Korean font.
bool is_hanyang_font(std::string_view font_name);
// The jamo a private-use code stands for in a Hanyang Korean font; none when it stands for none.
std::optional<std::u32string> decode_hanyang_pua(std::uint32_t code);
// The digits of `text` read in base 16; letters count 10 upward, other characters are skipped.
long hexstr2long(const char* text);

}  // namespace morvent::utils
