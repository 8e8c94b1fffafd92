/*
 * Serves the font faces from a cache file while it still matches the font folders and files, and
 * otherwise scans the fonts and stores the result. load stamps the folders once and uses that
 * stamp both to judge the stored catalogue and, when it is refused, to label the new one. Callers
 * get the faces alone; the header metrics travel beside them in the file, and a cache hit hands
 * them back through remember_header_metrics.
 */
#include "font/caches/font_catalogue_cache.h"

#include <algorithm>

#include "font/font_file_enumerator.h"
#include "font/font_header_metrics.h"
#include "font/font_scanner.h"
#include "font/caches/private_cache_file.h"
#include "model/vel_logger.h"

namespace morvent::base {
namespace {

using nimbel::common::FontInfo;

constexpr char kCacheFileName[] = "font-catalogue";

// Each face strictly after the one before it, as a scan stores them.
bool in_catalogue_order(const std::vector<CataloguedFace>& faces) {
  const auto not_before = [](const CataloguedFace& a, const CataloguedFace& b) {
    return !FontScanner::catalogue_less(a.face, b.face);
  };
  // Looks for a neighbouring pair whose first face is not less than its second, so equal faces are
  // refused as well as swapped ones. A list of no faces or one passes.
  return std::adjacent_find(faces.begin(), faces.end(), not_before) == faces.end();
}

std::optional<StoredCatalogue> current_catalogue(const FontCatalogueSource& source,
                                                 const std::vector<FontSourceEntry>& folders) {
  if (source.cache_path.empty()) return std::nullopt;
  std::optional<StoredCatalogue> stored = FontCatalogueCache::read(source.cache_path);
  if (!stored) return std::nullopt;
  if (!in_catalogue_order(stored->faces)) {
    log_format(kLogInfo, "Font catalogue cache ignored (faces out of order): {}", source.cache_path);
    return std::nullopt;
  }
  // Both checks are needed: adding or removing a file changes its folder's time, while rewriting
  // one in place changes only the file's own stamp. The folder comparison goes first because it
  // needs no further system calls, whereas unchanged calls stat for the listed files.
  if (stored->stamp.folders != folders || !FontSourceStamps::unchanged(stored->stamp.files)) {
    log_format(kLogDebug, "Font catalogue cache is stale: {}", source.cache_path);
    return std::nullopt;
  }
  return stored;
}

// The scanned faces with their header metrics; nullopt when a face's metrics were not kept.
std::optional<std::vector<CataloguedFace>> catalogued_faces(std::vector<FontInfo> fonts) {
  std::vector<CataloguedFace> faces;
  faces.reserve(fonts.size());
  for (FontInfo& face : fonts) {
    std::optional<HeaderMetrics> header = find_cached_header_metrics(face.path, face.face_index);
    // One face without metrics gives up the whole list, since a later cache hit would have nothing
    // to remember for it.
    if (!header) return std::nullopt;
    faces.push_back({std::move(face), *header});
  }
  return faces;
}

std::vector<FontInfo> scan_and_store(const FontCatalogueSource& source,
                                     std::vector<FontSourceEntry> folders) {
  // Stamped before the scan: a file that changes during it makes the next process scan again.
  const std::vector<std::string> files = source.font_files ? source.font_files() : std::vector<std::string>();
  StoredCatalogue scanned;
  scanned.stamp = {std::move(folders), FontSourceStamps::files(files)};
  std::vector<FontInfo> fonts = FontScanner::scan_font_files(files);
  if (source.cache_path.empty()) return fonts;
  // Passed as a copy: catalogued_faces moves the faces out of its argument, and `fonts` is still
  // to be returned.
  std::optional<std::vector<CataloguedFace>> faces = catalogued_faces(fonts);
  if (!faces) {
    log_format(kLogDebug, "Font catalogue not cached: header metrics were not all kept");
    return fonts;
  }
  scanned.faces = std::move(*faces);
  // The result is not looked at, so the scanned fonts are returned even when nothing could be
  // stored.
  FontCatalogueCache::write(source.cache_path, scanned);
  return fonts;
}

}  // namespace

FontCatalogueSource FontCatalogueCache::system_source(std::vector<std::string> font_folders) {
  FontCatalogueSource source;
  source.cache_path = PrivateCacheFile::path(kCacheFileName);
  source.font_folders = std::move(font_folders);
  // The lambda keeps its own copy of the folders, so it must come after they are assigned and does
  // not depend on `source` living on. The folders are enumerated only when a scan calls it, not on
  // a cache hit.
  source.font_files = [folders = source.font_folders] { return FontFileEnumerator::enumerate(folders); };
  return source;
}

std::vector<FontInfo> FontCatalogueCache::load(const FontCatalogueSource& source) {
  std::vector<FontSourceEntry> folders = FontSourceStamps::folders(source.font_folders);
  std::optional<StoredCatalogue> stored = current_catalogue(source, folders);
  if (!stored) return scan_and_store(source, std::move(folders));
  std::vector<FontInfo> fonts;
  fonts.reserve(stored->faces.size());
  for (CataloguedFace& entry : stored->faces) {
    // Has to come before the move below, which takes the path out of entry.face.
    remember_header_metrics(entry.face.path, entry.face.face_index, entry.header);
    fonts.push_back(std::move(entry.face));
  }
  log_format(kLogDebug, "Font catalogue read from {}: {} faces", source.cache_path, fonts.size());
  return fonts;
}

std::optional<StoredCatalogue> FontCatalogueCache::read(const std::string& path) {
  std::optional<std::string> bytes = PrivateCacheFile::read(path, FontCatalogueCodec::kMaxBytes);
  if (!bytes) return std::nullopt;
  std::optional<StoredCatalogue> catalogue = FontCatalogueCodec::decode(*bytes);
  if (!catalogue) log_format(kLogInfo, "Font catalogue cache ignored (damaged or foreign): {}", path);
  return catalogue;
}

bool FontCatalogueCache::write(const std::string& path, const StoredCatalogue& catalogue) {
  const std::string bytes = FontCatalogueCodec::encode(catalogue);
  // The same limit as in read, so a file too large to be read back is not written.
  return bytes.size() <= FontCatalogueCodec::kMaxBytes && PrivateCacheFile::write(path, bytes);
}

}  // namespace morvent::base
