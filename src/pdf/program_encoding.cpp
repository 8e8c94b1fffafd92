#include "pdf/program_encoding.h"

#include "font/ft_library.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine_font_facts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace morvent::base {
namespace {

constexpr int kSimpleFontCodes = 256;
constexpr unsigned kLongestGlyphName = 128;
constexpr std::string_view kDigitNames[] = {"zero", "one", "two",   "three", "four",
                                            "five", "six", "seven", "eight", "nine"};

bool is_digit_name(std::string_view name) {
  return std::find(std::begin(kDigitNames), std::end(kDigitNames), name) != std::end(kDigitNames);
}

// The face's map of its PostScript encoding (the program's own array first); false without one.
bool select_encoding_map(FT_Face face) {
  for (const FT_Encoding encoding :
       {FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_STANDARD, FT_ENCODING_ADOBE_EXPERT, FT_ENCODING_ADOBE_LATIN_1}) {
    if (FT_Select_Charmap(face, encoding) == 0) return true;
  }
  return false;
}

// The code point FreeType gives each glyph by its name (the lowest one of a glyph).
std::unordered_map<FT_UInt, std::uint32_t> code_points_of_glyphs(FT_Face face) {
  std::unordered_map<FT_UInt, std::uint32_t> code_points;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return code_points;
  FT_UInt glyph = 0;
  for (FT_ULong code_point = FT_Get_First_Char(face, &glyph); glyph != 0;
       code_point = FT_Get_Next_Char(face, code_point, &glyph)) {
    code_points.try_emplace(glyph, static_cast<std::uint32_t>(code_point));
  }
  return code_points;
}

ProgramEncoding read_encoding(std::vector<unsigned char> program) {
  ProgramEncoding encoding;
  const MemoryFace face = MemoryFace::open(std::move(program));
  if (!face || FT_IS_SFNT(face.get()) || !FT_HAS_GLYPH_NAMES(face.get())) return encoding;
  const std::unordered_map<FT_UInt, std::uint32_t> code_points = code_points_of_glyphs(face.get());
  if (!select_encoding_map(face.get())) return encoding;
  encoding.names.resize(kSimpleFontCodes);
  std::array<char, kLongestGlyphName> name{};
  for (int code = 0; code < kSimpleFontCodes; ++code) {
    const FT_UInt glyph = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(code));
    if (glyph == 0 || FT_Get_Glyph_Name(face.get(), glyph, name.data(), name.size()) != 0) continue;
    encoding.names[code] = name.data();
    encoding.names_digits = encoding.names_digits || is_digit_name(name.data());
    if (const auto found = code_points.find(glyph); found != code_points.end()) {
      encoding.code_of_code_point.try_emplace(found->second, static_cast<std::uint32_t>(code));
    }
  }
  return encoding;
}

}  // namespace

const ProgramEncoding& program_encoding(engine::FPDF_FONT font) {
  auto& known = document_font_caches().program_encodings;
  auto found = known.find(font);
  if (found != known.end()) return found->second;
  std::vector<unsigned char> program;
  {
    engine::EngineLock lock;
    program = font_program_bytes(font);
  }
  return known.emplace(font, read_encoding(std::move(program))).first->second;
}

}  // namespace morvent::base
