#pragma once

namespace morvent::base {

// Bound of the process-wide glyph-coverage cache: the faces whose character maps are kept.
// Beyond it a face's map is read for each question and not stored.
inline constexpr unsigned kMaxCoverageCacheFaces = 4096;

// Forgets every stored coverage answer (the catalogue is cleared).
void clear_glyph_coverage_cache();

}  // namespace morvent::base
