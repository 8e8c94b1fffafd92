#pragma once

#include <cstdint>

#include "model/text_model.h"

// Tests on characters and runs that the post-fit spacing passes of a DOCX paragraph share.
namespace morvent::common {

inline constexpr int32_t kNaturalHorizontalScale = 100;  // percent

// The tests on code points and is_boundary_placeholder are inline: the passes ask them of every
// character, again and again.

// Neither NUL, TAB, LF nor CR.
inline bool is_visible_code_point(uint32_t cp) { return cp != 0 && cp != '\t' && cp != '\n' && cp != '\r'; }
// TAB, LF, CR, SPACE, NBSP, ZWSP and IDEOGRAPHIC SPACE.
inline bool is_layout_whitespace(uint32_t cp) {
  return cp == '\t' || cp == '\n' || cp == '\r' || cp == 0x20 || cp == 0xA0 || cp == 0x200B || cp == 0x3000;
}
// U+0020 or U+00A0 (U+0020 with bit 0x80 set).
inline bool is_space_character(uint32_t cp) { return (cp & ~uint32_t{0x80}) == 0x20; }
// A visible character that is not a space character.
inline bool is_visible_non_space(uint32_t cp) { return is_visible_code_point(cp) && !is_space_character(cp); }
int visible_non_space_count(const nimbel::common::TextSpan& run);

// The separator space the converter put between two lines (`generated`), and the mark that it
// must take no width (`gap_mark`).
bool is_seam_space_char(const nimbel::common::Char& c);
bool is_collapsed_seam_space_char(const nimbel::common::Char& c);

// One kept layout-whitespace character whose box has no positive width (a NaN width does not
// count): it holds a line boundary and takes no width in Word.
inline bool is_boundary_placeholder(const nimbel::common::TextSpan& run) {
  if (run.chars.size() != 1) return false;
  const nimbel::common::Char& c = run.chars.front();
  return is_layout_whitespace(c.code_point) && c.keep && c.box.right - c.box.left <= 0.0f;
}
// One U+0020 separator space that must take no width and whose box has no positive width.
bool is_seam_space(const nimbel::common::TextSpan& run);
// Turned by at most 0.001 radian.
bool is_unrotated(const nimbel::common::TextSpan& run);
// Empty text and no character other than NUL, TAB, LF and CR.
bool holds_only_line_controls(const nimbel::common::TextSpan& run);
// No blank, NUL, LF or CR: the non-space filter leaves out of the run's measure what the
// unfiltered Word width leaves out, so both widths measure the same characters.
bool non_space_filter_drops_nothing_more(const nimbel::common::TextSpan& measure);

// The size and horizontal scale the run had in the source, before fitting: the captured
// design values, else the style's size and 100 %.
float design_size(const nimbel::common::TextSpan& run);
float design_scale_factor(const nimbel::common::TextSpan& run);
// The run's style scale as a percent the width predictions take: 100 when not above 0.
int32_t measured_scale(const nimbel::common::TextSpan& run);

}  // namespace morvent::common
