/*
 * Reads a font's name, program and style from the engine, and finds the Unicode value of a glyph
 * through the embedded program's own character map. Sizes are asked for first with a null buffer,
 * then the data is fetched. Font numbers and inverted maps live in the thread's reader state,
 * keyed by font handle, and are reached through document_font_caches so that entries of an earlier
 * document are dropped before use.
 */
#include "pdf/engine_font_facts.h"

#include "font/ft_library.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/reader_state.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <unordered_map>

namespace morvent::base {
namespace {

// Font programs above this size are not read (the largest CJK fonts stay well below).
constexpr std::size_t kMaxFontProgramBytes = std::size_t{64} << 20;
// Codes come in ascending order, so the walk ends at the first one above this limit; a glyph
// reached only from higher codes gets no entry.
constexpr FT_ULong kMaxIndexedCode = 0xFFFF;

// A program that does not open, or whose selected map is not Unicode, yields an index with
// has_unicode_map false.
EmbeddedCmap index_face(std::vector<unsigned char> program) {
  EmbeddedCmap index;
  const MemoryFace face = MemoryFace::open(std::move(program));
  if (!face || face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_UNICODE) return index;
  index.has_unicode_map = true;
  index.unicode_of_glyph.max_load_factor(1.0f);
  FT_UInt glyph = 0;
  // FreeType sets the glyph to 0 when no codes are left, which ends the walk.
  for (FT_ULong code = FT_Get_First_Char(face.get(), &glyph); glyph != 0 && code <= kMaxIndexedCode;
       code = FT_Get_Next_Char(face.get(), code, &glyph)) {
    // emplace keeps the first entry, hence the lowest code: a glyph used for both 0x20 and 0xA0
    // stays at 0x20.
    index.unicode_of_glyph.emplace(glyph, static_cast<std::uint32_t>(code));
  }
  return index;
}

// The engine reports a font's weight as 5 StemV below a StemV of 140 and 4 StemV + 140 from
// there: the StemV back (0 when the engine reports none).
int stem_v_of_weight(int weight) {
  // Both formulas meet here, as 700 / 5 and (700 - 140) / 4 are both 140. A weight of 400 gives 80
  // and one of 900 gives 190.
  constexpr int kSteepWeightEnd = 700;
  if (weight <= 0) return 0;
  return weight < kSteepWeightEnd ? weight / 5 : (weight - 140) / 4;
}

}  // namespace

DocumentFontCaches& document_font_caches() {
  ReaderState& state = reader_state();
  // Must come before the caches are handed out, since handles of a closed document may be reused
  // by the next one.
  state.font_caches.follow(state.document_generation);
  return state.font_caches;
}

FontSignature font_signature(engine::FPDF_FONT font) {
  FontSignature signature{font_base_name(font), 0};
  if (font != nullptr) engine::pdfium_api()->FPDFFont_GetFontData(font, nullptr, 0, &signature.program_size);
  return signature;
}

int font_object_number(engine::FPDF_FONT font) {
  DocumentFontCaches& caches = document_font_caches();
  // The counter moves on only when the handle is new, so repeated calls return the same number.
  const auto [entry, added] = caches.object_numbers.try_emplace(font, caches.next_object_number);
  if (added) ++caches.next_object_number;
  return entry->second;
}

std::string font_base_name(engine::FPDF_FONT font) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (font == nullptr) return {};
  const std::size_t length = api->FPDFFont_GetBaseFontName(font, nullptr, 0);
  // The length counts the terminating NUL, so 1 means an empty name; "Arial" reports 6 and is cut
  // back to 5 below.
  if (length <= 1) return {};
  std::string name(length, '\0');
  api->FPDFFont_GetBaseFontName(font, name.data(), name.size());
  name.resize(length - 1);
  return name;
}

std::vector<unsigned char> font_program_bytes(engine::FPDF_FONT font) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  std::size_t length = 0;
  if (font == nullptr || !api->FPDFFont_GetFontData(font, nullptr, 0, &length) || length == 0 ||
      length > kMaxFontProgramBytes) {
    return {};
  }
  std::vector<unsigned char> bytes(length);
  if (!api->FPDFFont_GetFontData(font, bytes.data(), bytes.size(), &length)) return {};
  // The second call writes `length` again; the minimum keeps the result from growing past the
  // bytes that were fetched.
  bytes.resize(std::min(length, bytes.size()));
  return bytes;
}

bool embeds_program(engine::FPDF_FONT font) {
  return font != nullptr && engine::pdfium_api()->FPDFFont_GetIsEmbedded(font) == 1;
}

bool is_type3_font(engine::FPDF_FONT font) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (font == nullptr || api->FPDFFont_GetIsEmbedded(font) != 1) return false;
  std::size_t length = 0;
  // A failed size query counts like an empty program.
  return !api->FPDFFont_GetFontData(font, nullptr, 0, &length) || length == 0;
}

DescriptorStyle read_descriptor_style(engine::FPDF_FONT font) {
  DescriptorStyle style;
  if (font == nullptr) return style;
  const engine::PdfiumApi* api = engine::pdfium_api();
  // A negative answer signals failure and becomes 0, so it is not read as a set of flag bits.
  style.flags = std::max(api->FPDFFont_GetFlags(font), 0);
  int angle = 0;
  // An angle of either sign counts as slanted.
  style.slanted = api->FPDFFont_GetItalicAngle(font, &angle) && angle != 0;
  style.stem_v = stem_v_of_weight(api->FPDFFont_GetWeight(font));
  style.embedded = embeds_program(font);
  return style;
}

std::optional<std::uint32_t> unicode_from_embedded_face_cmap(const EngineCharInfo& info) {
  // Code 0 is the missing-glyph slot in a font program and is never looked up.
  if (!info.code_known || info.char_code < 1 || info.font == nullptr) return std::nullopt;
  auto& cmaps = document_font_caches().embedded_cmaps;
  auto indexed = cmaps.find(info.font);
  if (indexed == cmaps.end()) {
    std::vector<unsigned char> program;
    {
      // The lock covers only the engine read; the map is built after it is released.
      engine::EngineLock lock;
      program = font_program_bytes(info.font);
    }
    // An index without a usable map is stored too, so the program is read once per font and not
    // again for each character.
    indexed = cmaps.emplace(info.font, index_face(std::move(program))).first;
  }
  const EmbeddedCmap& cmap = indexed->second;
  if (!cmap.has_unicode_map) return std::nullopt;
  const auto found = cmap.unicode_of_glyph.find(info.char_code);
  if (found == cmap.unicode_of_glyph.end() || found->second == 0) return std::nullopt;
  return found->second;
}

}  // namespace morvent::base
