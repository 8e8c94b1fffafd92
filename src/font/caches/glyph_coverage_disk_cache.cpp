/*
 * Keeps face coverage between processes. Lookups are answered from a map filled once from the
 * file; new readings go into that map and into a pending list, which a save merges with the file
 * as read again at that moment. One mutex guards the map, the pending list and the loaded flag,
 * the other spans a whole save and is taken first.
 */
#include "font/caches/glyph_coverage_disk_cache.h"

#include <set>

#include "font/caches/private_cache_file.h"
#include "model/vel_logger.h"

namespace morvent::base {
namespace {

constexpr char kCacheFileName[] = "glyph-coverage";

std::vector<StoredFaceCoverage> read_stored(const std::string& path) {
  std::optional<std::string> bytes = PrivateCacheFile::read(path, GlyphCoverageCodec::kMaxBytes);
  if (!bytes) return {};
  std::optional<std::vector<StoredFaceCoverage>> faces = GlyphCoverageCodec::decode(*bytes);
  if (!faces) {
    log_format(kLogInfo, "Glyph coverage cache ignored (damaged or foreign): {}", path);
    return {};
  }
  return std::move(*faces);
}

// `added` (the last of a face winning) then the stored faces whose files are unchanged, within
// the codec's bounds.
std::vector<StoredFaceCoverage> merged(const std::vector<StoredFaceCoverage>& added,
                                       std::vector<StoredFaceCoverage> stored) {
  std::vector<StoredFaceCoverage> out;
  std::set<std::pair<std::string, int32_t>> taken;
  std::size_t bytes = 0;
  const auto keep = [&](const StoredFaceCoverage& face) {
    if (out.size() >= GlyphCoverageCodec::kMaxFaces) return;
    const std::size_t face_bytes = GlyphCoverageCodec::face_bytes(face);
    // A face too big for the remaining bytes is skipped, not the end of the merge: a smaller one
    // later may still fit.
    if (bytes + face_bytes > GlyphCoverageCodec::kMaxFaceBytes) return;
    if (!taken.emplace(face.file.path, face.face_index).second) return;
    bytes += face_bytes;
    out.push_back(face);
  };
  // The first of a face to arrive is kept, so walking backwards lets the newest win: A1, B, A2
  // gives A2, B.
  for (auto it = added.rbegin(); it != added.rend(); ++it) keep(*it);
  for (StoredFaceCoverage& face : stored) {
    // An unreadable file yields nullopt, which equals no entry, so its faces are dropped too.
    if (FontSourceStamps::entry(face.file.path) == face.file) keep(face);
  }
  return out;
}

}  // namespace

GlyphCoverageDiskCache& GlyphCoverageDiskCache::user_cache() {
  static GlyphCoverageDiskCache cache(PrivateCacheFile::path(kCacheFileName));
  return cache;
}

void GlyphCoverageDiskCache::load_once() {
  if (loaded_) return;
  // Set before reading, so a missing or damaged file is not tried again on each lookup.
  loaded_ = true;
  if (path_.empty()) return;
  for (StoredFaceCoverage& face : read_stored(path_)) {
    // The key is copied out first, because the move below takes the path with it. `emplace` leaves
    // a reading already added by this process in place.
    FaceKey key(face.file.path, face.face_index);
    known_.emplace(std::move(key), std::move(face));
  }
}

std::shared_ptr<const FaceCoverage> GlyphCoverageDiskCache::find(const FontSourceEntry& file, int32_t face_index) {
  std::lock_guard lock(mutex_);
  load_once();
  const auto it = known_.find(FaceKey(file.path, face_index));
  if (it == known_.end() || it->second.file != file) return nullptr;
  return it->second.coverage;
}

void GlyphCoverageDiskCache::add(FontSourceEntry file, int32_t face_index,
                                 std::shared_ptr<const FaceCoverage> coverage) {
  if (path_.empty()) return;
  StoredFaceCoverage face{std::move(file), face_index, std::move(coverage)};
  std::lock_guard lock(mutex_);
  // A save keeps no more; the rest is read again by a later process.
  if (added_.size() >= GlyphCoverageCodec::kMaxFaces) return;
  // Replaces an entry with an outdated stamp, so the next `find` hits. Both copies share one
  // coverage object.
  known_.insert_or_assign(FaceKey(face.file.path, face_index), face);
  added_.push_back(std::move(face));
}

bool GlyphCoverageDiskCache::save() {
  std::lock_guard save_lock(save_mutex_);
  std::vector<StoredFaceCoverage> added;
  {
    // Held only for the swap, so lookups and additions go on during the file work; faces added
    // meanwhile wait for the next save.
    std::lock_guard lock(mutex_);
    added.swap(added_);
  }
  if (added.empty()) return false;
  const std::vector<StoredFaceCoverage> faces = merged(added, read_stored(path_));
  return PrivateCacheFile::write(path_, GlyphCoverageCodec::encode(faces));
}

}  // namespace morvent::base
