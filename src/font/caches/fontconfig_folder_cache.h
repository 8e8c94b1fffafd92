#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "font/caches/font_catalogue_codec.h"

namespace morvent::base {

// fontconfig's font folders, kept on disk with stamps of the configuration they were read from,
// so that a process whose configuration is unchanged learns them by a few stat calls instead of
// loading that configuration. A missing, stale, damaged or foreign file is ignored and replaced.
class FontconfigFolderCache {
 public:
  using Configuration = std::function<std::optional<StoredFontFolders>()>;

  // The folders stored at `cache_path` while its stamps hold; otherwise those `configure` gives
  // (stored for the next process), or none when it gives nothing. An empty path caches nothing.
  static std::vector<std::string> folders(const std::string& cache_path, const Configuration& configure);
  // The same for fontconfig's own configuration and the user's cache folder.
  static std::vector<std::string> system_folders();

  // `folders` stamped with the configuration read from `configuration_paths` (each path once,
  // absent ones included) and the environment as it is now.
  static StoredFontFolders stamped(std::vector<std::string> folders,
                                   std::vector<std::string> configuration_paths);
  // True when the stamps describe the configuration and environment as they are now.
  static bool current(const StoredFontFolders& stored);
};

}  // namespace morvent::base
