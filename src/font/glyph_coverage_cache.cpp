#include "font/glyph_coverage_cache.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "font/font_scanner.h"
#include "font/ft_library.h"
#include "font/glyph_lookup.h"

namespace morvent::base {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;

// Which code points one face has a glyph for; its mutex also serialises probing that face.
struct GlyphCoverageCacheEntry {
  std::mutex mutex;
  std::unordered_map<uint32_t, bool> has_glyph;
};

std::mutex& cache_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<std::string, std::shared_ptr<GlyphCoverageCacheEntry>>& coverage_entries() {
  static std::unordered_map<std::string, std::shared_ptr<GlyphCoverageCacheEntry>> entries;
  return entries;
}

// The face's shared entry; a fresh unshared one when the cache is full.
std::shared_ptr<GlyphCoverageCacheEntry> get_glyph_coverage_cache_entry(const std::string& path,
                                                                        int face_index) {
  const std::string key = path + ":" + std::to_string(face_index);
  std::lock_guard lock(cache_mutex());
  auto& entries = coverage_entries();
  auto it = entries.find(key);
  if (it != entries.end()) return it->second;
  auto entry = std::make_shared<GlyphCoverageCacheEntry>();
  if (entries.size() < kMaxCoverageCacheFaces) entries.emplace(key, entry);
  return entry;
}

bool in_face_range(const FontInfo& face, uint32_t code_point) {
  const auto in_range = [&face](uint32_t value) {
    return value >= face.first_code_point && value <= face.last_code_point;
  };
  return in_range(code_point) || (code_point < 0x100 && in_range(code_point | 0xF000));
}

// Probes the code points the entry does not know yet; false when the face does not open.
bool probe_unknown(const FontInfo& face, const CodePointValues& wanted,
                   GlyphCoverageCacheEntry& entry, std::unordered_map<uint32_t, bool>& answers) {
  FtFacePtr ft_face;
  for (const auto& [code_point, unused] : wanted) {
    auto known = entry.has_glyph.find(code_point);
    if (known != entry.has_glyph.end()) {
      answers[code_point] = known->second;
      continue;
    }
    if (!ft_face) {
      ft_face = open_ft_face(face.path, face.face_index);
      if (!ft_face) return false;
    }
    const bool has_glyph = get_glyph_index(ft_face.get(), code_point) != 0;
    answers[code_point] = has_glyph;
    if (entry.has_glyph.size() < kMaxCoverageAnswersPerFace) entry.has_glyph[code_point] = has_glyph;
  }
  return true;
}

}  // namespace

void clear_glyph_coverage_cache() {
  std::lock_guard lock(cache_mutex());
  coverage_entries().clear();
}

float FontScanner::compute_glyph_coverage(const FontInfo& face, const CodePointValues& wanted) {
  if (wanted.empty()) return 0.0f;
  bool any_in_range = false;
  for (const auto& [code_point, unused] : wanted) any_in_range |= in_face_range(face, code_point);
  if (!any_in_range) return 0.0f;
  if (!thread_ft_library() || face.path.empty()) return 0.0f;

  std::shared_ptr<GlyphCoverageCacheEntry> entry =
      get_glyph_coverage_cache_entry(face.path, face.face_index);
  std::unordered_map<uint32_t, bool> answers;
  {
    std::lock_guard lock(entry->mutex);
    if (!probe_unknown(face, wanted, *entry, answers)) return 0.0f;
  }
  std::size_t covered = 0;
  for (const auto& [code_point, has_glyph] : answers) covered += has_glyph ? 1 : 0;
  return static_cast<float>(covered) / static_cast<float>(wanted.size());
}

}  // namespace morvent::base
