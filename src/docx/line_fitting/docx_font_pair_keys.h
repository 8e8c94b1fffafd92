#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font/font_info.h"
#include "model/code_point_classes.h"
#include "model/text_model.h"

// Font pairs: a source PDF font and the catalogue face that replaces it, at one script, size,
// style and design scale. The per-span fitting and the document's width samples key their
// horizontal scales by pair so that runs of one pair come out alike.
namespace morvent::common {

// "<byte length>:<family>|<face id>|<script>|<half points>|<bold>|<italic>|<sup>|<sub>|<scale>",
// e.g. 5:Arial|F|0|24|1|0|0|0|100. The family is the span's source font identity, else the
// record's source font name, else its family normalised down to its stem.
std::string make_docx_font_pair_metric_key(const nimbel::common::TextSpan& span,
                                           const nimbel::common::FontInfo& source,
                                           const nimbel::common::FontInfo& face, ::utils::Script script,
                                           int32_t scale);

// Characters, not OCR, unrotated, not "Wingdings", not a boundary placeholder, no fraction
// overlay and no NUL, TAB, LF or CR.
bool is_docx_flow_metric_eligible_span(const nimbel::common::TextSpan& span);
// A character other than NUL, TAB, LF, CR, SPACE, NBSP, ZWSP and IDEOGRAPHIC SPACE.
bool span_has_non_boundary_visible_text(const nimbel::common::TextSpan& span);
// A character with its own glyph that is neither layout whitespace nor of ambiguous East-Asian
// width: what a width sample can measure.
bool has_sampled_glyph(const nimbel::common::TextSpan& span);

// The source font's advance at 72 pt of `cp` at `scale` percent (100 when not above 0); 0 for
// whitespace, U+FEFF and code points the record has no metric of. A soft hyphen is measured
// as a hyphen-minus.
float source_glyph_advance(const nimbel::common::FontInfo& source, uint32_t cp, int32_t scale);

// The first strong script of the span's glyph characters; else none.
std::optional<::utils::Script> strong_span_script(const nimbel::common::TextSpan& span);
// The script every span with a strong script shares; kOther when none has one or two differ.
::utils::Script line_script(const nimbel::common::TextLine& line);
// The span's strong script; else the line's when strong; else the first class of its glyph
// characters; else kOther.
::utils::Script span_script(const nimbel::common::TextSpan& span, ::utils::Script line);

// The design scale the key and the samples use: the captured design scale, else the style's,
// else 100.
int32_t sampling_scale(const nimbel::common::TextSpan& span);

}  // namespace morvent::common
