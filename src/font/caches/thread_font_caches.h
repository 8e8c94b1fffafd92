#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font/shaping/bounded_cache.h"

namespace nimbel::font {
class FontShaping;
}

namespace font {

struct WordTargetRunMetrics;
struct HostFace;

// The calling thread's caches of run measurement and face lookup. Each is bounded (least
// recently used entries go first), lives until the thread ends, and is emptied by
// release_thread_font_caches() when a conversion finishes.
inline constexpr std::size_t kMaxCachedRuns = 18432;
inline constexpr std::size_t kMaxCachedShapers = 8;  // each holds a whole font file
inline constexpr std::size_t kMaxCachedHostFaces = 16;
inline constexpr std::size_t kMaxCachedFaceAnswers = 1024;
inline constexpr std::size_t kMaxCachedCoverageAnswers = 65536;
inline constexpr std::size_t kMaxCachedFamilies = 256;

// Word-target run measurements by run key.
BoundedCache<std::shared_ptr<const WordTargetRunMetrics>>& thread_run_cache();
// HarfBuzz shapers by "path:face_index".
BoundedCache<std::unique_ptr<nimbel::font::FontShaping>>& thread_shapers();
// Host-native faces by physical id and PostScript name; null for a face that did not load.
BoundedCache<std::unique_ptr<HostFace>>& thread_host_faces();
// Whether a file's face carries the expected PostScript name.
BoundedCache<bool>& thread_exact_face_answers();
// Whether a run's primary face covers a code point.
BoundedCache<bool>& thread_coverage_answers();
// Catalogue positions of faces by physical id.
BoundedCache<std::size_t>& thread_face_positions();
// Catalogue positions of the faces of a family, by catalogue generation and family key.
BoundedCache<std::vector<std::size_t>>& thread_family_face_positions();

// Answers by key text, and the buffer their caller builds the key in (a thread-local buffer of
// its own would cost a thread-local look-up at each use).
template <typename Value>
struct KeyedAnswers {
  explicit KeyedAnswers(std::size_t capacity) : answers(capacity) {}
  BoundedCache<Value> answers;
  std::string key;
};

// The family each catalogue face is written under, by the face's family and normalized family.
KeyedAnswers<std::string>& thread_serialized_families();
// The Word family a family name is a metric surrogate for (none for most), by family name.
KeyedAnswers<std::optional<std::string_view>>& thread_surrogate_targets();

// Empties every cache above for the calling thread, and gives it a new conversion token.
void release_thread_font_caches();
// The calling thread's conversion token: no other thread has it, and it changes at every
// release_thread_font_caches(), so work read under it was read for the same conversion.
std::uint64_t thread_conversion_token();

}  // namespace font
