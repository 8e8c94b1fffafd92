#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace morvent::base {

// The font layer's files in the user's cache folder: readable and writable by their owner only,
// in a folder no one else may write into.
class PrivateCacheFile {
 public:
  // "<cache folder>/morvent/<name>", the cache folder being $XDG_CACHE_HOME (when absolute) or
  // ~/.cache; empty when the user has neither.
  static std::string path(const std::string& name);
  // The file's bytes; nullopt unless it is a regular file of this user that no one else may
  // write, in such a folder, at most `max_bytes` long.
  static std::optional<std::string> read(const std::string& path, std::size_t max_bytes);
  // Writes a temporary file (owner-only) beside `path` and renames it over `path`, creating the
  // folder owner-only when missing; false when nothing was stored.
  static bool write(const std::string& path, const std::string& bytes);
};

}  // namespace morvent::base
