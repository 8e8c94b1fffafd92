/*
 * Adds symbol characters to a run, turning ASCII text into Wingdings codes.
 */
#include "docx/model/text.h"

#include <algorithm>

namespace razizov::model {

void Text::appendSym(std::string font, std::string code) {
  syms.push_back(Sym{std::move(font), std::move(code)});
}

void Text::appendWingdingsChar(const std::string& value) {
  constexpr char kHex[] = "0123456789ABCDEF";
  // One non-ASCII byte sends the whole value to plain text; it is not split.
  const bool ascii = std::all_of(value.begin(), value.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    text += value;
    return;
  }
  for (char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // 'A' is 0x41, giving "F041".
    appendSym("Wingdings", std::string("F0") + kHex[byte >> 4] + kHex[byte & 0x0F]);
  }
}

}  // namespace razizov::model
