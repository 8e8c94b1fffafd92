#pragma once

#include <cstdint>

// How a width is predicted for the Word target, and the records the predictions return.
namespace font {

// How Word sizes the characters of a run.
enum class FontRendererProfile : int32_t {
  kNominal = 0,    // the face's own advances, no renderer correction
  kWestern = 1,    // default fonts; half-width forms take half an em
  kEastAsian = 2,  // East Asian text; ASCII of a non-CJK face half an em, ambiguous width a full em
};

// Which characters of a span count.
enum class GlyphWidthCharFilter : int32_t {
  kAll = 0,
  kNonSpace = 1,           // U+0020, U+00A0 and U+3000 do not count
  kTrimTrailingSpace = 2,  // trailing TAB, U+0020, U+00A0 and U+3000 are cut first
};

enum class GlyphAdvanceMode : int32_t {
  kRenderer = 0,  // advances corrected for the renderer
  kNominal = 1,   // the face's advances at 72 pt as they are
};

// Points.
struct DocxTargetRunWidths {
  float harfbuzz_width = 0.0f;
  float core_text_width = 0.0f;
  float width = 0.0f;  // the width the Word target uses
};

struct DocxTargetRunGeometry {
  float width = 0.0f;
  bool has_ink = false;
  float ink_left = 0.0f;
  float ink_right = 0.0f;
  int32_t code_point_count = 0;
  int32_t rightmost_ink_index = 0;  // code point whose ink reaches furthest right
};

struct DocxRenderedWidth {
  float width = 0.0f;          // scaled run width plus spacing
  float spacing_width = 0.0f;  // the spacing part
};

}  // namespace font
