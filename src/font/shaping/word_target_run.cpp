// A run measured for a Word target: both backends, the authoritative advance, a per-thread cache.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "font/shaping/face_numbers.h"
#include "font/shaping/native_run_metrics.h"
#include "font/caches/thread_font_caches.h"
#include "font/thread_scratch.h"

namespace font {
namespace {

using nimbel::common::FontInfo;

template <typename Value>
void append_bytes(std::string& key, Value value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Kind, language class, the number of the face's physical id, size to 1/1000 point, direction and
// the code points behind their count, in raw bytes, into `key`: every field has a known size or
// its count before it, so no two runs share a key.
void build_run_key(std::string& key, const std::vector<uint32_t>& code_points, const FontInfo& face,
                   uint32_t face_number, float size, bool rtl, WordTargetKind kind) {
  const float milli = 1000.0f * size;
  // lroundf of a NaN, infinite or out-of-range value is unspecified; such sizes share key 0.
  const bool representable = std::isfinite(milli) && std::fabs(milli) < 2.0e9f;
  const auto size_milli = representable ? static_cast<int32_t>(std::lroundf(milli)) : 0;
  key.clear();
  append_bytes(key, static_cast<int32_t>(kind));
  append_bytes(key, static_cast<int32_t>(face.language));
  append_bytes(key, face_number);
  append_bytes(key, size_milli);
  key += rtl ? 'r' : 'l';
  append_bytes(key, static_cast<uint64_t>(code_points.size()));
  key.append(reinterpret_cast<const char*>(code_points.data()), sizeof(uint32_t) * code_points.size());
}

WordTargetRunMetrics measure(const std::vector<uint32_t>& code_points, const FontInfo& face,
                             float size, bool rtl, WordTargetKind kind) {
  WordTargetRunMetrics result;
  result.harfbuzz_freetype = shape_harfbuzz_freetype_run(code_points, face, size, rtl);
  result.core_text = shape_core_text_run(code_points, face, size, rtl);
  result.host_native = result.core_text;
  result.harfbuzz_advance = result.harfbuzz_freetype.advance;
  result.core_text_advance = result.core_text.advance;
  const NativeRunMetrics& speaking =
      kind == WordTargetKind::kMacWord ? result.core_text : result.harfbuzz_freetype;
  result.authoritative_advance = speaking.ok ? speaking.advance : 0.0f;
  result.reason = speaking.reason;
  if (!result.host_native.ok) {
    result.authoritative_advance = 0.0f;
    result.reason = "native_host:" + result.host_native.reason;
  }
  return result;
}

// The calling thread's run key, reused so that a cache hit allocates nothing, and the numbers of
// the faces the keys name.
struct RunKeyParts {
  std::string key;
  FaceNumbers faces;
};

// The face's number for the run cache's keys. The numbers start again when the cache is empty
// (at first, and once a conversion has released it), so that no kept key names another face.
uint32_t face_number_for(FaceNumbers& faces, const BoundedCache<SharedWordTargetRunMetrics>& cache,
                         const FontInfo& face) {
  if (cache.size() == 0) faces.clear();
  return faces.of(face);
}

}  // namespace

SharedWordTargetRunMetrics shape_word_target_run(const std::vector<uint32_t>& code_points,
                                                 const FontInfo& face, float size, bool rtl,
                                                 WordTargetKind kind) {
  // measure() never comes back here, so the key stays as built.
  RunKeyParts& parts = thread_scratch<RunKeyParts, RunKeyParts>();
  BoundedCache<SharedWordTargetRunMetrics>& cache = thread_run_cache();
  std::string& key = parts.key;
  build_run_key(key, code_points, face, face_number_for(parts.faces, cache, face), size, rtl, kind);
  if (const SharedWordTargetRunMetrics* cached = cache.find(key)) return *cached;
  return cache.insert(key, std::make_shared<const WordTargetRunMetrics>(measure(code_points, face, size, rtl, kind)));
}

}  // namespace font
