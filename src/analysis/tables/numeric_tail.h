#pragma once

#include <string>
#include <vector>

#include "model/text_object.h"

namespace morvent::core {

// Text without leading and trailing characters of the space class.
std::wstring trim_wtext(const std::wstring& text);
// Digits with at most spaces, currency and percent signs, brackets, signs and separators.
bool is_numeric_cell_fragment(const std::wstring& text);
// A one- or two-character number that the source wrapped under a longer number of the cell
// joins it; paragraphs left without lines or box are then dropped.
void merge_split_numeric_tail_fragments(std::vector<nimbel::common::TextObject>* paragraphs);

}  // namespace morvent::core
