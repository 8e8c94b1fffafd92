#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "font/font_info.h"
#include "font/renderer_profiles.h"
#include "model/style_font_names.h"
#include "model/text_model.h"

// Terms the Word width predictions share.
namespace font {

inline constexpr uint32_t kSoftHyphen = 0x00AD;
inline constexpr uint32_t kHyphenMinus = 0x002D;
inline constexpr char kEastAsiaHint[] = "eastAsia";

// Superscript and subscript runs are drawn at two thirds of their size.
inline float style_width_factor(const nimbel::common::Style& style) {
  return style.superscript || style.subscript ? 0.6666667f : 1.0f;
}

// The style's horizontal scale as a factor: 100 % when not positive, at most 600 %.
inline float style_scale_factor(const nimbel::common::Style& style) {
  const int32_t scale = style.horizontal_scale <= 0 ? 100 : std::min(style.horizontal_scale, 600);
  return static_cast<float>(scale) / 100.0f;
}

inline bool has_east_asia_hint(const nimbel::common::Style& style) {
  return nimbel::common::font_hint(style) == kEastAsiaHint;
}

// U+0000, TAB, LF and CR.
inline bool is_line_control(uint32_t cp) { return cp == 0 || cp == '\t' || cp == '\n' || cp == '\r'; }

// The blanks a non-space width leaves out: space, no-break space and ideographic space.
inline bool is_blank(uint32_t cp) { return cp == 0x0020 || cp == 0x00A0 || cp == 0x3000; }

// TAB or a blank: what a trailing cut removes.
inline bool is_trailing_blank(uint32_t cp) { return cp == '\t' || is_blank(cp); }

// The number of characters left once the trailing run of TABs and blanks is cut.
inline std::size_t end_without_trailing_blanks(const std::vector<nimbel::common::Char>& chars) {
  std::size_t end = chars.size();
  while (end > 0 && is_trailing_blank(chars[end - 1].code_point)) --end;
  return end;
}

// Zero-width spaces and joiners, word joiner and byte-order mark.
inline bool is_zero_width(uint32_t cp) { return (cp >= 0x200B && cp <= 0x200D) || cp == 0x2060 || cp == 0xFEFF; }

// Character spacing slots of a character sequence: one per source glyph other than TAB
// (characters cut from one glyph share its group index), and how many of them are whitespace.
struct SpacingSlots {
  int32_t all = 0;
  int32_t whitespace = 0;
};

inline SpacingSlots spacing_slots(const std::vector<nimbel::common::Char>& chars, std::size_t end) {
  SpacingSlots slots;
  for (std::size_t i = 0; i < end; ++i) {
    const uint32_t cp = chars[i].code_point;
    if (cp == '\t') continue;
    if (i > 0 && chars[i].char_group >= 0 && chars[i].char_group == chars[i - 1].char_group) continue;
    ++slots.all;
    if (cp == '\n' || cp == '\r' || cp == 0x0020 || cp == 0x00A0 || cp == 0x200B || cp == 0x3000) ++slots.whitespace;
  }
  return slots;
}

// Soft hyphens are measured as hyphen-minus.
inline uint32_t measured_code_point(uint32_t code_point) {
  return code_point == kSoftHyphen ? kHyphenMinus : code_point;
}

// The advance at 72 pt of a code point under the profile: from the face's metrics when it has
// them, else the em-based fallback (word_glyph_widths.cpp).
float renderer_advance_72(const nimbel::common::FontInfo& face, uint32_t code_point, float size,
                          FontRendererProfile profile, bool cjk_face, bool east_asia_hint);

}  // namespace font
