#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/enums.h"

// Constant tables built when the library is loaded and only read afterwards.
namespace nimbel::common {

// Layout-element names: the 21 ObjectType values and their names, both directions.
extern const std::map<ObjectType, std::string> object_map;
extern const std::map<std::string, ObjectType> robject_map;

// The character each ASCII letter shows in the Wingdings symbol font, as UTF-8.
extern const std::unordered_map<char, std::string> kWingdingsAlphaMapping;

// Object types whose content is plain text, in their fixed order.
inline constexpr std::array<ObjectType, 10> text_types = {
    ObjectType::kParagraph,  ObjectType::kTitle,        ObjectType::kFigureTitle, ObjectType::kFigureCaption,
    ObjectType::kTableTitle, ObjectType::kTableCaption, ObjectType::kPageNumber,  ObjectType::kFormula,
    ObjectType::kCode,       ObjectType::kAlgorithm,
};

// WordprocessingML name of a list number format; values above 58 give "none".
std::string_view level_num_fmt_name(LevelNumFmt format);

// Language tag of a font language class ("en-US" for unknown classes).
std::string_view font_language_tag(FontLanguage language);

}  // namespace nimbel::common
