#pragma once

#include <string>
#include <string_view>

#include "font/font_info.h"
#include "model/text_model.h"

namespace font {

// Adjusts the output font measures of spans.
class FontAdjuster {
 public:
  FontAdjuster() = delete;

  // Clears the span's DOCX character spacing: spacing 0, horizontal scale 100 when below 1,
  // and `exact` stored as the flag that the spacing is an exact value to be written.
  static void clear_docx_character_spacing(nimbel::common::TextSpan& span, bool exact);

  // OCR text tests (font_adjuster_ocr_text.cpp): at least one Latin letter and no letter of
  // another script; spaces, digits, punctuation, symbols and marks are neutral.
  static bool is_latin_only_ocr_span(const nimbel::common::TextSpan& span);
  static bool is_latin_only_ocr_text_line(const nimbel::common::TextLine& line);

  // True when the span's stored font plan still fits it: no plan, or a plan measured for the
  // span's own font family.
  static bool resolved_font_plan_matches_span(const nimbel::common::TextSpan& span);

  // Name keys for source fonts (font_name_normalisation.cpp): subset tags, style words, vendor
  // suffixes, native CJK family names and the standard-14 PDF names. All functions but the
  // catalogue lookup are pure.
  // Drops a subset tag ("ABCDEF+"); keeps bytes >= 0x80 and ASCII letters lower-cased.
  static std::string normalize_font_name(std::string_view name);
  // Cuts one trailing style word, then "mt", then "std" or "ps"; never empties the name.
  static std::string extract_font_family(const std::string& name);
  // True for one of the style words above, in any case ("Bold", "semibold").
  static bool is_style_word(std::string_view word);
  // The normalized name with every trailing style word and vendor suffix removed.
  static std::string canonical_family_key(std::string_view name);
  // Text after the first '+', ASCII letters and digits lower-cased, one style word cut.
  static std::string symbol_family_key(std::string_view name);
  static bool is_symbol_charset_family(std::string_view name);
  // The Latin family of a native CJK family name, else the name without its subset tag.
  static std::string map_cjk_font_name(const std::string& name);
  // True for a Latin family name of the CJK table above ("SimSun", "MingLiU").
  static bool is_cjk_latin_family(std::string_view name);
  // The font name inside a source-font identity key.
  static std::string source_family_name(std::string_view key);
  // The Word family (with style words) of a standard-14 or metric-compatible PostScript name,
  // else the name without everything up to its first '+'.
  static std::string map_base14_font_name(const std::string& name);
  // The Word family alone ("Arial" for "Helvetica-Bold") of such a name; empty for any other.
  static std::string base14_family(std::string_view name);
  // One of the fourteen standard PDF font names, exactly.
  static bool is_base14_font(std::string_view name);
  // The catalogue face whose physical id (ResolvedFaceId::physical_id) is `id`, or null; the
  // positions found are kept per thread.
  static const nimbel::common::FontInfo* find_resolved_font_face(std::string_view id);
  // OCR spans are always written at 100 % width; spans of PDF text keep their scale.
  static void normalize_ocr_span_horizontal_scale(nimbel::common::TextSpan& span);
};

}  // namespace font
