#pragma once

#include <cstdint>

#include "model/text_model.h"

// Tests on characters and runs that the post-fit spacing passes of a DOCX paragraph share.
namespace morvent::common {

inline constexpr int32_t kNaturalHorizontalScale = 100;  // percent

// Neither NUL, TAB, LF nor CR.
bool is_visible_code_point(uint32_t cp);
// TAB, LF, CR, SPACE, NBSP, ZWSP and IDEOGRAPHIC SPACE.
bool is_layout_whitespace(uint32_t cp);
// U+0020 or U+00A0.
bool is_space_character(uint32_t cp);
// A visible character that is not a space character.
bool is_visible_non_space(uint32_t cp);
int visible_non_space_count(const nimbel::common::TextSpan& run);

// The separator space the converter put between two lines (`generated`), and the mark that it
// must take no width (`gap_mark`).
bool is_seam_space_char(const nimbel::common::Char& c);
bool is_collapsed_seam_space_char(const nimbel::common::Char& c);

// One kept layout-whitespace character whose box has no positive width (a NaN width does not
// count): it holds a line boundary and takes no width in Word.
bool is_boundary_placeholder(const nimbel::common::TextSpan& run);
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
