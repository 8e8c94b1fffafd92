#pragma once

#include <cstdint>
#include <string>

#include "model/list_object.h"
#include "model/text_model.h"

// The numbering shape of a marker text ("1.", "(3)", "三、" ...), and removing a marker of a
// known shape from the start of a line.
namespace morvent::core {

using MarkerShape = nimbel::common::ListObject::NumberingType;

// The value of the leading ASCII digits; 0 without any, saturated at the int32 maximum.
std::int32_t get_order_index(const std::string& text);

// The first shape whose pattern matches the whole text, kNone otherwise. The UTF-8 form matches
// bytes, so a bracket of multi-byte characters stands for their single bytes: full-width
// parentheses are only recognised by the wide form.
MarkerShape list_style_match(const std::string& text);
MarkerShape list_style_match(const std::wstring& text);

// The shape of the marker that opens the line: the text up to a full stop, ")", "）" or "、"
// within its first six units.
MarkerShape get_list_feature_str_style(const nimbel::common::TextLine& line, float unused);

// Removes the line's characters up to the first terminator of the shape (and the spaces that
// follow it in the same span); spans left empty are dropped. Returns the x where the body now
// starts; 0 when nothing was removed.
float remove_list_feature_str(MarkerShape shape, nimbel::common::TextLine& line);

}  // namespace morvent::core
