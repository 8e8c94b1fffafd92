#pragma once

#include "pdf/engine/pdfium_api.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace morvent::base {

// What the encoding of a simple font's embedded Type 1 or CFF program says of the codes 0 to
// 255; empty for a font without such a program.
struct ProgramEncoding {
  std::vector<std::string> names;  // by code; an empty name where the encoding gives none
  // The code of the glyph each code point stands for by its glyph name (the lowest code wins).
  std::unordered_map<std::uint32_t, std::uint32_t> code_of_code_point;
  // Some glyph is named after a digit.
  bool names_digits = false;
};

// The encoding of `font`'s program, read once per font for the thread's open document. Needs no
// engine lock: it takes it only to read the program.
const ProgramEncoding& program_encoding(engine::FPDF_FONT font);

}  // namespace morvent::base
