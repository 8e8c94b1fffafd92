#include "font/caches/font_source_stamp.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <utility>

namespace morvent::base {
namespace {

// Bounds of one folder walk: a deeper or larger tree is a broken or hostile folder, and the
// stamp of a partial walk never matches a stored one.
constexpr int kMaxWalkDepth = 32;
constexpr std::size_t kMaxFoldersPerRoot = 20000;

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

std::string child_path(const std::string& folder, const char* name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + '/' + name;
}

// Lists the folders below a root depth first, in the file system's reading order, following
// links and entering each folder once. Names are read with readdir: a font tree's many files
// cost no path objects and, for plain files, no system call.
class FolderTreeWalk {
 public:
  explicit FolderTreeWalk(std::vector<FontSourceEntry>& out) : out_(out) {}

  void run(const std::string& root) {
    struct stat status {};
    if (::stat(root.c_str(), &status) != 0) return;
    out_.push_back(make_entry(root, status));
    visited_.insert({status.st_dev, status.st_ino});
    walk(root, 0);
  }

 private:
  struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
  };

  // False when the walk must stop: a folder that cannot be read for another reason than
  // permission, or the folder bound.
  bool walk(const std::string& folder, int depth) {
    std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.c_str()));
    if (!directory) return errno == EACCES;
    while (true) {
      errno = 0;
      const dirent* item = ::readdir(directory.get());
      if (item == nullptr) return errno == 0;
      if (!may_be_folder(*item)) continue;
      const std::string path = child_path(folder, item->d_name);
      struct stat status {};
      if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
      if (!visited_.insert({status.st_dev, status.st_ino}).second) continue;
      out_.push_back(make_entry(path, status));
      if (++count_ >= kMaxFoldersPerRoot) return false;
      if (depth < kMaxWalkDepth && !walk(path, depth + 1)) return false;
    }
  }

  static bool may_be_folder(const dirent& item) {
    if (std::strcmp(item.d_name, ".") == 0 || std::strcmp(item.d_name, "..") == 0) return false;
    return item.d_type == DT_DIR || item.d_type == DT_LNK || item.d_type == DT_UNKNOWN;
  }

  std::vector<FontSourceEntry>& out_;
  std::unordered_set<FolderIdentity, FolderIdentityHash> visited_;
  std::size_t count_ = 0;
};

}  // namespace

std::optional<FontSourceEntry> FontSourceStamps::entry(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return make_entry(path, status);
}

std::vector<FontSourceEntry> FontSourceStamps::folders(const std::vector<std::string>& roots) {
  std::vector<FontSourceEntry> out;
  for (const std::string& root : roots) FolderTreeWalk(out).run(root);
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
