#pragma once

#include <string>
#include <vector>

namespace nimbel::common {
struct Page;
}  // namespace nimbel::common

namespace morvent::conversion {

// A piece of a page's text layer (the text a searchable PDF or an OFD package lays over the
// page), in page points (origin top-left): its text, the horizontal extent it covers, its
// baseline and font size, and whether the standard PDF fonts' encoding (Windows-1252) holds all
// of its characters.
struct TextLayerRun {
  std::string text;
  float left = 0.0f;
  float right = 0.0f;
  float baseline = 0.0f;
  float font_size = 0.0f;
  bool standard_encoding = true;
};

class PageTextLayer {
 public:
  // The horizontal text of the page's laid-out objects (header, body columns, floating blocks,
  // footer), span by span and cut where the standard encoding starts or stops holding the
  // characters. A run covers its characters' boxes (its span's box without them, its line's
  // box when it is all of its line); the runs of one OCR line, else of one text line, share a
  // baseline and a font size taken from the box of that line. Text turned by any angle is left
  // out.
  static std::vector<TextLayerRun> page_runs(nimbel::common::Page& page);

  // True when Windows-1252, the encoding the standard PDF fonts are written in, holds `cp`.
  static bool in_standard_encoding(char32_t cp);
};

}  // namespace morvent::conversion
