#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/document_font_caches.h"
#include "pdf/engine_char_info.h"
#include "pdf/source_font_style.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvent::base {

// The font caches of the thread's open document, emptied first when the document changed.
DocumentFontCaches& document_font_caches();
// The base name and program size of `font`.
FontSignature font_signature(engine::FPDF_FONT font);

// Facts about an engine font read through the public interface and, where that does not
// reach, from the font program with FreeType. Call under the engine lock.

// The font's base name without its terminating NUL; empty when none.
std::string font_base_name(engine::FPDF_FONT font);
// The bytes of the font program the document embeds; empty when none.
std::vector<unsigned char> font_program_bytes(engine::FPDF_FONT font);
// A Type 3 font: the engine counts it as embedded but it carries no font program.
bool is_type3_font(engine::FPDF_FONT font);
// The document embeds the font's program: font_program_bytes are the document's, not those of
// the face the engine drew a missing font with.
bool embeds_program(engine::FPDF_FONT font);
// The font's descriptor flags, italic angle and stem width and whether the document embeds it.
DescriptorStyle read_descriptor_style(engine::FPDF_FONT font);

// Stands in for the object number of the font's dictionary, which the interface does not
// report: the engine keeps one font object per font dictionary while pages use it, so
// numbering the font handles of the thread's open document in the order first met (a handle
// that comes back with another signature gets a new number) gives each dictionary one number
// (from 1) for the whole conversion.
int font_object_number(engine::FPDF_FONT font);

// The code point of the glyph `info` draws, found by inverting the Unicode character map of
// the embedded font program (the lowest code point of a glyph wins). The glyph is the
// character code itself (identity CID-to-glyph mapping, the usual form of embedded CID
// fonts). None when the route does not apply. The inverted map is kept per font for the
// thread's open document. Needs no engine lock: it takes it only to read the program.
std::optional<std::uint32_t> unicode_from_embedded_face_cmap(const EngineCharInfo& info);

}  // namespace morvent::base
