#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "font/code_point_keys.h"
#include "font/font_info.h"

namespace morvent::base {

// Reads installed font files into catalogue records and loads per-code-point metrics and glyph
// coverage of catalogue faces on demand. FreeType faces are opened with the calling thread's
// library (font/ft_library.h).
class FontScanner {
 public:
  // Every face of each of `files`, sorted by (normalized_family, bold, italic, family,
  // postscript_name, face_index, path).
  static std::vector<nimbel::common::FontInfo> scan_font_files(const std::vector<std::string>& files);
  // Appends one record per usable face of the file; false when there is no FreeType library or
  // the file's first face does not open.
  static bool parse_font_file(const std::string& path, std::vector<nimbel::common::FontInfo>& out);
  // The catalogue order.
  static bool catalogue_less(const nimbel::common::FontInfo& a, const nimbel::common::FontInfo& b);

  // Forgets which faces have their whole character set loaded.
  static void reset_full_metrics_cache();
  // Loads every mapped character of the face once per catalogue build.
  static bool load_font_metrics(const nimbel::common::FontInfo& face);
  // Loads the keys of `wanted` (or its distinct code points) that have no entry yet.
  static bool load_font_metrics(const nimbel::common::FontInfo& face,
                                const nimbel::common::CodePointValues& wanted);
  static bool load_font_metrics(const nimbel::common::FontInfo& face, DistinctCodePoints wanted);
  // Loads hinted-advance corrections of the keys of `wanted` (or its distinct code points) at
  // `size` points (96 dpi).
  static bool load_font_metrics_for_renderer(const nimbel::common::FontInfo& face,
                                             const nimbel::common::CodePointValues& wanted,
                                             float size);
  static bool load_font_metrics_for_renderer(const nimbel::common::FontInfo& face,
                                             DistinctCodePoints wanted, float size);
  // The face's hhea line metrics at `size` points from the header cache (never computed here).
  static bool resolve_font_line_metrics(const nimbel::common::FontInfo& face, float size,
                                        float& ascent, float& descent, float& line_gap);
  // No renderer-specific line metrics exist: always false, outputs untouched.
  static bool resolve_word_line_metrics_for_renderer(const nimbel::common::FontInfo& face,
                                                     float size, float& ascent, float& descent,
                                                     float& line_gap);
  // The fraction of the keys of `wanted` (or of its distinct code points) the face has a glyph for.
  static float compute_glyph_coverage(const nimbel::common::FontInfo& face,
                                      const nimbel::common::CodePointValues& wanted);
  static float compute_glyph_coverage(const nimbel::common::FontInfo& face, DistinctCodePoints wanted);

  // Empties the process caches of this class (header metrics, full-load keys, glyph coverage);
  // called when the catalogue is cleared.
  static void clear_caches();

 private:
  // The loaders of both kinds of `wanted` (font_metrics_loader.cpp).
  template <typename Wanted>
  static bool load_wanted_metrics(const nimbel::common::FontInfo& face, const Wanted& wanted);
  template <typename Wanted>
  static bool load_wanted_renderer_metrics(const nimbel::common::FontInfo& face, const Wanted& wanted, float size);

  // Serialises all loading of per-code-point metrics.
  static std::mutex metrics_mutex_;
};

}  // namespace morvent::base
