#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "model/text_model.h"

// Cutting a run down to some of its characters, and spreading whole twips of width over the
// non-space characters of a line so that the word gaps fitted before stay as they are.
namespace morvent::common {

// The characters [begin, end) of the span as a span of its own (the range is clipped to the
// span); each overlay goes with the slice that holds the character it overlaps most. Only a
// slice from 0 keeps the span's tab.
nimbel::common::TextSpan make_span_slice(const nimbel::common::TextSpan& span, int begin, int end);
// Appends make_span_slice(span, begin, end) to `out`, built in place; `span` is not in `out`.
void append_span_slice(const nimbel::common::TextSpan& span, int begin, int end, std::vector<nimbel::common::TextSpan>& out);
// The same for a span that is not needed afterwards: the slice is cut from the span itself.
void append_taken_span_slice(nimbel::common::TextSpan&& span, int begin, int end,
                             std::vector<nimbel::common::TextSpan>& out);
// Cuts the span down to make_span_slice(span, begin, end) where it stands.
void cut_to_span_slice(nimbel::common::TextSpan& span, int begin, int end);

// For each run of a line rebuilt by distribute_docx_non_space_twips, the index the run had before
// when it was moved over unchanged, or kCutDocxRun for a slice cut from it.
using DocxRunOrigins = std::vector<std::size_t>;
inline constexpr std::size_t kCutDocxRun = std::numeric_limits<std::size_t>::max();

// Adds `twips` of width to the line as whole-twip spacing of its eligible non-space characters
// but the line's last, cutting spans where the spacing changes; false (line unchanged) when no
// character can take it. Placeholders and rotated spans are never cut. When the line changes and
// `origins` is given, it receives where each run of the rebuilt line came from.
bool distribute_docx_non_space_twips(nimbel::common::TextLine& line, int twips, DocxRunOrigins* origins = nullptr);

}  // namespace morvent::common
