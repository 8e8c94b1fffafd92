// A run measured for a Word target: both backends, the authoritative advance, a per-thread cache.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "font/shaping/native_run_metrics.h"
#include "font/thread_font_caches.h"

namespace font {
namespace {

using nimbel::common::FontInfo;

template <typename Value>
void append_bytes(std::string& key, Value value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Kind, language class, size to 1/1000 point, direction, the code points behind their count and
// then the face's physical id, in raw bytes, into `key`: every field before the id has a known
// size, so the id is the rest and no two runs share a key.
void build_run_key(std::string& key, const std::vector<uint32_t>& code_points, const FontInfo& face,
                   float size, bool rtl, WordTargetKind kind) {
  const float milli = 1000.0f * size;
  // lroundf of a NaN, infinite or out-of-range value is unspecified; such sizes share key 0.
  const bool representable = std::isfinite(milli) && std::fabs(milli) < 2.0e9f;
  const auto size_milli = representable ? static_cast<int32_t>(std::lroundf(milli)) : 0;
  key.clear();
  append_bytes(key, static_cast<int32_t>(kind));
  append_bytes(key, static_cast<int32_t>(face.language));
  append_bytes(key, size_milli);
  key += rtl ? 'r' : 'l';
  append_bytes(key, static_cast<uint64_t>(code_points.size()));
  key.append(reinterpret_cast<const char*>(code_points.data()), sizeof(uint32_t) * code_points.size());
  append_physical_face_id(key, face);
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

// The calling thread's run key, reused so that a cache hit allocates nothing. Kept out of line:
// the caller then holds the key's address instead of asking for the thread's storage at every
// use of it.
[[gnu::noinline]] std::string& thread_run_key() {
  thread_local std::string key;
  return key;
}

}  // namespace

SharedWordTargetRunMetrics shape_word_target_run(const std::vector<uint32_t>& code_points,
                                                 const FontInfo& face, float size, bool rtl,
                                                 WordTargetKind kind) {
  // measure() never comes back here, so the key stays as built.
  std::string& key = thread_run_key();
  build_run_key(key, code_points, face, size, rtl, kind);
  BoundedCache<SharedWordTargetRunMetrics>& cache = thread_run_cache();
  if (const SharedWordTargetRunMetrics* cached = cache.find(key)) return *cached;
  return cache.insert(key, std::make_shared<const WordTargetRunMetrics>(measure(code_points, face, size, rtl, kind)));
}

}  // namespace font
