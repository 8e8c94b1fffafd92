#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "font/caches/font_catalogue_codec.h"
#include "font/font_file_enumerator.h"
#include "font/font_info.h"

namespace morvent::base {

// Where a catalogue comes from: the font folders whose trees it depends on, the font files to
// scan, and the cache file that keeps the scan between processes.
struct FontCatalogueSource {
  std::string cache_path;  // empty: nothing is cached
  std::vector<std::string> font_folders;
  std::function<std::vector<std::string>()> font_files;
};

// Keeps the scanned catalogue on disk per user, so a process reads one file instead of every
// font. The stored catalogue is used only while its stamp matches the font folders and files
// as they are now; a missing, stale, damaged or foreign file is ignored and replaced.
class FontCatalogueCache {
 public:
  // The system's font folders (`font_folders`, as FontFileEnumerator::font_directories gives
  // them) and files; the cache file under $XDG_CACHE_HOME (when absolute) or ~/.cache, in a
  // "morvent" folder of the user's own.
  static FontCatalogueSource system_source(
      std::vector<std::string> font_folders = FontFileEnumerator::font_directories());
  // The catalogue faces in catalogue order (see FontScanner::catalogue_less), with their header
  // metrics remembered for later lookups.
  static std::vector<nimbel::common::FontInfo> load(const FontCatalogueSource& source);

  // The stored catalogue; nullopt unless the file is a regular file of this user that no one
  // else may write, in such a folder, at most FontCatalogueCodec::kMaxBytes long and intact.
  static std::optional<StoredCatalogue> read(const std::string& path);
  // Writes a temporary file (owner-only) beside `path` and renames it over `path`, creating the
  // folder owner-only when missing; false when nothing was stored.
  static bool write(const std::string& path, const StoredCatalogue& catalogue);
};

}  // namespace morvent::base
