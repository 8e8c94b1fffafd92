/*
 * Builds the lists of font folders and font files that the rest of the program works from. Folders
 * come from fontconfig, the environment and the home folder; files come from fontconfig's own list
 * and from a recursive walk of the folders handed in. Both lists go through the same last step:
 * each path is made canonical and kept only the first time it is seen, so links to one target
 * collapse into one entry. File-system calls report through error codes, and an interrupted call
 * is retried a bounded number of times. No state is kept here between calls apart from the
 * constant extension set.
 */
#include "font/font_file_enumerator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "font/caches/fontconfig_folder_cache.h"
#include "font/fontconfig_handles.h"
#include "model/vel_logger.h"

namespace morvent::base {
namespace {

namespace fs = std::filesystem;

// File-system calls interrupted by a signal are tried this often in all.
constexpr int kFileSystemAttempts = 3;
// Bounds of one folder scan: a deeper tree or a larger one is a broken or hostile folder.
constexpr int kMaxScanDepth = 32;
constexpr std::size_t kMaxFilesPerFolder = 200000;

const std::set<std::string>& font_extensions() {
  static const std::set<std::string> extensions = {".ttf", ".ttc", ".otf",
                                                   ".otc", ".woff", ".woff2"};
  return extensions;
}

bool interrupted(const std::error_code& error) {
  return error == std::errc::interrupted;
}

// Retries only after an interruption. On failure it hands back the path as given, so callers
// always have something to use as a key, though it may then not be canonical.
fs::path canonical_path_with_retry(const fs::path& path) {
  for (int attempt = 0; attempt < kFileSystemAttempts; ++attempt) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    if (!error) return canonical;
    if (!interrupted(error)) break;
  }
  return path;
}

// Links are followed, so a link to a folder counts as one. A missing folder gives false, as does
// one that is still interrupted at the last attempt.
bool is_directory_with_retry(const fs::path& path) {
  for (int attempt = 0; attempt < kFileSystemAttempts; ++attempt) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (!error) return fs::is_directory(status);
    if (!interrupted(error)) return false;
  }
  return false;
}

std::string environment_value(const char* key) {
  const char* value = std::getenv(key);
  return value ? std::string(value) : std::string();
}

// The XDG user font folder and the traditional ~/.fonts.
std::vector<fs::path> user_folders() {
  std::vector<fs::path> folders;
  std::string data_home = environment_value("XDG_DATA_HOME");
  std::string home = environment_value("HOME");
  // A relative XDG_DATA_HOME is ignored as if unset. With "/data" the folder is /data/fonts; with
  // "data" or nothing it is .local/share/fonts below HOME.
  if (!data_home.empty() && fs::path(data_home).is_absolute()) {
    folders.push_back(fs::path(data_home) / "fonts");
  } else if (!home.empty()) {
    folders.push_back(fs::path(home) / ".local/share/fonts");
  }
  if (!home.empty()) folders.push_back(fs::path(home) / ".fonts");
  return folders;
}

// The files of the faces fontconfig lists (TrueType and OpenType outlines only, see
// current_fontconfig).
std::vector<std::string> fontconfig_font_files() {
  std::vector<std::string> files;
  FcConfigPtr config = current_fontconfig();
  if (!config) return files;
  // A pattern without properties matches every font, and the object set limits what is returned
  // for each to its file name.
  FcPatternPtr pattern(FcPatternCreate());
  FcObjectSetPtr objects(FcObjectSetBuild(FC_FILE, nullptr));
  if (!pattern || !objects) return files;
  FcFontSetPtr set(FcFontList(config.get(), pattern.get(), objects.get()));
  if (!set) return files;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    // The string belongs to the pattern, so it is copied before the font set is released on
    // return.
    files.emplace_back(reinterpret_cast<const char*>(file));
  }
  return files;
}

// One pass over the tree below `folder`; false when a step was interrupted and the scan should
// start again.
bool scan_directory_once(const fs::path& folder, std::vector<std::string>& out,
                         std::size_t& found) {
  std::error_code error;
  const auto options = fs::directory_options::follow_directory_symlink |
                       fs::directory_options::skip_permission_denied;
  fs::recursive_directory_iterator it(folder, options, error);
  // An error other than an interruption counts as a finished scan: trying an unreadable folder
  // again would not help.
  if (error) return !interrupted(error);
  // The root is entered in the set up front, so that a link leading back to it is not walked a
  // second time.
  std::unordered_set<std::string> visited_folders = {canonical_path_with_retry(folder).string()};
  for (fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) return !interrupted(error);
    std::error_code status_error;
    fs::file_status status = it->status(status_error);
    if (status_error) {
      // An interruption gives up this pass for a new one; any other failure costs only this entry.
      if (interrupted(status_error)) return false;
      continue;
    }
    if (fs::is_directory(status)) {
      // A link back up the tree would be followed forever: enter each folder once.
      bool first_visit = visited_folders.insert(canonical_path_with_retry(it->path()).string()).second;
      // Entries directly in the root have depth 0. A folder at depth 32 is still visited as an
      // entry, but its contents are not read.
      if (!first_visit || it.depth() >= kMaxScanDepth) it.disable_recursion_pending();
      continue;
    }
    if (!fs::is_regular_file(status)) continue;
    const std::string path = it->path().string();
    // The name tested is that of the entry, not of a link's target: a link "a.ttf" to a file
    // without an extension is taken.
    if (!FontFileEnumerator::is_font_file(path)) continue;
    if (++found > kMaxFilesPerFolder) {
      log_format(kLogWarning, "Font folder scan stopped after {} files: {}", kMaxFilesPerFolder,
                 folder.string());
      return true;
    }
    out.push_back(path);
  }
  return true;
}

}  // namespace

std::vector<std::string> FontFileEnumerator::font_directories() {
  std::vector<fs::path> candidates;
  for (std::string& folder : FontconfigFolderCache::system_folders()) candidates.emplace_back(std::move(folder));
  for (fs::path& folder : user_folders()) candidates.push_back(std::move(folder));

  std::vector<std::string> folders;
  std::unordered_set<std::string> seen;
  for (const fs::path& candidate : candidates) {
    if (!is_directory_with_retry(candidate)) continue;
    // Made canonical before the duplicate check: if ~/.fonts links to ~/.local/share/fonts, one
    // entry remains, at the position of the earlier candidate.
    std::string canonical = canonical_path_with_retry(candidate).string();
    if (seen.insert(canonical).second) folders.push_back(std::move(canonical));
  }
  return folders;
}

// The count runs on across attempts, so the file bound holds for all passes together. When the
// last attempt is interrupted too, the files appended so far stay and no error is reported.
void FontFileEnumerator::scan_directory(const std::string& folder, std::vector<std::string>& out) {
  std::size_t found = 0;
  for (int attempt = 0; attempt < kFileSystemAttempts; ++attempt) {
    if (scan_directory_once(folder, out, found)) return;
  }
}

bool FontFileEnumerator::is_font_file(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  const std::size_t dot = name.rfind('.');
  // A name that only starts with a full stop, such as ".ttf", is a hidden file without an
  // extension. "Sans.TTF" gives ".ttf" and passes; "a.ttf.bak" gives ".bak" and does not.
  if (dot == std::string::npos || dot == 0) return false;
  std::string extension = name.substr(dot);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return font_extensions().count(extension) != 0;
}

std::vector<std::string> FontFileEnumerator::enumerate(const std::vector<std::string>& folders) {
  std::vector<std::string> found = fontconfig_font_files();
  for (const std::string& folder : folders) scan_directory(folder, found);

  std::vector<std::string> files;
  files.reserve(found.size());
  std::unordered_set<std::string> seen;
  for (const std::string& path : found) {
    std::string canonical = canonical_path_with_retry(path).string();
    if (seen.insert(canonical).second) files.push_back(std::move(canonical));
  }
  // Sorting makes the result independent of the order in which fontconfig and the directory walk
  // deliver the files.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace morvent::base
