#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "font/face_coverage.h"
#include "font/caches/font_source_stamp.h"
#include "font/caches/glyph_coverage_codec.h"

namespace morvent::base {

// Glyph coverage read by earlier processes, kept in a per-user file beside the font catalogue
// so that a process does not open every face it asks about again. A stored coverage is used
// only while its file has the size and modification time it was read at; a missing, damaged or
// foreign file is ignored and replaced at the next save.
class GlyphCoverageDiskCache {
 public:
  // Reads and writes `path`; an empty path keeps nothing.
  explicit GlyphCoverageDiskCache(std::string path) : path_(std::move(path)) {}
  // The user's file, "glyph-coverage" in the private cache folder.
  static GlyphCoverageDiskCache& user_cache();

  // The stored coverage of face `face_index` of the file `file` describes (as it is now); null
  // when there is none for that stamp. The first call reads the file.
  std::shared_ptr<const FaceCoverage> find(const FontSourceEntry& file, int32_t face_index);
  // Keeps a coverage read in this process from the file `file` describes (as it was before the
  // reading) for the next save.
  void add(FontSourceEntry file, int32_t face_index, std::shared_ptr<const FaceCoverage> coverage);
  // Writes the coverage added since the last save merged with the file as it is now: the added
  // faces first, then the stored ones whose files are unchanged, within the codec's bounds.
  // False when nothing was added or nothing could be written.
  bool save();

 private:
  using FaceKey = std::pair<std::string, int32_t>;

  void load_once();

  const std::string path_;
  std::mutex mutex_;
  // Serialises saves, so two conversions of one process do not drop each other's faces.
  std::mutex save_mutex_;
  bool loaded_ = false;
  std::map<FaceKey, StoredFaceCoverage> known_;
  std::vector<StoredFaceCoverage> added_;
};

}  // namespace morvent::base
