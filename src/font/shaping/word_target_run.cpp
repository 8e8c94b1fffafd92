// A run measured for a Word target: both backends, the authoritative advance, a per-thread cache.
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "font/shaping/native_run_metrics.h"
#include "font/thread_font_caches.h"

namespace font {
namespace {

using nimbel::common::FontInfo;

// Face file, kind, language class, size to 1/1000 point, direction and code points.
std::string run_key(const std::vector<uint32_t>& code_points, const FontInfo& face, float size,
                    bool rtl, WordTargetKind kind) {
  const float milli = 1000.0f * size;
  // lroundf of a NaN, infinite or out-of-range value is unspecified; such sizes share key 0.
  const bool representable = std::isfinite(milli) && std::fabs(milli) < 2.0e9f;
  const auto size_milli = representable ? static_cast<int32_t>(std::lroundf(milli)) : 0;
  std::string key = physical_face_id(face);
  key.reserve(key.size() + 32 + 8 * code_points.size());
  const auto add_number = [&key](auto value) {
    char digits[24];
    key.append(digits, std::to_chars(digits, digits + sizeof(digits), value).ptr);
  };
  key += '|';
  add_number(static_cast<int32_t>(kind));
  key += '|';
  add_number(static_cast<int32_t>(face.language));
  key += '|';
  add_number(size_milli);
  key += rtl ? "|rtl|" : "|ltr|";
  for (uint32_t cp : code_points) {
    add_number(cp);
    key += ',';
  }
  return key;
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

}  // namespace

SharedWordTargetRunMetrics shape_word_target_run(const std::vector<uint32_t>& code_points,
                                                 const FontInfo& face, float size, bool rtl,
                                                 WordTargetKind kind) {
  const std::string key = run_key(code_points, face, size, rtl, kind);
  BoundedCache<SharedWordTargetRunMetrics>& cache = thread_run_cache();
  if (const SharedWordTargetRunMetrics* cached = cache.find(key)) return *cached;
  return cache.insert(key, std::make_shared<const WordTargetRunMetrics>(measure(code_points, face, size, rtl, kind)));
}

}  // namespace font
