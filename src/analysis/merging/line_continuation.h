#pragma once

#include <vector>

#include "model/path_records.h"
#include "model/text_model.h"

// Whether the text of one line goes on in the next: line ends, source order and source
// fragments, and rules that box the two lines in.
namespace morvent::utils {

// Both come from one source text fragment: equal non-zero source object ids and equal non-zero
// paint orders.
bool chars_share_source_fragment(const nimbel::common::Char& a, const nimbel::common::Char& b);

// Two neighbouring spans of the line are more than a font size apart although their boundary
// characters come from one source fragment (text set apart inside one source run).
bool line_has_wide_source_fragment_gap(const nimbel::common::TextLine& line);

// False for sentence-ending marks (! . : ? and their full-width and ideographic forms).
bool is_continuable_line_end(wchar_t c);

// The first non-blank character of `below` has the paint order right after that of the last
// one of `above`, both with a source identity.
bool source_paint_order_continues(const nimbel::common::TextLine& above,
                                  const nimbel::common::TextLine& below);

// Vertical rules reaching both lines' centres stand left of both lines' text and right of it,
// as in the cell of a ruled table.
bool vertically_ruled_text_band_encloses(const nimbel::common::TextLine& above,
                                         const nimbel::common::TextLine& below,
                                         const std::vector<nimbel::common::PathObject>* paths);

}  // namespace morvent::utils
