/*
 * Answers which font folders fontconfig reads, from a cache file while its stamps match and from
 * fontconfig itself otherwise. A lookup decodes the file, compares the recorded environment and
 * stamps each recorded configuration path again; a difference sends it to the `configure`
 * callback, whose result is written back and returned. The stored and the fresh side stamp paths
 * through one helper, so a path absent both times compares equal.
 */
#include "font/caches/fontconfig_folder_cache.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "font/fontconfig_handles.h"
#include "font/caches/private_cache_file.h"
#include "model/vel_logger.h"

namespace morvent::base {
namespace {

namespace fs = std::filesystem;

constexpr char kCacheFileName[] = "font-folders";
// Stamp of a configuration path that did not exist: creating it changes the configuration.
constexpr int64_t kAbsentSize = -1;

// An unreadable path gets size -1 and time 0, so it never equals the entry of an empty file, whose
// size is 0.
FontSourceEntry stamp_of(const std::string& path) {
  std::optional<FontSourceEntry> entry = FontSourceStamps::entry(path);
  return entry ? *entry : FontSourceEntry{path, kAbsentSize, 0};
}

std::vector<std::string> string_list(FcStrList* raw) {
  FcStrListPtr list(raw);
  std::vector<std::string> values;
  if (!list) return values;
  while (const FcChar8* value = FcStrListNext(list.get())) {
    // The pointer belongs to fontconfig, so the text is copied before the list is released.
    values.emplace_back(reinterpret_cast<const char*>(value));
  }
  return values;
}

// Strictly inside: "/a/fonts" holds "/a/fonts/x" but not "/a/fonts-old", because the character
// after the prefix must be a slash. A folder that itself ends in a slash, such as "/", needs no
// second one. A path is not inside itself.
bool inside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (folder.back() == '/' || path[folder.size()] == '/');
}

// The font folders fontconfig reads, without the sub-folders it lists below them (a folder's
// files are found by scanning it recursively).
std::vector<std::string> outermost_folders(const std::vector<std::string>& all) {
  std::vector<std::string> folders;
  for (const std::string& folder : all) {
    // The search may include the folder itself, since `inside` is false for equal paths. For the
    // same reason a folder listed twice stays twice. The order fontconfig gave is kept.
    const bool nested = std::any_of(all.begin(), all.end(), [&folder](const std::string& other) {
      return inside(folder, other);
    });
    if (!nested) folders.push_back(folder);
  }
  return folders;
}

// Where the stock configuration looks for the user's own files; absent ones are stamped too.
std::vector<std::string> user_configuration_paths() {
  std::vector<std::string> paths;
  const char* home = std::getenv("HOME");
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  std::string config_folder;
  // Only an absolute value counts; an unset, empty or relative one falls back to HOME. With
  // HOME=/home/u alone, the first path is "/home/u/.config/fontconfig/fonts.conf".
  if (config_home && config_home[0] == '/') {
    config_folder = config_home;
  } else if (home && home[0] == '/') {
    config_folder = std::string(home) + "/.config";
  }
  if (!config_folder.empty()) {
    paths.push_back(config_folder + "/fontconfig/fonts.conf");
    paths.push_back(config_folder + "/fontconfig/conf.d");
  }
  // These two places depend on HOME alone, so they are listed even when XDG_CONFIG_HOME chose the
  // folder above.
  if (home && home[0] == '/') {
    paths.push_back(std::string(home) + "/.fonts.conf");
    paths.push_back(std::string(home) + "/.fonts.conf.d");
  }
  return paths;
}

// The configuration files and folders fontconfig read, the folders holding those files (an
// optional file added beside them changes a folder's stamp) and the user's places.
std::vector<std::string> configuration_paths(FcConfig* config) {
  std::vector<std::string> files = string_list(FcConfigGetConfigFiles(config));
  std::vector<std::string> paths = string_list(FcConfigGetConfigDirs(config));
  // Files in one folder repeat their parent here; `stamped` removes the repeats.
  for (const std::string& file : files) paths.push_back(fs::path(file).parent_path().string());
  paths.insert(paths.end(), files.begin(), files.end());
  for (std::string& path : user_configuration_paths()) paths.push_back(std::move(path));
  return paths;
}

std::optional<StoredFontFolders> read_fontconfig() {
  FcConfigPtr config = current_fontconfig();
  if (!config) return std::nullopt;
  std::vector<std::string> folders = outermost_folders(string_list(FcConfigGetFontDirs(config.get())));
  StoredFontFolders stored = FontconfigFolderCache::stamped(std::move(folders), configuration_paths(config.get()));
  // The configuration is built once per process: it reflects the environment of that moment.
  stored.environment = current_fontconfig_environment();
  return stored;
}

std::optional<StoredFontFolders> read_cache(const std::string& cache_path) {
  // The size limit is passed to the read, so the decoder is given no more than the codec accepts.
  // An undecodable file ends as nullopt, just like a missing one, and the caller then asks
  // fontconfig.
  std::optional<std::string> bytes = PrivateCacheFile::read(cache_path, FontCatalogueCodec::kMaxBytes);
  if (!bytes) return std::nullopt;
  std::optional<StoredFontFolders> stored = FontCatalogueCodec::decode_folders(*bytes);
  if (!stored) log_format(kLogInfo, "Font folder cache ignored (damaged or foreign): {}", cache_path);
  return stored;
}

}  // namespace

std::vector<std::string> FontconfigFolderCache::folders(const std::string& cache_path,
                                                        const Configuration& configure) {
  if (!cache_path.empty()) {
    std::optional<StoredFontFolders> stored = read_cache(cache_path);
    if (stored && current(*stored)) return std::move(stored->folders);
    if (stored) log_format(kLogDebug, "Font folder cache is stale: {}", cache_path);
  }
  std::optional<StoredFontFolders> configured = configure();
  // Nothing is written in this case, so an earlier cache file is left as it was and the next call
  // tries again.
  if (!configured) return {};
  // The result of the write is not checked: the folders are already known, and a failure only
  // means that a later process loads the configuration again.
  if (!cache_path.empty()) PrivateCacheFile::write(cache_path, FontCatalogueCodec::encode_folders(*configured));
  return std::move(configured->folders);
}

std::vector<std::string> FontconfigFolderCache::system_folders() {
  return folders(PrivateCacheFile::path(kCacheFileName), read_fontconfig);
}

StoredFontFolders FontconfigFolderCache::stamped(std::vector<std::string> folders,
                                                 std::vector<std::string> configuration_paths) {
  // `std::unique` drops only neighbouring repeats, so the sort must come first. Each path left
  // costs one stamp here and up to one in every later `current`.
  std::sort(configuration_paths.begin(), configuration_paths.end());
  configuration_paths.erase(std::unique(configuration_paths.begin(), configuration_paths.end()),
                            configuration_paths.end());
  StoredFontFolders stored;
  stored.folders = std::move(folders);
  for (const std::string& path : configuration_paths) stored.configuration.push_back(stamp_of(path));
  stored.environment = fontconfig_environment();
  return stored;
}

bool FontconfigFolderCache::current(const StoredFontFolders& stored) {
  // Compared before any path is stamped, so a changed environment ends the check early. The stamps
  // after it stop at the first mismatch.
  if (stored.environment != fontconfig_environment()) return false;
  return std::all_of(stored.configuration.begin(), stored.configuration.end(),
                     [](const FontSourceEntry& entry) { return stamp_of(entry.path) == entry; });
}

}  // namespace morvent::base
