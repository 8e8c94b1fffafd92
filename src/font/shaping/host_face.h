#pragma once

#include <memory>
#include <string>

#include "font/font_info.h"
#include "font/shaping/glyph_extents_memo.h"
#include "font/shaping/harfbuzz_handles.h"

namespace font {

// The host text engine's font for one catalogue face: the file's face that carries the record's
// PostScript name, opened for HarfBuzz at a scale of one unit per font unit, with the face's
// line metrics in font units.
struct HostFace {
  nimbel::font::HbBlobPtr blob;
  nimbel::font::HbFacePtr face;
  nimbel::font::HbFontPtr font;
  nimbel::font::HbBufferPtr buffer;
  nimbel::font::GlyphExtentsMemo extents;  // of font
  std::string postscript_name;
  int units_per_em = 0;
  int ascender = 0;
  int descender = 0;  // positive below the baseline
  int line_gap = 0;
};

// Whether face `face_index` of the record's file carries the record's PostScript name; answers
// are kept per thread. Uses a FreeType library of its own.
bool file_face_matches_postscript(const nimbel::common::FontInfo& face);

// The calling thread's host face of the record: the file's only face with the record's
// PostScript name, or, for a record without one, the single face of a one-face file at index 0.
// Null when there is no such face. Loaded once per thread and kept in a bounded cache.
HostFace* thread_host_face(const nimbel::common::FontInfo& face);

}  // namespace font
