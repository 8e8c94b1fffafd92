/*
 * Reads the vertical metrics of a face from its tables, scales them to 72 pt, keeps them in a
 * process-wide cache and derives the single-line height from them. A face's values pass from the
 * table reader into the cache, and from there through a plain conversion into the height formula.
 * One mutex guards the cache, and entries are handed out as copies, so a result stays valid after
 * the cache is cleared.
 */
#include "font/font_header_metrics.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace font {
namespace {

// Code-page bits of the first code-page word: Japanese, Simplified Chinese, Korean Wansung,
// Traditional Chinese.
constexpr uint32_t kCjkCodePageMask = (1u << 17) | (1u << 18) | (1u << 19) | (1u << 20);
constexpr float kCjkLineHeightFactor = 1.3f;
constexpr float kDefaultLineHeight72 = 72.0f;

// NaN fails the comparison, so it is refused along with zero, negative and infinite values.
bool usable(float value) { return value > 0.0f && std::isfinite(value); }

}  // namespace

// With win 80 + 20 and hhea 90 + 20, gap 5, the height is 100 + (110 - 100 + 5) = 115. With a CJK
// code page the same face gives 110 x 1.3 = 143.
float resolve_word_single_line_height_72(const WordLineFaceMetrics& metrics,
                                         const std::array<uint32_t, 2>& codepage_ranges) {
  const float win = metrics.win_ascent + metrics.win_descent;
  const float hhea = metrics.hhea_ascent + metrics.hhea_descent;
  const float primary = usable(win) ? win : hhea;
  if (!usable(primary)) return kDefaultLineHeight72;
  // Without usable hhea values the difference below becomes zero, and only a line gap can still
  // add height.
  const float secondary = usable(hhea) ? hhea : primary;
  if ((codepage_ranges[0] & kCjkCodePageMask) != 0) return secondary * kCjkLineHeightFactor;
  const float gap = usable(metrics.hhea_line_gap) ? metrics.hhea_line_gap : 0.0f;
  return primary + std::max(0.0f, secondary - primary + gap);
}

}  // namespace font

namespace morvent::base {
namespace {

std::unordered_map<std::string, HeaderMetrics>& header_cache() {
  static std::unordered_map<std::string, HeaderMetrics> cache;
  return cache;
}

std::mutex& header_cache_mutex() {
  static std::mutex mutex;
  return mutex;
}

// `units_per_em` must not be zero; 512 units of 2048 give 18.
float at_72(int value, int32_t units_per_em) {
  return static_cast<float>(value) / static_cast<float>(units_per_em) * 72.0f;
}

}  // namespace

HeaderMetrics read_header_metrics(FT_Face face) {
  HeaderMetrics header;
  if (!face) return header;
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  // Read before the other tables, because their values are divided by it. A missing table or a
  // zero keeps the default of 1000.
  if (head && head->Units_Per_EM != 0) header.units_per_em = head->Units_Per_EM;
  if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
    header.hhea_ascent_72 = at_72(hhea->Ascender, header.units_per_em);
    // The table stores the descent as a negative number below the baseline; here it becomes a
    // positive distance, so that ascent and descent can be added.
    header.hhea_descent_72 = at_72(-hhea->Descender, header.units_per_em);
    header.hhea_line_gap_72 = at_72(hhea->Line_Gap, header.units_per_em);
  }
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    header.win_ascent_72 = at_72(os2->usWinAscent, header.units_per_em);
    header.win_descent_72 = at_72(os2->usWinDescent, header.units_per_em);
  }
  return header;
}

font::WordLineFaceMetrics word_line_face_metrics(const HeaderMetrics& header) {
  return {header.win_ascent_72, header.win_descent_72, header.hhea_ascent_72,
          header.hhea_descent_72, header.hhea_line_gap_72};
}

// The index holds no colon, so the last colon always separates it and a path containing colons
// cannot produce another face's key.
std::string header_cache_key(const std::string& path, int face_index) {
  return path + ":" + std::to_string(face_index);
}

namespace {

// The stored entry of `key` (the first one stored wins), or `header` when the cache is full.
HeaderMetrics store_header_metrics(const std::string& key, const HeaderMetrics& header) {
  std::lock_guard lock(header_cache_mutex());
  auto& cache = header_cache();
  if (cache.size() >= kMaxHeaderCacheEntries && cache.count(key) == 0) return header;
  return cache.try_emplace(key, header).first->second;
}

}  // namespace

// The tables are read without the lock, which store_header_metrics takes again itself. Two threads
// may therefore read the same face at once; while the cache has room, both return the entry stored
// first.
HeaderMetrics get_or_cache_header_metrics(FT_Face face, const std::string& path, int face_index) {
  const std::string key = header_cache_key(path, face_index);
  {
    std::lock_guard lock(header_cache_mutex());
    auto it = header_cache().find(key);
    if (it != header_cache().end()) return it->second;
  }
  return store_header_metrics(key, read_header_metrics(face));
}

// An entry that already exists is kept, not replaced.
void remember_header_metrics(const std::string& path, int face_index, const HeaderMetrics& header) {
  store_header_metrics(header_cache_key(path, face_index), header);
}

std::optional<HeaderMetrics> find_cached_header_metrics(const std::string& path, int face_index) {
  const std::string key = header_cache_key(path, face_index);
  std::lock_guard lock(header_cache_mutex());
  auto it = header_cache().find(key);
  if (it == header_cache().end()) return std::nullopt;
  return it->second;
}

void clear_header_cache() {
  std::lock_guard lock(header_cache_mutex());
  header_cache().clear();
}

}  // namespace morvent::base
