#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <unordered_map>

#include "font/code_point_keys.h"
#include "font/font_header_metrics.h"
#include "font/font_scanner.h"
#include "font/ft_library.h"
#include "font/glyph_lookup.h"
#include "font/caches/open_face_cache.h"
#include "font/caches/thread_font_caches.h"

namespace morvent::base {
namespace {

using nimbel::common::CharMetrics;
using nimbel::common::CharMetricsDeltaRange;
using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;

constexpr float kRendererDpi = 96.0f;
constexpr long kMaxRendererPpem = 100;

// Records whose whole character map has been loaded since the last catalogue build; at most one
// key per catalogue record. Guarded by FontScanner::metrics_mutex_.
std::set<std::string>& fully_loaded_font_keys() {
  static std::set<std::string> keys;
  return keys;
}

// A recovery's candidate scan asks a few dozen faces in turn (the CJK collections' faces among
// them), which fewer kept reopening. The faces of one collection share one mapping of its file;
// each CJK face still holds about 1 MB of its own: 32 add 10 MB to the peak of a corpus run
// over 24.
constexpr std::size_t kOpenMetricFaces = 32;

// The faces the loaders read last: the same few faces are asked for metrics again and again.
// Guarded by FontScanner::metrics_mutex_.
OpenFaceCache& open_faces() {
  static OpenFaceCache faces(kOpenMetricFaces);
  return faces;
}

// The unscaled metrics FreeType gives a glyph.
struct RawGlyphMetrics {
  FT_Pos advance = 0;
  FT_Pos bearing_y = 0;
  FT_Pos height = 0;
};

constexpr uint32_t kBlockShift = 7;  // a face read again is read 128 code points at a time
constexpr std::size_t kMaxCachedCodePoints = 1 << 18;

// The raw glyph metrics of the code points read from each font file and face index, so a record
// that asks for code points already read fills its entries without reopening the file; an empty
// value is a code point without a measurable glyph. A read takes only the code points asked for,
// unless the face had to be opened again since the same conversion read it: then it takes their
// whole blocks, so that a long document that keeps bringing new code points reopens few faces.
// A file read for an earlier conversion is read as if new: the next document's text is in
// other blocks as often as not. Emptied whole when it reaches kMaxCachedCodePoints. Guarded by
// FontScanner::metrics_mutex_.
struct FileGlyphMetrics {
  std::unordered_map<uint32_t, std::optional<RawGlyphMetrics>> code_points;
  std::uint64_t read_for = 0;  // the thread_conversion_token of the last read; 0 before any
};

class FileGlyphCache {
 public:
  FileGlyphMetrics& of(const FontInfo& face) {
    if (size_ >= kMaxCachedCodePoints) clear();
    return files_[face.path + ":" + std::to_string(face.face_index)];
  }
  void note_added(std::size_t count) { size_ += count; }
  void clear() {
    files_.clear();
    size_ = 0;
  }

 private:
  std::unordered_map<std::string, FileGlyphMetrics> files_;
  std::size_t size_ = 0;
};

FileGlyphCache& file_glyph_cache() {
  static FileGlyphCache cache;
  return cache;
}

// What every entry of one face shares: units per em and the Word single-line height.
struct FaceScale {
  float units_per_em = 1000.0f;
  float line_height_72 = 72.0f;
};

FaceScale face_scale(FT_Face face, const FontInfo& info) {
  const HeaderMetrics header = get_or_cache_header_metrics(face, info.path, info.face_index);
  return {static_cast<float>(header.units_per_em),
          font::resolve_word_single_line_height_72(word_line_face_metrics(header),
                                                   info.codepage_ranges)};
}

// The face scale from the header cache alone; empty when the header is not cached.
std::optional<FaceScale> cached_face_scale(const FontInfo& info) {
  const std::optional<HeaderMetrics> header = find_cached_header_metrics(info.path, info.face_index);
  if (!header) return std::nullopt;
  return FaceScale{static_cast<float>(header->units_per_em),
                   font::resolve_word_single_line_height_72(word_line_face_metrics(*header),
                                                            info.codepage_ranges)};
}

// The unscaled metrics of `glyph`; empty when it fails to load or has no advance.
std::optional<RawGlyphMetrics> raw_metrics(FT_Face face, uint32_t glyph) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return std::nullopt;
  const FT_Glyph_Metrics& metrics = face->glyph->metrics;
  if (metrics.horiAdvance <= 0) return std::nullopt;
  return RawGlyphMetrics{metrics.horiAdvance, metrics.horiBearingY, metrics.height};
}

CharMetrics scaled_metrics(const RawGlyphMetrics& metrics, const FaceScale& scale) {
  const float to_72 = 72.0f / scale.units_per_em;
  CharMetrics entry;
  entry.advance_72 = static_cast<float>(metrics.advance) / scale.units_per_em * 72.0f;
  entry.line_height_72 = scale.line_height_72;
  entry.ink_top_72 = static_cast<float>(metrics.bearing_y) * to_72;
  entry.ink_bottom_72 = static_cast<float>(metrics.bearing_y - metrics.height) * to_72;
  entry.ink_height_72 = std::max(entry.ink_top_72 - entry.ink_bottom_72, 0.0f);
  entry.full_em = std::fabs(entry.advance_72 - 72.0f) < 0.1f;
  return entry;
}

// The nominal metrics of `glyph`, loaded unscaled; empty when it fails or has no advance.
std::optional<CharMetrics> nominal_metrics(FT_Face face, uint32_t glyph, const FaceScale& scale) {
  const std::optional<RawGlyphMetrics> metrics = raw_metrics(face, glyph);
  if (!metrics) return std::nullopt;
  return scaled_metrics(*metrics, scale);
}

// Whether the record has an entry for every code point of `wanted` and `test` holds for each.
template <typename Test>
bool all_entries_pass(const FontInfo& face, const CodePointValues& wanted, Test&& test) {
  return face.char_metrics.all_entries_pass(wanted, test);
}

template <typename Test>
bool all_entries_pass(const FontInfo& face, DistinctCodePoints wanted, Test&& test) {
  std::size_t passed = 0;
  face.char_metrics.read_each(wanted, [](uint32_t code_point) { return code_point; },
                              [&](const CharMetrics& entry) { passed += test(entry) ? 1 : 0; });
  return passed == wanted.size();
}

bool has_all_entries(const FontInfo& face, const CodePointValues& wanted) {
  return face.char_metrics.contains_all(wanted);
}

bool has_all_entries(const FontInfo& face, DistinctCodePoints wanted) {
  return all_entries_pass(face, wanted, [](const CharMetrics&) { return true; });
}

template <typename Wanted>
bool all_read(const FileGlyphMetrics& file, const Wanted& wanted) {
  return std::all_of(wanted.begin(), wanted.end(),
                     [&file](const auto& element) { return file.code_points.contains(code_point_of(element)); });
}

// Reads the raw metrics of `code_point` unless read already; true when it was read now.
bool read_code_point(FT_Face face, uint32_t code_point, FileGlyphMetrics& file) {
  if (file.code_points.contains(code_point)) return false;
  const uint32_t glyph = get_glyph_index(face, code_point);
  file.code_points.emplace(code_point, glyph == 0 ? std::nullopt : raw_metrics(face, glyph));
  return true;
}

// Reads the raw metrics of the code points of `wanted` not read yet, or with `whole_blocks`
// every code point of their blocks.
template <typename Wanted>
void read_code_points(FT_Face face, const Wanted& wanted, bool whole_blocks, FileGlyphMetrics& file) {
  std::size_t added = 0;
  for (const auto& element : wanted) {
    const uint32_t wanted_code_point = code_point_of(element);
    if (!whole_blocks) {
      added += read_code_point(face, wanted_code_point, file) ? 1 : 0;
      continue;
    }
    if (file.code_points.contains(wanted_code_point)) continue;
    const uint64_t block_start = static_cast<uint64_t>(wanted_code_point >> kBlockShift) << kBlockShift;
    for (uint64_t code_point = block_start; code_point < block_start + (1u << kBlockShift); ++code_point) {
      added += read_code_point(face, static_cast<uint32_t>(code_point), file) ? 1 : 0;
    }
  }
  file.read_for = font::thread_conversion_token();
  file_glyph_cache().note_added(added);
}

// The file and face, and the family: an alias record shares its file with the real face but
// has its own char_metrics to fill.
std::string face_key(const FontInfo& face) {
  return face.path + ":" + std::to_string(face.face_index) + ":" + face.family;
}

long renderer_ppem(float size) {
  const double pixels = std::min(static_cast<double>(size) * kRendererDpi / 72.0,
                                 static_cast<double>(kMaxRendererPpem));
  const long ppem = std::lround(pixels);
  return ppem < 2 ? 1 : ppem;
}

// Whether the last size set on `face` is `ppem` pixels: only this loader sets sizes on the faces
// it opens, always square and in whole pixels, and a new face has no size set (0 pixels).
bool set_to_ppem(FT_Face face, long ppem) {
  return face->size != nullptr && face->size->metrics.x_ppem == ppem && face->size->metrics.y_ppem == ppem;
}

bool covers_ppem(const CharMetrics& metrics, long ppem) {
  return std::any_of(metrics.delta_ranges.begin(), metrics.delta_ranges.end(),
                     [ppem](const CharMetricsDeltaRange& range) {
                       return range.first_ppem <= ppem && ppem <= range.last_ppem;
                     });
}

template <typename Wanted>
bool all_cover_ppem(const FontInfo& face, const Wanted& wanted, long ppem) {
  return all_entries_pass(face, wanted, [ppem](const CharMetrics& entry) { return covers_ppem(entry, ppem); });
}

void add_delta(CharMetrics& metrics, long ppem, float delta) {
  const int32_t size = static_cast<int32_t>(ppem);
  if (!metrics.delta_ranges.empty()) {
    CharMetricsDeltaRange& last = metrics.delta_ranges.back();
    if (last.delta == delta && last.last_ppem + 1 == size) {
      last.last_ppem = size;
      return;
    }
  }
  metrics.delta_ranges.push_back({size, size, delta});
}

// Nominal advance at `ppem` minus the hinted advance, the face being set to `ppem`; empty when
// the hinted glyph fails to load.
std::optional<float> hinted_delta(FT_Face face, uint32_t glyph, float advance_72, long ppem) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0) return std::nullopt;
  const float hinted = static_cast<float>(face->glyph->advance.x) / 64.0f;
  return advance_72 * static_cast<float>(ppem) / 72.0f - hinted;
}

}  // namespace

void FontScanner::reset_full_metrics_cache() {
  std::lock_guard lock(metrics_mutex_);
  fully_loaded_font_keys().clear();
  file_glyph_cache().clear();
  open_faces().clear();
}

bool FontScanner::load_font_metrics(const FontInfo& face) {
  if (face.path.empty()) return false;
  std::lock_guard lock(metrics_mutex_);
  const std::string key = face_key(face);
  if (fully_loaded_font_keys().count(key) != 0) return true;
  FT_Face ft_face = open_faces().open(face.path, face.face_index);
  if (!ft_face) return false;
  const FaceScale scale = face_scale(ft_face, face);
  nimbel::common::CharMetricsMap::Map loaded;
  FT_UInt glyph = 0;
  for (FT_ULong code = FT_Get_First_Char(ft_face, &glyph); glyph != 0;
       code = FT_Get_Next_Char(ft_face, code, &glyph)) {
    if (auto metrics = nominal_metrics(ft_face, glyph, scale)) {
      loaded.insert_or_assign(static_cast<uint32_t>(code), std::move(*metrics));
    }
  }
  face.char_metrics.insert_or_assign_all(std::move(loaded));
  fully_loaded_font_keys().insert(key);
  return true;
}

bool FontScanner::load_font_metrics(const FontInfo& face, const CodePointValues& wanted) {
  return load_wanted_metrics(face, wanted);
}

bool FontScanner::load_font_metrics(const FontInfo& face, DistinctCodePoints wanted) {
  return load_wanted_metrics(face, wanted);
}

template <typename Wanted>
bool FontScanner::load_wanted_metrics(const FontInfo& face, const Wanted& wanted) {
  if (face.path.empty() || wanted.empty()) return false;
  // The map guards itself, so the common all-present case does not wait for other loaders.
  if (has_all_entries(face, wanted)) return true;
  std::lock_guard lock(metrics_mutex_);
  if (has_all_entries(face, wanted)) return true;
  FileGlyphMetrics& file = file_glyph_cache().of(face);
  std::optional<FaceScale> scale = cached_face_scale(face);
  if (!scale || !all_read(file, wanted)) {
    const bool reopened =
        file.read_for == font::thread_conversion_token() && !open_faces().holds(face.path, face.face_index);
    FT_Face ft_face = open_faces().open(face.path, face.face_index);
    if (!ft_face) return false;
    scale = face_scale(ft_face, face);
    read_code_points(ft_face, wanted, reopened, file);
  }
  for (const auto& element : wanted) {
    const uint32_t code_point = code_point_of(element);
    if (face.char_metrics.contains(code_point)) continue;
    const auto raw = file.code_points.find(code_point);
    if (raw != file.code_points.end() && raw->second) {
      face.char_metrics.insert(code_point, scaled_metrics(*raw->second, *scale));
    }
  }
  return true;
}

bool FontScanner::load_font_metrics_for_renderer(const FontInfo& face, const CodePointValues& wanted, float size) {
  return load_wanted_renderer_metrics(face, wanted, size);
}

bool FontScanner::load_font_metrics_for_renderer(const FontInfo& face, DistinctCodePoints wanted,
                                                 float size) {
  return load_wanted_renderer_metrics(face, wanted, size);
}

template <typename Wanted>
bool FontScanner::load_wanted_renderer_metrics(const FontInfo& face, const Wanted& wanted, float size) {
  if (face.path.empty() || wanted.empty()) return false;
  if (!(size > 0.0f)) return load_wanted_metrics(face, wanted);
  const long ppem = renderer_ppem(size);
  if (all_cover_ppem(face, wanted, ppem)) return true;
  std::lock_guard lock(metrics_mutex_);
  if (all_cover_ppem(face, wanted, ppem)) return true;
  FT_Face ft_face = open_faces().open(face.path, face.face_index);
  if (!ft_face) return false;
  const FaceScale scale = face_scale(ft_face, face);
  // Set once, and only when the face is at another size: each size set runs the face's size
  // program again before the next hinted glyph.
  if (!set_to_ppem(ft_face, ppem) && FT_Set_Pixel_Sizes(ft_face, 0, static_cast<FT_UInt>(ppem)) != 0) return true;
  nimbel::common::CharMetricsMap::Map measured;
  for (const auto& element : wanted) {
    const uint32_t code_point = code_point_of(element);
    const uint32_t glyph = get_glyph_index(ft_face, code_point);
    if (glyph == 0) continue;
    std::optional<CharMetrics> entry = face.char_metrics.find(code_point);
    if (!entry) {
      entry = nominal_metrics(ft_face, glyph, scale);
      if (!entry) continue;
    }
    if (covers_ppem(*entry, ppem)) continue;
    std::optional<float> delta = hinted_delta(ft_face, glyph, entry->advance_72, ppem);
    if (!delta) continue;
    add_delta(*entry, ppem, *delta);
    measured.emplace(code_point, std::move(*entry));
  }
  // One change of the record: its readers wait once, and shared entries are copied once.
  face.char_metrics.insert_or_assign_all(std::move(measured));
  return true;
}

bool FontScanner::resolve_font_line_metrics(const FontInfo& face, float size, float& ascent,
                                            float& descent, float& line_gap) {
  ascent = descent = line_gap = 0.0f;
  if (face.path.empty() || !(size > 0.0f) || !std::isfinite(size)) return false;
  std::optional<HeaderMetrics> header = find_cached_header_metrics(face.path, face.face_index);
  if (!header) return false;
  ascent = header->hhea_ascent_72 * size / 72.0f;
  descent = header->hhea_descent_72 * size / 72.0f;
  const float gap = header->hhea_line_gap_72 * size / 72.0f;
  line_gap = gap > 0.0f ? gap : 0.0f;
  return ascent > 0.0f && std::isfinite(ascent) && descent >= 0.0f && std::isfinite(descent) &&
         !std::isinf(line_gap);
}

bool FontScanner::resolve_word_line_metrics_for_renderer(const FontInfo&, float, float&, float&,
                                                         float&) {
  return false;
}

}  // namespace morvent::base
