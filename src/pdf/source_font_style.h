#pragma once

#include "pdf/document_font_caches.h"

#include <string_view>

namespace morvent::base {

// What a PDF font's dictionary and descriptor say of its style, as the engine reports them.
struct DescriptorStyle {
  int flags = 0;         // descriptor flags; 0 when none
  bool slanted = false;  // a non-zero ItalicAngle
  int stem_v = 0;        // StemV in glyph-space units; 0 when unknown
  bool embedded = false;
};

// The weight, slant and small capitals of a PDF font's text.
struct SourceFontStyle {
  bool bold = false;
  bool italic = false;
  bool small_caps = false;
};

// Decides a font's style from the most explicit fact that states it: the name's weight and
// slant words (TeX codes included), then the embedded program's own weight and slant
// (`program` is null for a font the document does not embed), then the descriptor's italic
// angle and flags (Italic, ForceBold), and the stem width only when nothing else states the
// weight: a stem of at least 0.11 em, read against the larger of the 1000-unit glyph space and
// the program's em, is bold. Small capitals come from the name or the program's letter shapes.
SourceFontStyle decide_source_font_style(std::string_view name, const FaceStyle* program,
                                         const DescriptorStyle& descriptor);

}  // namespace morvent::base
