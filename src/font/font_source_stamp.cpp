#include "font/font_source_stamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace morvent::base {
namespace {

namespace fs = std::filesystem;

// Bounds of one folder walk: a deeper or larger tree is a broken or hostile folder, and the
// stamp of a partial walk never matches a stored one.
constexpr int kMaxWalkDepth = 32;
constexpr std::size_t kMaxFoldersPerRoot = 20000;

int64_t nanoseconds(const struct timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

void add_folder_tree(const std::string& root, std::vector<FontSourceEntry>& out) {
  std::optional<FontSourceEntry> root_entry = FontSourceStamps::entry(root);
  if (!root_entry) return;
  out.push_back(std::move(*root_entry));
  std::error_code error;
  const auto options = fs::directory_options::follow_directory_symlink |
                       fs::directory_options::skip_permission_denied;
  fs::recursive_directory_iterator it(root, options, error);
  if (error) return;
  std::unordered_set<std::string> visited = {fs::weakly_canonical(root, error).string()};
  std::size_t count = 0;
  for (fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) return;
    if (!it->is_directory(error) || error) continue;
    const bool first_visit = visited.insert(fs::weakly_canonical(it->path(), error).string()).second;
    if (!first_visit || it.depth() >= kMaxWalkDepth) it.disable_recursion_pending();
    if (!first_visit) continue;
    std::optional<FontSourceEntry> folder = FontSourceStamps::entry(it->path().string());
    if (folder) out.push_back(std::move(*folder));
    if (++count >= kMaxFoldersPerRoot) return;
  }
}

}  // namespace

std::optional<FontSourceEntry> FontSourceStamps::entry(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FontSourceEntry{path, static_cast<int64_t>(status.st_size), nanoseconds(status.st_mtim)};
}

std::vector<FontSourceEntry> FontSourceStamps::folders(const std::vector<std::string>& roots) {
  std::vector<FontSourceEntry> out;
  for (const std::string& root : roots) add_folder_tree(root, out);
  // Directory reading order is the file system's: the stamp does not depend on it.
  std::sort(out.begin(), out.end(),
            [](const FontSourceEntry& a, const FontSourceEntry& b) { return a.path < b.path; });
  return out;
}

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
    if (entry(stored.path) != stored) return false;
  }
  return true;
}

}  // namespace morvent::base
