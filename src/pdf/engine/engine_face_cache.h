#pragma once

#include <optional>
#include <string>
#include <vector>

#include "font/caches/font_source_stamp.h"
#include "pdf/engine/engine_face_list.h"

namespace morvent::base::engine {

// The engine face list of some font folders with what it was read from.
struct StoredEngineFaces {
  std::vector<std::string> roots;
  FontSourceStamp stamp;  // every folder below the roots, every font file opened
  std::vector<EngineFace> faces;
  bool operator==(const StoredEngineFaces&) const = default;
};

// Keeps the engine face list on disk per user (beside the font catalogue), so a process reads
// one file instead of every font's tables. A stored list is used only while its roots are the
// ones asked for and its stamp matches the folders and files as they are now; a missing, stale,
// damaged or foreign file is ignored and replaced.
class EngineFaceCache {
 public:
  // The faces below `roots` in the engine's scan order, from the cache when it is current.
  static std::vector<EngineFace> load(const std::vector<std::string>& roots,
                                      const std::string& cache_path = default_path());
  // "<user cache folder>/morvent/engine-faces"; empty when the user has no cache folder.
  static std::string default_path();

  static std::string encode(const StoredEngineFaces& stored);
  // nullopt when `bytes` are not a whole encoded list.
  static std::optional<StoredEngineFaces> decode(const std::string& bytes);
};

}  // namespace morvent::base::engine
