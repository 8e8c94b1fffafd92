#include "font/caches/glyph_coverage_cache.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "font/code_point_keys.h"
#include "font/face_coverage.h"
#include "font/font_scanner.h"
#include "font/caches/font_source_stamp.h"
#include "font/ft_library.h"
#include "font/caches/glyph_coverage_disk_cache.h"
#include "font/thread_scratch.h"
#include "model/vel_logger.h"

namespace morvent::base {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;

std::mutex& cache_mutex() {
  static std::mutex mutex;
  return mutex;
}

// A face file and face index; lookups take views, so asking for a known face allocates nothing.
struct FaceFileView {
  std::string_view path;
  int32_t face_index = 0;
};

struct FaceFile {
  std::string path;
  int32_t face_index = 0;
  operator FaceFileView() const { return {path, face_index}; }
};

struct FaceFileHash {
  using is_transparent = void;
  std::size_t operator()(FaceFileView key) const {
    return std::hash<std::string_view>{}(key.path) ^ (std::hash<int32_t>{}(key.face_index) * 0x9E3779B97F4A7C15ull);
  }
};

struct FaceFileEqual {
  using is_transparent = void;
  bool operator()(FaceFileView a, FaceFileView b) const { return a.face_index == b.face_index && a.path == b.path; }
};

using CoverageEntries = std::unordered_map<FaceFile, std::shared_ptr<const FaceCoverage>, FaceFileHash, FaceFileEqual>;

CoverageEntries& coverage_entries() {
  static CoverageEntries entries;
  return entries;
}

// Counts the clears, so each thread can tell its copies of entries are stale.
std::atomic<uint64_t>& clear_count() {
  static std::atomic<uint64_t> count{0};
  return count;
}

// The calling thread's copies of process entries, so a known face needs no lock, and its last
// reading that the process did not store.
struct ThreadCoverage {
  uint64_t clears_seen = 0;
  CoverageEntries entries;
  std::shared_ptr<const FaceCoverage> unstored;
};

ThreadCoverage& thread_coverage() {
  ThreadCoverage& state = font::thread_scratch<ThreadCoverage, ThreadCoverage>();
  const uint64_t clears = clear_count().load(std::memory_order_acquire);
  if (state.clears_seen != clears) {
    state.entries.clear();
    state.clears_seen = clears;
  }
  return state;
}

struct ProcessCoverage {
  std::shared_ptr<const FaceCoverage> coverage;
  bool stored = false;
};

// The face's coverage stored by an earlier process for its file as it is now, else read from
// the face and kept for the next save.
std::shared_ptr<const FaceCoverage> stored_or_read(const FontInfo& face) {
  GlyphCoverageDiskCache& disk = GlyphCoverageDiskCache::user_cache();
  // Stamped before the reading: a file that changes during it is read again by the next process.
  std::optional<FontSourceEntry> file = FontSourceStamps::entry(face.path);
  if (file) {
    if (std::shared_ptr<const FaceCoverage> stored = disk.find(*file, face.face_index)) return stored;
  }
  std::optional<FaceCoverage> read = FaceCoverage::read(face);
  if (!read) return std::make_shared<const FaceCoverage>();
  auto coverage = std::make_shared<const FaceCoverage>(std::move(*read));
  if (file) disk.add(std::move(*file), face.face_index, coverage);
  return coverage;
}

// The process entry for the face, read and stored on first use; an unstored reading once the
// cache is full.
ProcessCoverage process_face_coverage(FaceFileView key, const FontInfo& face) {
  {
    std::lock_guard lock(cache_mutex());
    if (const auto it = coverage_entries().find(key); it != coverage_entries().end()) return {it->second, true};
  }
  std::shared_ptr<const FaceCoverage> coverage = stored_or_read(face);
  std::lock_guard lock(cache_mutex());
  auto& entries = coverage_entries();
  if (entries.size() >= kMaxCoverageCacheFaces) return {std::move(coverage), false};
  // A racing reader's copy wins.
  return {entries.emplace(FaceFile{face.path, face.face_index}, std::move(coverage)).first->second, true};
}

// The face's coverage, valid until the calling thread's next lookup. A hit in the thread's
// copies takes no lock.
const FaceCoverage& face_coverage(const FontInfo& face) {
  const FaceFileView key{face.path, face.face_index};
  ThreadCoverage& thread = thread_coverage();
  if (const auto it = thread.entries.find(key); it != thread.entries.end()) return *it->second;
  ProcessCoverage found = process_face_coverage(key, face);
  if (found.stored && thread.entries.size() < kMaxCoverageCacheFaces) {
    return *thread.entries.emplace(FaceFile{face.path, face.face_index}, std::move(found.coverage)).first->second;
  }
  thread.unstored = std::move(found.coverage);
  return *thread.unstored;
}

bool in_face_range(const FontInfo& face, uint32_t code_point) {
  const auto in_range = [&face](uint32_t value) {
    return value >= face.first_code_point && value <= face.last_code_point;
  };
  return in_range(code_point) || (code_point < 0x100 && in_range(code_point | 0xF000));
}

template <typename Wanted>
float coverage_of(const FontInfo& face, const Wanted& wanted) {
  if (wanted.empty()) return 0.0f;
  bool any_in_range = false;
  for (const auto& element : wanted) any_in_range |= in_face_range(face, code_point_of(element));
  if (!any_in_range) return 0.0f;
  if (!thread_ft_library() || face.path.empty()) return 0.0f;

  const FaceCoverage& coverage = face_coverage(face);
  std::size_t covered = 0;
  for (const auto& element : wanted) covered += coverage.has_glyph(code_point_of(element)) ? 1 : 0;
  return static_cast<float>(covered) / static_cast<float>(wanted.size());
}

}  // namespace

void clear_glyph_coverage_cache() {
  std::lock_guard lock(cache_mutex());
  coverage_entries().clear();
  clear_count().fetch_add(1, std::memory_order_acq_rel);
}

bool save_glyph_coverage_cache() noexcept {
  try {
    return GlyphCoverageDiskCache::user_cache().save();
  } catch (const std::exception& error) {
    log_format(kLogInfo, "Glyph coverage cache not written: {}", error.what());
    return false;
  }
}

float FontScanner::compute_glyph_coverage(const FontInfo& face, const CodePointValues& wanted) {
  return coverage_of(face, wanted);
}

float FontScanner::compute_glyph_coverage(const FontInfo& face, DistinctCodePoints wanted) {
  return coverage_of(face, wanted);
}

}  // namespace morvent::base
