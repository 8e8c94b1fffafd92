#include "pdf/program_glyph_names.h"

#include <ft2build.h>

#include "font/ft_library.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine_font_facts.h"
#include FT_FREETYPE_H

#include <array>

namespace morvent::base {
namespace {

constexpr int kSimpleFontCodes = 256;
constexpr unsigned kLongestGlyphName = 128;

// The face's map of its PostScript encoding (the program's own array first); false without one.
bool select_encoding_map(FT_Face face) {
  for (const FT_Encoding encoding :
       {FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_STANDARD, FT_ENCODING_ADOBE_EXPERT, FT_ENCODING_ADOBE_LATIN_1}) {
    if (FT_Select_Charmap(face, encoding) == 0) return true;
  }
  return false;
}

std::vector<std::string> read_glyph_names(std::vector<unsigned char> program) {
  const MemoryFace face = MemoryFace::open(std::move(program));
  if (!face || FT_IS_SFNT(face.get()) || !FT_HAS_GLYPH_NAMES(face.get()) || !select_encoding_map(face.get())) {
    return {};
  }
  std::vector<std::string> names(kSimpleFontCodes);
  std::array<char, kLongestGlyphName> name{};
  for (int code = 0; code < kSimpleFontCodes; ++code) {
    const FT_UInt glyph = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(code));
    if (glyph != 0 && FT_Get_Glyph_Name(face.get(), glyph, name.data(), name.size()) == 0) names[code] = name.data();
  }
  return names;
}

}  // namespace

const std::vector<std::string>& program_glyph_names(engine::FPDF_FONT font) {
  auto& known = document_font_caches().glyph_names;
  auto found = known.find(font);
  if (found != known.end()) return found->second;
  std::vector<unsigned char> program;
  {
    engine::EngineLock lock;
    program = font_program_bytes(font);
  }
  return known.emplace(font, read_glyph_names(std::move(program))).first->second;
}

}  // namespace morvent::base
