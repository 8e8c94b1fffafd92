#pragma once

#include <cstdint>
#include <vector>

namespace morvent::base {

// A char as the test below sees it: the code point it was read as, what draws it and its glyph
// box (points).
struct CodeGlyph {
  std::uint32_t code_point = 0;
  const void* font = nullptr;
  float font_size = 0.0f;             // the text object's (Tf)
  double a = 1, b = 0, c = 0, d = 1;  // the char matrix's linear part
  float left = 0.0f;
  float right = 0.0f;
  float height = 0.0f;
  float em = 0.0f;  // the char's size on the page
};

// Whether the code points a run of chars was read as cannot be its text, as when a font's codes
// are glyph numbers or private codes rather than characters: a control character, a private-use
// or unassigned code point or U+FFFD; a word (between spaces or word gaps) mixing writing systems no language
// writes together, such as Latin with Hangul and Han, Hangul with kana, or two scripts besides
// Latin; or the same code point twice in a row drawn as two different glyphs of one font.
bool codes_are_not_text(const std::vector<CodeGlyph>& chars);

}  // namespace morvent::base
