#pragma once

namespace morvent::base {

// Bound of the process-wide glyph-coverage cache: the faces whose character maps are kept.
// Beyond it a face's map is read for each question and not stored.
inline constexpr unsigned kMaxCoverageCacheFaces = 4096;

// Forgets every coverage answer of this process (the catalogue is cleared); the per-user file
// keeps its faces, each used only while its font file is unchanged.
void clear_glyph_coverage_cache();

// Writes the faces this process read since the last call to the per-user coverage file, merged
// with what other processes stored there; false when there was nothing to write or it failed.
// Called when a conversion ends.
bool save_glyph_coverage_cache() noexcept;

}  // namespace morvent::base
