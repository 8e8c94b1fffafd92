/*
 * Records path, size and modification time of font files and folders, so that a later check can
 * tell whether they changed without reading any font. folders walks whole trees and keeps only the
 * folders, whose times change when an entry is added, removed or renamed in them; files covers the
 * listed files themselves. unchanged stats the stored entries again and compares.
 */
#include "font/font_source_stamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace morvent::base {
namespace {

namespace fs = std::filesystem;

// Bounds of one folder walk: a deeper or larger tree is a broken or hostile folder, and the
// stamp of a partial walk never matches a stored one.
constexpr int kMaxWalkDepth = 32;
constexpr std::size_t kMaxFoldersPerRoot = 20000;

// Widened before multiplying, so the product is 64-bit whatever the width of time_t: 2 s and 5 ns
// give 2000000005.
int64_t nanoseconds(const struct timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FontSourceEntry make_entry(const std::string& path, const struct stat& status) {
  return FontSourceEntry{path, static_cast<int64_t>(status.st_size), nanoseconds(status.st_mtim)};
}

// A folder's identity on its file system: two paths of one folder (through a link) share it.
using FolderIdentity = std::pair<dev_t, ino_t>;

struct FolderIdentityHash {
  std::size_t operator()(const FolderIdentity& identity) const {
    return std::hash<dev_t>()(identity.first) * 31 + std::hash<ino_t>()(identity.second);
  }
};

void add_folder_tree(const std::string& root, std::vector<FontSourceEntry>& out) {
  struct stat root_status {};
  if (::stat(root.c_str(), &root_status) != 0) return;
  out.push_back(make_entry(root, root_status));
  std::error_code error;
  const auto options = fs::directory_options::follow_directory_symlink |
                       fs::directory_options::skip_permission_denied;
  fs::recursive_directory_iterator it(root, options, error);
  if (error) return;
  std::unordered_set<FolderIdentity, FolderIdentityHash> visited = {{root_status.st_dev, root_status.st_ino}};
  std::size_t count = 0;
  for (fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) return;
    if (!it->is_directory(error) || error) continue;
    const std::string path = it->path().string();
    struct stat status {};
    const bool readable = ::stat(path.c_str(), &status) == 0;
    // A link back to the root or to a folder already seen finds its identity in the set, so it is
    // neither listed nor entered, which keeps link loops finite.
    const bool first_visit = readable && visited.insert({status.st_dev, status.st_ino}).second;
    // Children of the root have depth 0; a folder at depth 32 is listed but not entered.
    if (!first_visit || it.depth() >= kMaxWalkDepth) it.disable_recursion_pending();
    if (!first_visit) continue;
    out.push_back(make_entry(path, status));
    if (++count >= kMaxFoldersPerRoot) return;
  }
}

}  // namespace

std::optional<FontSourceEntry> FontSourceStamps::entry(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return make_entry(path, status);
}

std::vector<FontSourceEntry> FontSourceStamps::folders(const std::vector<std::string>& roots) {
  std::vector<FontSourceEntry> out;
  for (const std::string& root : roots) add_folder_tree(root, out);
  // Directory reading order is the file system's: the stamp does not depend on it.
  std::sort(out.begin(), out.end(),
            [](const FontSourceEntry& a, const FontSourceEntry& b) { return a.path < b.path; });
  return out;
}

// Keeps the caller's order but leaves out files for which stat fails, so positions need not match
// those in paths.
std::vector<FontSourceEntry> FontSourceStamps::files(const std::vector<std::string>& paths) {
  std::vector<FontSourceEntry> out;
  out.reserve(paths.size());
  for (const std::string& path : paths) {
    if (std::optional<FontSourceEntry> file = entry(path)) out.push_back(std::move(*file));
  }
  return out;
}

bool FontSourceStamps::unchanged(const std::vector<FontSourceEntry>& entries) {
  for (const FontSourceEntry& stored : entries) {
    // A path that is gone yields an empty optional, which is unequal to any stored entry and so
    // counts as changed.
    if (entry(stored.path) != stored) return false;
  }
  return true;
}

}  // namespace morvent::base
