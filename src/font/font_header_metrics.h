#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace font {

// The vertical metrics of a face at 72 pt that Word's single-line height depends on.
struct WordLineFaceMetrics {
  float win_ascent = 0.0f;
  float win_descent = 0.0f;
  float hhea_ascent = 0.0f;
  float hhea_descent = 0.0f;
  float hhea_line_gap = 0.0f;
};

// Word's single-line height at 72 pt: the Windows metrics (or hhea without them), grown to the
// hhea height plus its line gap; 1.3 x the hhea height for faces with a CJK code page; 72 when
// the face has no usable vertical metrics.
float resolve_word_single_line_height_72(const WordLineFaceMetrics& metrics,
                                         const std::array<uint32_t, 2>& codepage_ranges);

}  // namespace font

namespace morvent::base {

// Header values of one face at 72 pt.
struct HeaderMetrics {
  int32_t units_per_em = 1000;
  float hhea_ascent_72 = 0.0f;
  float hhea_descent_72 = 0.0f;
  float hhea_line_gap_72 = 0.0f;
  float win_ascent_72 = 0.0f;
  float win_descent_72 = 0.0f;
};

// Reads the head, hhea and OS/2 values of `face`; a null face gives units per em 1000 and zeros.
HeaderMetrics read_header_metrics(FT_Face face);
font::WordLineFaceMetrics word_line_face_metrics(const HeaderMetrics& header);

// "path:face_index".
std::string header_cache_key(const std::string& path, int face_index);

// The cached header metrics of the face, computed from `face` and stored on first use. The
// cache holds at most kMaxHeaderCacheEntries faces; beyond that values are computed, not kept.
HeaderMetrics get_or_cache_header_metrics(FT_Face face, const std::string& path, int face_index);
// Stores values read earlier (the catalogue cache), within the same bound.
void remember_header_metrics(const std::string& path, int face_index, const HeaderMetrics& header);
// The cached entry, without computing it.
std::optional<HeaderMetrics> find_cached_header_metrics(const std::string& path, int face_index);
// Forgets every entry (the catalogue is cleared).
void clear_header_cache();

inline constexpr std::size_t kMaxHeaderCacheEntries = 16384;

}  // namespace morvent::base
