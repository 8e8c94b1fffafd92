// The HarfBuzz measurement of a run over the catalogue face's file.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "font/shaping/font_shaping.h"
#include "font/shaping/native_run_metrics.h"
#include "font/shaping/run_clusters.h"
#include "font/caches/thread_font_caches.h"
#include "font/thread_scratch.h"
#include "model/code_point_classes.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;
using nimbel::font::FontShaping;
using nimbel::font::ShapingResult;
using nimbel::font::TextDirection;

const std::vector<std::string> kFeaturesOff = {"kern=0", "liga=0", "clig=0"};

// UTF-8 text of a run and each code point's first byte; values above U+10FFFF add nothing and
// lone surrogates are written as three-byte sequences.
struct Utf8Run {
  std::string text;
  std::vector<uint32_t> offsets;
};

void append_utf8(uint32_t cp, std::string& text) {
  if (cp < 0x80) {
    text.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp <= 0x10FFFF) {
    text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The code points encoded into the calling thread's run.
const Utf8Run& encode_utf8(const std::vector<uint32_t>& code_points) {
  Utf8Run& run = thread_scratch<Utf8Run, Utf8Run>();
  run.text.clear();
  run.offsets.clear();
  for (uint32_t cp : code_points) {
    run.offsets.push_back(static_cast<uint32_t>(run.text.size()));
    append_utf8(cp, run.text);
  }
  return run;
}

// The language tag of a face's language class; "en" for the classes past the table.
const char* language_tag(FontLanguage language) {
  static constexpr std::array<const char*, 7> kTags = {"zh-cn", "zh-tw", "en", "ko", "ja", "en", "th"};
  const auto index = static_cast<std::size_t>(language);
  return index < kTags.size() ? kTags[index] : "en";
}

// The script tag of the first code point of a script class (0 to 8); "Zyyy" when none has one.
const char* script_tag(const std::vector<uint32_t>& code_points) {
  static constexpr std::array<const char*, 9> kTags = {"Latn", "Hani", "Hani", "Hira", "Hang",
                                                       "Thai", "Arab", "Hebr", "Deva"};
  for (uint32_t cp : code_points) {
    const auto script = static_cast<std::size_t>(utils::classify_codepoint(cp));
    if (script < kTags.size()) return kTags[script];
  }
  return "Zyyy";
}

// The calling thread's shaper of the face's file; null when the file does not load.
FontShaping* thread_shaper(const FontInfo& face) {
  thread_local std::string key;  // kept, so that a found shaper allocates nothing
  key.assign(face.path);
  key += ':';
  char digits[16];
  key.append(digits, std::to_chars(digits, digits + sizeof(digits), face.face_index).ptr);
  BoundedCache<std::unique_ptr<FontShaping>>& shapers = thread_shapers();
  if (std::unique_ptr<FontShaping>* cached = shapers.find(key)) return cached->get();
  auto shaper = std::make_unique<FontShaping>();
  if (!shaper->LoadFontFromFile(face.path, static_cast<uint32_t>(face.face_index))) return nullptr;
  return shapers.insert(key, std::move(shaper)).get();
}

// Sums each glyph's advance into the cluster of its source code point and merges its ink into
// the result, as the glyphs come.
class ClusterCollector final : public nimbel::font::ShapedGlyphSink {
 public:
  ClusterCollector(const Utf8Run& run, std::size_t count, NativeRunMetrics& result)
      : run_(run), advances_(thread_cluster_advances()), result_(result) {
    advances_.reset(count);
  }

  void take(const nimbel::font::ShapedGlyph& glyph) override {
    source_ = source_index_of(run_.offsets, glyph.cluster, source_);
    advances_.add(source_, std::fabs(glyph.x_advance));
    if (glyph.has_extents) {
      const float x = pen_x_ + glyph.x_offset;
      const float y = pen_y_ + glyph.y_offset;
      result_.include_ink_bounds(x + glyph.x_min, y + glyph.y_max, x + glyph.x_max, y + glyph.y_min, source_);
    }
    pen_x_ += glyph.x_advance;
    pen_y_ += glyph.y_advance;
  }

  const ClusterAdvances& advances() const { return advances_; }

 private:
  const Utf8Run& run_;
  ClusterAdvances& advances_;
  NativeRunMetrics& result_;
  float pen_x_ = 0.0f;
  float pen_y_ = 0.0f;
  uint32_t source_ = 0;
};

// The result without the ink its glyphs merged.
void forget_ink(NativeRunMetrics& result) {
  const NativeRunMetrics none;
  result.has_ink_bounds = none.has_ink_bounds;
  result.ink_left = none.ink_left;
  result.ink_top = none.ink_top;
  result.ink_right = none.ink_right;
  result.ink_bottom = none.ink_bottom;
  result.right_ink_owner = none.right_ink_owner;
}

NativeRunMetrics failed(NativeRunMetrics result, const char* reason) {
  result.reason = reason;
  return result;
}

}  // namespace

NativeRunMetrics shape_harfbuzz_freetype_run(const std::vector<uint32_t>& code_points,
                                             const FontInfo& face, float size, bool rtl) {
  NativeRunMetrics result;
  result.backend = NativeMetricBackend::kHarfBuzzFreeType;
  result.measured_face = make_resolved_face_id(face);
  result.ascent = size / 72.0f * face.ascent_72;
  result.descent = size / 72.0f * face.descent_72;
  result.line_gap = size / 72.0f * face.line_gap_72;
  if (code_points.empty()) return failed(std::move(result), "empty_run");
  if (!result.measured_face.valid()) return failed(std::move(result), "invalid_render_face");
  if (!std::isfinite(size) || size <= 0.0f || size > kMaxMeasuredFontSize) {
    return failed(std::move(result), "invalid_font_size");
  }
  const Utf8Run& run = encode_utf8(code_points);
  FontShaping* shaper = thread_shaper(face);
  if (shaper == nullptr) return failed(std::move(result), "font_load_failed");
  shaper->SetFontSize(size);
  shaper->SetDirection(rtl ? TextDirection::kRightToLeft : TextDirection::kLeftToRight);
  shaper->SetLanguage(language_tag(face.language));
  shaper->SetScript(script_tag(code_points));
  ClusterCollector clusters(run, code_points.size(), result);
  const ShapingResult shaped = shaper->ShapeText(run.text, kFeaturesOff, clusters);
  if (!shaped.ok || !std::isfinite(shaped.total_x_advance)) {
    forget_ink(result);
    return failed(std::move(result), "shaping_failed");
  }
  result.clusters = clusters_of(clusters.advances());
  result.advance = std::fabs(shaped.total_x_advance);
  result.ok = clusters_measurable(result.advance, result.clusters);
  result.ok = result.ok && result.has_complete_cluster_coverage(code_points.size());
  if (!result.ok) result.reason = "empty_shaping_result";
  return result;
}

}  // namespace font
