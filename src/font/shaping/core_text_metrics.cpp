// The host-native run measurement. On this platform the host text engine is HarfBuzz over the
// exact catalogue face; it never substitutes another face, so a glyph the face lacks stays glyph 0.
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "font/shaping/host_face.h"
#include "font/shaping/native_run_metrics.h"
#include "font/shaping/run_clusters.h"
#include "font/thread_scratch.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;

// Kerning and the two ligature features are switched off for every run shaped here.
constexpr std::array<const char*, 3> kFeaturesOff = {"kern=0", "liga=0", "clig=0"};

// UTF-16 text of a run and each code point's first unit; values above U+10FFFF add nothing.
struct Utf16Run {
  std::vector<uint16_t> units;
  std::vector<uint32_t> offsets;  // one per code point
};

// The code points encoded into the calling thread's run.
const Utf16Run& encode_utf16(const std::vector<uint32_t>& code_points) {
  // The run is one object per thread, so the returned reference holds its text only until the next
  // call on that thread.
  Utf16Run& run = thread_scratch<Utf16Run, Utf16Run>();
  run.units.clear();
  run.offsets.clear();
  for (uint32_t cp : code_points) {
    // The offset is stored even for a value that adds no units, so offsets keeps one place per
    // code point and its indices match those of the input. Such a value shares its offset with the
    // code point after it.
    run.offsets.push_back(static_cast<uint32_t>(run.units.size()));
    if (cp <= 0xFFFF) {
      run.units.push_back(static_cast<uint16_t>(cp));
    } else if (cp <= 0x10FFFF) {
      // A code point past U+FFFF becomes a surrogate pair. For U+1F600 the remainder is 0xF600:
      // its upper bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
      run.units.push_back(static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      run.units.push_back(static_cast<uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  return run;
}

// The HarfBuzz language of a face's language class's tag; "en" for the classes past the table.
// Looked up once: HarfBuzz languages live as long as the process.
hb_language_t language_of(FontLanguage language) {
  static constexpr std::array<const char*, 7> kTags = {"zh-Hans", "zh-Hant", "en", "ko", "ja", "en", "th"};
  static const std::array<hb_language_t, kTags.size()> kLanguages = [] {
    std::array<hb_language_t, kTags.size()> languages{};
    for (std::size_t i = 0; i < kTags.size(); ++i) languages[i] = hb_language_from_string(kTags[i], -1);
    return languages;
  }();
  // A negative enum value would turn into a huge index, so the one upper bound check covers it
  // too.
  const auto index = static_cast<std::size_t>(language);
  return index < kLanguages.size() ? kLanguages[index] : kLanguages[2];
}

std::vector<hb_feature_t> features_off() {
  std::vector<hb_feature_t> features;
  for (const char* text : kFeaturesOff) {
    hb_feature_t feature;
    if (hb_feature_from_string(text, -1, &feature)) features.push_back(feature);
  }
  return features;
}

// Leaves the shaped glyphs in the host's buffer, where walk_glyphs reads them. The caller has
// already checked that the unit count fits an int.
void shape(HostFace& host, const Utf16Run& run, FontLanguage language, bool rtl) {
  static const std::vector<hb_feature_t> kFeatures = features_off();
  hb_buffer_t* buffer = host.buffer.get();
  // Clearing also drops the direction, language and script of the previous run, so they are set
  // after it.
  hb_buffer_clear_contents(buffer);
  const int length = static_cast<int>(run.units.size());
  hb_buffer_add_utf16(buffer, run.units.data(), length, 0, length);
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_language(buffer, language_of(language));
  // Fills in only what is still unset, here the script, which it takes from the text.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(host.font.get(), buffer, kFeatures.data(), static_cast<unsigned>(kFeatures.size()));
}

// The walk's advances are the calling thread's, reset for the run.
struct GlyphWalk {
  explicit GlyphWalk(std::size_t count) : advances(thread_cluster_advances()) { advances.reset(count); }

  ClusterAdvances& advances;
  bool missing_glyph = false;
  bool invalid_cluster = false;
};

// Adds one glyph's ink box, placed at (x, y), to the result. HarfBuzz measures height downwards
// from the top bearing, so it is normally negative; taking min and max works for either sign. With
// y_bearing 700 and height -700 the box spans 0 to 700, which at scale 0.012 is 0 to 8.4. A glyph
// without extents or area, such as a space, adds no ink.
void merge_glyph_ink(HostFace& host, nimbel::font::GlyphExtentsMemo::Scale font_scale, hb_codepoint_t glyph, float x,
                     float y, float scale, uint32_t source_index, NativeRunMetrics& result) {
  const nimbel::font::GlyphExtentsMemo::Extents* found = host.extents.extents_of(host.font.get(), font_scale, glyph);
  if (found == nullptr) return;
  const nimbel::font::GlyphExtentsMemo::Extents& extents = *found;
  if (extents.width == 0 || extents.height == 0) return;
  const float min_x = static_cast<float>(std::min(extents.x_bearing, extents.x_bearing + extents.width));
  const float max_x = static_cast<float>(std::max(extents.x_bearing, extents.x_bearing + extents.width));
  const float min_y = static_cast<float>(std::min(extents.y_bearing, extents.y_bearing + extents.height));
  const float max_y = static_cast<float>(std::max(extents.y_bearing, extents.y_bearing + extents.height));
  result.include_ink_bounds(min_x * scale + x, max_y * scale + y, max_x * scale + x,
                            min_y * scale + y, source_index);
}

// Follows the pen over the shaped glyphs, adding each usable glyph's advance to its source code
// point and its ink to the result. Problems are only flagged here; judge turns them into a reason.
GlyphWalk walk_glyphs(HostFace& host, const Utf16Run& run, float scale,
                      NativeRunMetrics& result) {
  GlyphWalk walk(run.offsets.size());
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(host.buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(host.buffer.get(), nullptr);
  if (infos == nullptr || positions == nullptr) count = 0;
  const nimbel::font::GlyphExtentsMemo::Scale font_scale = nimbel::font::GlyphExtentsMemo::scale_of(host.font.get());
  float pen_x = 0.0f;
  float pen_y = 0.0f;
  uint32_t source = 0;
  for (unsigned i = 0; i < count; ++i) {
    // Offsets shift this glyph alone, while advances move the pen for the glyphs after it. The pen
    // moves before the checks below, so a skipped glyph still keeps its room.
    const float x = pen_x + static_cast<float>(positions[i].x_offset) * scale;
    const float y = pen_y + static_cast<float>(positions[i].y_offset) * scale;
    pen_x += static_cast<float>(positions[i].x_advance) * scale;
    pen_y += static_cast<float>(positions[i].y_advance) * scale;
    // After shaping, codepoint holds a glyph index, and 0 is the font's missing glyph.
    if (infos[i].codepoint == 0) {
      walk.missing_glyph = true;
      continue;
    }
    // A cluster is an index into the UTF-16 units, so one at or past their end has no source code
    // point.
    if (infos[i].cluster >= run.units.size()) {
      walk.invalid_cluster = true;
      continue;
    }
    source = source_index_of(run.offsets, infos[i].cluster, source);
    // The absolute value makes an advance count as width whichever way the pen moves.
    walk.advances.add(source, std::fabs(static_cast<float>(positions[i].x_advance) * scale));
    merge_glyph_ink(host, font_scale, infos[i].codepoint, x, y, scale, source, result);
  }
  return walk;
}

// The first problem that applies gives the reason, so a missing glyph hides an invalid cluster.
void judge(const GlyphWalk& walk, std::size_t count, NativeRunMetrics& result) {
  if (walk.missing_glyph) {
    result.reason = "coretext_shaped_missing_glyph";
  } else if (walk.invalid_cluster) {
    result.reason = "coretext_invalid_source_cluster";
  } else if (clusters_measurable(result.advance, result.clusters)) {
    result.ok = true;  // coverage is only asked of a result that is otherwise valid
    result.ok = result.has_complete_cluster_coverage(count);
    if (!result.ok) result.reason = "empty_coretext_shaping_result";
  } else {
    result.reason = "empty_coretext_shaping_result";
  }
}

// Sizes the host engine is given: positive, finite and not absurdly large.
bool measurable_size(float size) { return std::isfinite(size) && size > 0.0f && size <= kMaxMeasuredFontSize; }

}  // namespace

// Checks the input, finds the thread's host face, shapes the run and measures it. The checks that
// need no font come first; each early return carries its reason along with the backend and face
// set at the top.
NativeRunMetrics shape_core_text_run(const std::vector<uint32_t>& code_points, const FontInfo& face,
                                     float size, bool rtl) {
  NativeRunMetrics result;
  result.backend = NativeMetricBackend::kCoreText;
  result.measured_face = make_resolved_face_id(face);
  if (code_points.empty()) {
    result.reason = "empty_run";
    return result;
  }
  if (!measurable_size(size)) {
    result.reason = "invalid_font_size";
    return result;
  }
  if (!result.measured_face.valid()) {
    result.reason = "invalid_render_face";
    return result;
  }
  HostFace* host = thread_host_face(face);
  const Utf16Run& run = encode_utf16(code_points);
  // The units can be empty although code_points is not, when all its values lie above U+10FFFF.
  // The upper limit is there because shape passes the length as an int.
  if (host == nullptr || run.units.empty() || run.units.size() > static_cast<std::size_t>(INT32_MAX)) {
    result.reason = "coretext_font_load_failed";
    return result;
  }
  // The loaded face must have a PostScript name; it is compared only when the requested face gives
  // one.
  if (host->postscript_name.empty() ||
      (!face.postscript_name.empty() && host->postscript_name != face.postscript_name)) {
    result.reason = "coretext_exact_face_identity_failed";
    return result;
  }
  // Turns font units into the run's size: at size 12 with 1000 units per em, 500 units become 6.
  const float scale = size / static_cast<float>(host->units_per_em);
  result.ascent = static_cast<float>(host->ascender) * scale;
  result.descent = static_cast<float>(host->descender) * scale;
  result.line_gap = static_cast<float>(host->line_gap) * scale;
  shape(*host, run, face.language, rtl);
  const GlyphWalk walk = walk_glyphs(*host, run, scale, result);
  // The total advance is the sum over the clusters, not the final pen position, so it agrees with
  // the parts judge looks at.
  result.clusters = clusters_of(walk.advances);
  for (const ShapedCluster& cluster : result.clusters) result.advance += cluster.advance;
  judge(walk, code_points.size(), result);
  return result;
}

}  // namespace font
