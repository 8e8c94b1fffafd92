/*
 * Supplies the list of installed font faces from a per-user cache file while that file still
 * matches the disk, and from a fresh scan otherwise. load() stamps the font folders once;
 * current_catalogue() compares that stamp and the file stamps with the stored ones, and on a
 * mismatch scan_and_store() scans, returns the faces and tries to write a new cache. Trouble with
 * the cache costs only a scan: reading and writing report failure through their result, and the
 * faces are returned either way. The cache is read and written only in a folder that passes
 * private_folder().
 */
#include "font/font_catalogue_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "font/font_file_enumerator.h"
#include "font/font_header_metrics.h"
#include "font/font_scanner.h"
#include "model/vel_logger.h"

namespace morvent::base {
namespace {

using nimbel::common::FontInfo;

constexpr char kCacheFolderName[] = "morvent";
constexpr char kCacheFileName[] = "font-catalogue";
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kOthersMayWrite = S_IWGRP | S_IWOTH;

// "/a/b" gives "/a", while "b" and "/a" both give an empty string. Callers treat empty as no
// folder: prepare_private_folder() refuses it, and lstat() of an empty path fails in
// private_folder().
std::string parent_folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

// A real folder (not a link) of this user that no one else may write into.
bool private_folder(const std::string& folder) {
  // lstat() reports a link itself instead of its target, so a link to a folder fails the S_ISDIR
  // test.
  struct stat status {};
  return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & kOthersMayWrite) == 0;
}

// EEXIST is also what mkdir() reports when the name is a plain file or a link, so success here
// doesn't prove a folder; prepare_private_folder() tests the cache folder afterwards.
bool make_folder(const std::string& folder) {
  return ::mkdir(folder.c_str(), kPrivateFolderMode) == 0 || errno == EEXIST;
}

// The cache folder, created owner-only with its parent when missing.
bool prepare_private_folder(const std::string& folder) {
  const std::string parent = parent_folder(folder);
  // mkdir() makes one level only, so the parent comes first. A missing grandparent makes this
  // fail.
  if (parent.empty() || !make_folder(parent) || !make_folder(folder)) return false;
  return private_folder(folder);
}

// All tests use the open descriptor, so they hold for the very file that is read even if the path
// is replaced meanwhile. The size is bounded before the buffer is allocated. The caller keeps
// ownership of `fd` and closes it.
std::optional<std::string> read_bounded_file(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
      (status.st_mode & kOthersMayWrite) != 0 ||
      static_cast<uint64_t>(status.st_size) > FontCatalogueCodec::kMaxBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before its measured size, which counts as a failure just as an
    // error does.
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  // A file that grew while it was read is not the one measured.
  char extra = 0;
  if (::read(fd, &extra, 1) != 0) return std::nullopt;
  return bytes;
}

// write() may accept only part of the bytes, so the loop continues from `done` until the whole
// string is out.
bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string user_cache_folder() {
  const char* cache_home = std::getenv("XDG_CACHE_HOME");
  // A relative value is skipped as if it were unset, so the cache location never depends on the
  // working directory.
  if (cache_home && cache_home[0] == '/') return cache_home;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache";
  return {};
}

std::optional<StoredCatalogue> current_catalogue(const FontCatalogueSource& source,
                                                 const std::vector<FontSourceEntry>& folders) {
  if (source.cache_path.empty()) return std::nullopt;
  std::optional<StoredCatalogue> stored = FontCatalogueCache::read(source.cache_path);
  if (!stored) return std::nullopt;
  // Both stamps are needed: editing a font file in place leaves its folder's modification time
  // alone. The folder comparison comes first, so the files are examined only when the folders
  // agree.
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
    // One missing header gives up the whole list, so a cached catalogue is never a partial one.
    if (!header) return std::nullopt;
    // The lookup above needs face.path, so the face may be moved only after it.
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
  // Passes a copy, because catalogued_faces() moves the faces out of its argument and `fonts` is
  // still to be returned.
  std::optional<std::vector<CataloguedFace>> faces = catalogued_faces(fonts);
  if (!faces) {
    log_format(kLogDebug, "Font catalogue not cached: header metrics were not all kept");
    return fonts;
  }
  scanned.faces = std::move(*faces);
  FontCatalogueCache::write(source.cache_path, scanned);
  return fonts;
}

}  // namespace

FontCatalogueSource FontCatalogueCache::system_source() {
  const std::string cache_folder = user_cache_folder();
  FontCatalogueSource source;
  if (!cache_folder.empty()) {
    // Without a usable cache folder the path stays empty, which turns off both reading and writing
    // of the cache.
    source.cache_path = cache_folder + "/" + kCacheFolderName + "/" + kCacheFileName;
  }
  source.font_folders = FontFileEnumerator::font_directories();
  // Kept as a callable so that the font files are enumerated only when a scan is needed; a cache
  // hit never calls it.
  source.font_files = [] { return FontFileEnumerator::enumerate(); };
  return source;
}

std::vector<FontInfo> FontCatalogueCache::load(const FontCatalogueSource& source) {
  std::vector<FontSourceEntry> folders = FontSourceStamps::folders(source.font_folders);
  std::optional<StoredCatalogue> stored = current_catalogue(source, folders);
  if (!stored) return scan_and_store(source, std::move(folders));
  std::vector<FontInfo> fonts;
  fonts.reserve(stored->faces.size());
  for (CataloguedFace& entry : stored->faces) {
    // Must run before the move below, which takes the path out of entry.face.
    remember_header_metrics(entry.face.path, entry.face.face_index, entry.header);
    fonts.push_back(std::move(entry.face));
  }
  log_format(kLogDebug, "Font catalogue read from {}: {} faces", source.cache_path, fonts.size());
  return fonts;
}

std::optional<StoredCatalogue> FontCatalogueCache::read(const std::string& path) {
  if (!private_folder(parent_folder(path))) return std::nullopt;
  // O_NOFOLLOW makes the open fail when the last path component is a link. A file that can't be
  // opened, as on a first run, returns without a log line.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes = read_bounded_file(fd);
  ::close(fd);
  std::optional<StoredCatalogue> catalogue;
  if (bytes) catalogue = FontCatalogueCodec::decode(*bytes);
  if (!catalogue) log_format(kLogInfo, "Font catalogue cache ignored (damaged or foreign): {}", path);
  return catalogue;
}

bool FontCatalogueCache::write(const std::string& path, const StoredCatalogue& catalogue) {
  const std::string folder = parent_folder(path);
  if (!prepare_private_folder(folder)) {
    log_format(kLogInfo, "Font catalogue not cached: no private cache folder at {}", folder);
    return false;
  }
  const std::string bytes = FontCatalogueCodec::encode(catalogue);
  // read_bounded_file() and the decoder both refuse anything larger, so writing it would only
  // cause a rescan each time.
  if (bytes.size() > FontCatalogueCodec::kMaxBytes) return false;
  // The temporary file sits in the target's own folder, so rename() stays on one file system and
  // replaces the old cache in one step: a reader opens either the old file or the complete new
  // one. mkstemp() fills in the X's in place, and `temporary` then holds the real name.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // created 0600
  if (fd < 0) {
    log_format(kLogInfo, "Font catalogue not cached: {}: {}", folder, std::strerror(errno));
    return false;
  }
  const bool written = write_all(fd, bytes);
  // Closed even after a failed write, so the descriptor isn't leaked. close() can itself report a
  // write error, so its result decides too whether the rename is tried.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    log_format(kLogInfo, "Font catalogue not cached: writing {} failed", path);
    return false;
  }
  return true;
}

}  // namespace morvent::base
