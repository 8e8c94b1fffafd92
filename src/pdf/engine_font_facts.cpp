#include "pdf/engine_font_facts.h"

#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

namespace morvent::base {
namespace {

// Font programs above this size are not read (the largest CJK fonts stay well below).
constexpr std::size_t kMaxFontProgramBytes = std::size_t{64} << 20;
constexpr FT_ULong kMaxIndexedCode = 0xFFFF;

struct EmbeddedCmapCache {
  engine::FPDF_FONT indexed_font = nullptr;
  std::uint64_t document_generation = 0;
  bool has_unicode_map = false;
  std::unordered_map<std::uint32_t, std::uint32_t> unicode_of_glyph;
};

EmbeddedCmapCache& embedded_cmap_cache() {
  thread_local EmbeddedCmapCache cache;
  return cache;
}

void index_face(const std::vector<unsigned char>& program, EmbeddedCmapCache& cache) {
  cache.unicode_of_glyph.clear();
  cache.unicode_of_glyph.max_load_factor(1.0f);
  cache.has_unicode_map = false;
  FT_Library library = PDFManager::get_ft_library();
  FT_Face face = nullptr;
  if (library == nullptr || program.empty() ||
      FT_New_Memory_Face(library, program.data(), static_cast<FT_Long>(program.size()), 0, &face) != 0) {
    return;
  }
  if (face->charmap != nullptr && face->charmap->encoding == FT_ENCODING_UNICODE) {
    cache.has_unicode_map = true;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && code <= kMaxIndexedCode;
         code = FT_Get_Next_Char(face, code, &glyph)) {
      cache.unicode_of_glyph.emplace(glyph, static_cast<std::uint32_t>(code));
    }
  }
  FT_Done_Face(face);
}

struct FontNumbers {
  std::uint64_t document_generation = 0;
  std::unordered_map<engine::FPDF_FONT, int> numbers;
};

}  // namespace

int font_object_number(engine::FPDF_FONT font) {
  thread_local FontNumbers table;
  const std::uint64_t generation = reader_state().document_generation;
  if (table.document_generation != generation) {
    table.numbers.clear();
    table.document_generation = generation;
  }
  const auto next = static_cast<int>(table.numbers.size()) + 1;
  return table.numbers.try_emplace(font, next).first->second;
}

std::string font_base_name(engine::FPDF_FONT font) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (font == nullptr) return {};
  const std::size_t length = api->FPDFFont_GetBaseFontName(font, nullptr, 0);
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
  bytes.resize(std::min(length, bytes.size()));
  return bytes;
}

bool is_type3_font(engine::FPDF_FONT font) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (font == nullptr || api->FPDFFont_GetIsEmbedded(font) != 1) return false;
  std::size_t length = 0;
  return !api->FPDFFont_GetFontData(font, nullptr, 0, &length) || length == 0;
}

std::optional<std::uint32_t> unicode_from_embedded_face_cmap(const EngineCharInfo& info) {
  if (!info.code_known || info.char_code < 1 || info.font == nullptr) return std::nullopt;
  EmbeddedCmapCache& cache = embedded_cmap_cache();
  const std::uint64_t generation = reader_state().document_generation;
  if (cache.indexed_font != info.font || cache.document_generation != generation) {
    cache.indexed_font = info.font;
    cache.document_generation = generation;
    index_face(font_program_bytes(info.font), cache);
  }
  if (!cache.has_unicode_map) return std::nullopt;
  const auto found = cache.unicode_of_glyph.find(info.char_code);
  if (found == cache.unicode_of_glyph.end() || found->second == 0) return std::nullopt;
  return found->second;
}

}  // namespace morvent::base
