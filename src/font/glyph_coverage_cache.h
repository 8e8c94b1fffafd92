#pragma once

namespace morvent::base {

// Bounds of the process-wide glyph-coverage cache: faces with stored answers, and answers kept
// per face. Beyond them answers are computed and not stored.
inline constexpr unsigned kMaxCoverageCacheFaces = 4096;
inline constexpr unsigned kMaxCoverageAnswersPerFace = 65536;

// Forgets every stored coverage answer (the catalogue is cleared).
void clear_glyph_coverage_cache();

}  // namespace morvent::base
