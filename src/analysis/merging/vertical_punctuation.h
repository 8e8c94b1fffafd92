#pragma once

#include <string>

#include "model/text_object.h"

// Lone corner brackets and their vertical forms, which layout analysis often reports as
// objects of their own beside vertical text.
namespace morvent::utils {

// The object's text without line separators, tabs, line feeds, carriage returns and spaces
// (and, in the wide form, ideographic spaces).
std::string normalized_object_text(const nimbel::common::TextObject& text);
std::wstring normalized_object_wtext(const nimbel::common::TextObject& text);

// U+300A-U+300F (double angle and corner brackets) or U+FE41-U+FE44 (their vertical forms).
bool is_corner_quote_punctuation(wchar_t c);

// The object's text is a single corner bracket.
bool is_vertical_punctuation_object(const nimbel::common::TextObject& text);

// Sets a vertical punctuation object in vertical lines and cleans it; other objects and null
// are left alone.
void force_punctuation_object_vertical(nimbel::common::TextObject* text);

}  // namespace morvent::utils
