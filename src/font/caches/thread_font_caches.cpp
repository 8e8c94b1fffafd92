#include "font/caches/thread_font_caches.h"

#include <atomic>

#include "font/shaping/font_shaping.h"
#include "font/shaping/host_face.h"
#include "font/shaping/native_run_metrics.h"

namespace font {
namespace {

std::uint64_t new_conversion_token() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

struct ThreadFontCaches {
  std::uint64_t conversion_token = new_conversion_token();
  BoundedCache<SharedWordTargetRunMetrics> runs{kMaxCachedRuns};
  BoundedCache<std::unique_ptr<nimbel::font::FontShaping>> shapers{kMaxCachedShapers};
  BoundedCache<std::unique_ptr<HostFace>> host_faces{kMaxCachedHostFaces};
  BoundedCache<bool> exact_face_answers{kMaxCachedFaceAnswers};
  BoundedCache<bool> coverage_answers{kMaxCachedCoverageAnswers};
  BoundedCache<std::size_t> face_positions{kMaxCachedFaceAnswers};
  BoundedCache<std::vector<std::size_t>> family_face_positions{kMaxCachedFamilies};
  KeyedAnswers<std::string> serialized_families{kMaxCachedFamilies};
  KeyedAnswers<std::optional<std::string_view>> surrogate_targets{kMaxCachedFamilies};
};

ThreadFontCaches& caches() {
  thread_local ThreadFontCaches state;
  return state;
}

}  // namespace

BoundedCache<SharedWordTargetRunMetrics>& thread_run_cache() { return caches().runs; }
BoundedCache<std::unique_ptr<nimbel::font::FontShaping>>& thread_shapers() { return caches().shapers; }
BoundedCache<std::unique_ptr<HostFace>>& thread_host_faces() { return caches().host_faces; }
BoundedCache<bool>& thread_exact_face_answers() { return caches().exact_face_answers; }
BoundedCache<bool>& thread_coverage_answers() { return caches().coverage_answers; }
BoundedCache<std::size_t>& thread_face_positions() { return caches().face_positions; }
BoundedCache<std::vector<std::size_t>>& thread_family_face_positions() { return caches().family_face_positions; }
KeyedAnswers<std::string>& thread_serialized_families() { return caches().serialized_families; }
KeyedAnswers<std::optional<std::string_view>>& thread_surrogate_targets() { return caches().surrogate_targets; }

std::uint64_t thread_conversion_token() { return caches().conversion_token; }

void release_thread_font_caches() {
  ThreadFontCaches& state = caches();
  state.conversion_token = new_conversion_token();
  state.runs.clear();
  state.shapers.clear();
  state.host_faces.clear();
  state.exact_face_answers.clear();
  state.coverage_answers.clear();
  state.face_positions.clear();
  state.family_face_positions.clear();
  state.serialized_families.answers.clear();
  state.surrogate_targets.answers.clear();
}

}  // namespace font
