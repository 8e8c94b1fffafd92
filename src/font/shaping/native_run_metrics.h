#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "font/font_info.h"
#include "font/word_target_profile.h"
#include "morvent/export.h"

namespace font {

// The largest size in points a run is measured at; larger sizes are refused before they reach
// a font engine (the 26.6 scale of a larger size would not fit an int much further up).
inline constexpr float kMaxMeasuredFontSize = 16384.0f;

enum class NativeMetricBackend : int32_t {
  kHarfBuzzFreeType = 0,
  kDirectWrite = 1,  // never produced here
  kCoreText = 2,
};

enum class ExecutionHost : int32_t {
  kWindows = 0,
  kMacOs = 1,
  kLinux = 2,
};

// "harfbuzz_freetype", "directwrite", "coretext", else "unknown".
std::string native_metric_backend_name(NativeMetricBackend backend);
// "windows", "macos", every other value "linux".
std::string execution_host_name(ExecutionHost host);
ExecutionHost current_execution_host();

// One source cluster of a measured run.
struct ShapedCluster {
  uint32_t source_start = 0;
  uint32_t source_count = 0;
  float advance = 0.0f;
};

// One backend's measurement of a run, in points at the requested size. Ink coordinates are
// run-local, y up from the baseline.
struct NativeRunMetrics {
  bool ok = false;
  std::string reason;
  NativeMetricBackend backend = NativeMetricBackend::kHarfBuzzFreeType;
  ResolvedFaceId measured_face;
  int32_t units_per_em = 0;
  float advance = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;  // positive below the baseline
  float line_gap = 0.0f;
  bool has_ink_bounds = false;
  float ink_left = 0.0f;
  float ink_top = 0.0f;
  float ink_right = 0.0f;
  float ink_bottom = 0.0f;
  uint32_t right_ink_owner = 0;
  std::vector<ShapedCluster> clusters;  // ascending source_start

  bool measured_face_matches(const nimbel::common::FontInfo& face) const;
  // Merges one glyph box; ties on the right edge go to the larger source index. Inline, as it
  // runs for every glyph.
  void include_ink_bounds(float x0, float y0, float x1, float y1, uint32_t source_index);
  // Every source index below n lies in exactly one cluster.
  bool has_complete_cluster_coverage(std::size_t n) const;
};

// Both backends' measurements and the advance of the one that speaks for the Word target.
struct WordTargetRunMetrics {
  NativeRunMetrics harfbuzz_freetype;
  NativeRunMetrics core_text;
  NativeRunMetrics host_native;  // a copy of core_text
  float harfbuzz_advance = 0.0f;
  float core_text_advance = 0.0f;
  float authoritative_advance = 0.0f;
  std::string reason;

  bool success(WordTargetKind kind) const;
};

inline void NativeRunMetrics::include_ink_bounds(float x0, float y0, float x1, float y1,
                                                 uint32_t source_index) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const float left = std::min(x0, x1);
  const float right = std::max(x0, x1);
  const float top = std::max(y0, y1);
  const float bottom = std::min(y0, y1);
  if (!(left < right && bottom < top)) return;
  if (!has_ink_bounds) {
    has_ink_bounds = true;
    ink_left = left;
    ink_top = top;
    ink_right = right;
    ink_bottom = bottom;
    right_ink_owner = source_index;
    return;
  }
  ink_left = std::min(ink_left, left);
  ink_top = std::max(ink_top, top);
  ink_bottom = std::min(ink_bottom, bottom);
  if (right > ink_right || (right == ink_right && right_ink_owner < source_index)) {
    ink_right = right;
    right_ink_owner = source_index;
  }
}

// `advance` when the size is positive and finite and the advance finite and not negative; else 0.
float normalize_word_layout_advance(float advance, float size);

// A run measured as the Word target lays it out, cached per thread; never null. The measurement is
// shared with the cache and never changes.
using SharedWordTargetRunMetrics = std::shared_ptr<const WordTargetRunMetrics>;
SharedWordTargetRunMetrics shape_word_target_run(const std::vector<uint32_t>& code_points,
                                           const nimbel::common::FontInfo& face, float size,
                                           bool rtl, WordTargetKind kind);
NativeRunMetrics shape_harfbuzz_freetype_run(const std::vector<uint32_t>& code_points,
                                             const nimbel::common::FontInfo& face, float size,
                                             bool rtl);
// The host-native measurement: the exact face by PostScript name, no fallback face, kerning and
// ligatures off, glyph 0 a missing glyph.
MORVENT_API NativeRunMetrics shape_core_text_run(
    const std::vector<uint32_t>& code_points, const nimbel::common::FontInfo& face, float size,
    bool rtl);

}  // namespace font
