#include "font/glyph_coverage_cache.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "font/font_scanner.h"
#include "font/ft_library.h"
#include "font/glyph_lookup.h"

namespace morvent::base {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;

constexpr uint32_t kSymbolAreaStart = 0xF000;
constexpr std::size_t kSymbolReachable = 512;  // U+0000..U+00FF, then U+F000..U+F0FF

// Which code points one face has a glyph for, read from the face once: the code points of its
// character map as ascending ranges, and the answers of the code points the symbol map can also
// give (without a symbol map, those of the character map). A face that does not open shows
// nothing.
class FaceCoverage {
 public:
  static FaceCoverage read(const FontInfo& face) {
    FaceCoverage coverage;
    const FtFacePtr ft_face = open_ft_face(face.path, face.face_index);
    if (!ft_face) return coverage;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(ft_face.get(), &glyph); glyph != 0;
         code = FT_Get_Next_Char(ft_face.get(), code, &glyph)) {
      const auto code_point = static_cast<uint32_t>(code);
      if (!coverage.ranges_.empty() && coverage.ranges_.back().second + 1 == code_point) {
        coverage.ranges_.back().second = code_point;
      } else {
        coverage.ranges_.emplace_back(code_point, code_point);
      }
    }
    const bool symbol_map = has_symbol_map(ft_face.get());
    for (std::size_t slot = 0; slot < kSymbolReachable; ++slot) {
      const uint32_t code_point = code_point_of_slot(slot);
      coverage.symbol_reachable_[slot] =
          symbol_map ? get_glyph_index(ft_face.get(), code_point) != 0 : coverage.in_ranges(code_point);
    }
    return coverage;
  }

  bool has_glyph(uint32_t code_point) const {
    if (code_point < 0x100) return symbol_reachable_[code_point];
    if (code_point >= kSymbolAreaStart && code_point < kSymbolAreaStart + 0x100) {
      return symbol_reachable_[0x100 + code_point - kSymbolAreaStart];
    }
    return in_ranges(code_point);
  }

 private:
  bool in_ranges(uint32_t code_point) const {
    const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), code_point,
                                        [](uint32_t cp, const auto& range) { return cp < range.first; });
    return after != ranges_.begin() && std::prev(after)->second >= code_point;
  }

  static uint32_t code_point_of_slot(std::size_t slot) {
    return slot < 0x100 ? static_cast<uint32_t>(slot) : kSymbolAreaStart + static_cast<uint32_t>(slot - 0x100);
  }

  std::vector<std::pair<uint32_t, uint32_t>> ranges_;
  std::bitset<kSymbolReachable> symbol_reachable_;
};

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
  thread_local ThreadCoverage state;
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

// The process entry for the face, read and stored on first use; an unstored reading once the
// cache is full.
ProcessCoverage process_face_coverage(FaceFileView key, const FontInfo& face) {
  {
    std::lock_guard lock(cache_mutex());
    if (const auto it = coverage_entries().find(key); it != coverage_entries().end()) return {it->second, true};
  }
  auto coverage = std::make_shared<const FaceCoverage>(FaceCoverage::read(face));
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

}  // namespace

void clear_glyph_coverage_cache() {
  std::lock_guard lock(cache_mutex());
  coverage_entries().clear();
  clear_count().fetch_add(1, std::memory_order_acq_rel);
}

float FontScanner::compute_glyph_coverage(const FontInfo& face, const CodePointValues& wanted) {
  if (wanted.empty()) return 0.0f;
  bool any_in_range = false;
  for (const auto& [code_point, unused] : wanted) any_in_range |= in_face_range(face, code_point);
  if (!any_in_range) return 0.0f;
  if (!thread_ft_library() || face.path.empty()) return 0.0f;

  const FaceCoverage& coverage = face_coverage(face);
  std::size_t covered = 0;
  for (const auto& [code_point, unused] : wanted) covered += coverage.has_glyph(code_point) ? 1 : 0;
  return static_cast<float>(covered) / static_cast<float>(wanted.size());
}

}  // namespace morvent::base
