#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvent::base {

// A font file or font folder as it stood when the catalogue was read from it.
struct FontSourceEntry {
  std::string path;
  int64_t size = 0;
  int64_t modified_ns = 0;
  bool operator==(const FontSourceEntry&) const = default;
};

// What a catalogue was built from: every folder of the font folder trees (adding, removing or
// renaming a file changes its folder's modification time) and every font file that was read.
struct FontSourceStamp {
  std::vector<FontSourceEntry> folders;
  std::vector<FontSourceEntry> files;
  bool operator==(const FontSourceStamp&) const = default;
};

class FontSourceStamps {
 public:
  // Every folder below each of `roots` (the roots included, links followed, each folder once),
  // sorted by path.
  static std::vector<FontSourceEntry> folders(const std::vector<std::string>& roots);
  // One entry per path that can be read now, in the order given.
  static std::vector<FontSourceEntry> files(const std::vector<std::string>& paths);
  // The entry of `path` now; nullopt when it cannot be read.
  static std::optional<FontSourceEntry> entry(const std::string& path);
  // True when every entry still describes its file.
  static bool unchanged(const std::vector<FontSourceEntry>& entries);
};

}  // namespace morvent::base
