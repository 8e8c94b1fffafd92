/*
 * Keeps FreeType faces open between requests, found again by path and face index. Each open first
 * reads the file's stat stamp, so a file replaced on disk is loaded anew and a missing one gives
 * null. entries_ runs from least to most recently used: a hit moves to the back and eviction takes
 * the front. The cache owns the faces it returns, so a later open or a clear may close an earlier
 * pointer.
 */
#include "font/open_face_cache.h"

#include <algorithm>
#include <utility>

namespace morvent::base {

bool OpenFaceCache::read_stamp(const std::string& path, FileStamp& stamp) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  stamp = {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
  return true;
}

bool OpenFaceCache::same_file(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

FT_Face OpenFaceCache::open(const std::string& path, long face_index) {
  FileStamp stamp;
  if (path.empty() || !read_stamp(path, stamp)) return nullptr;
  auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.face_index == face_index && entry.path == path;
  });
  if (hit != entries_.end() && !same_file(hit->stamp, stamp)) {
    entries_.erase(hit);
    hit = entries_.end();
  }
  if (hit != entries_.end()) {
    // A symbol lookup may have left another map selected.
    if (hit->face->charmap != hit->first_map) FT_Set_Charmap(hit->face.get(), hit->first_map);
    // With entries A B C, a hit on A leaves B C A, so B is now first to be evicted.
    std::rotate(hit, hit + 1, entries_.end());
    return entries_.back().face.get();
  }
  if (!library_) library_ = make_own_ft_library();
  FT_Face face = nullptr;
  if (!library_ || FT_New_Face(library_.get(), path.c_str(), face_index, &face) != 0) return nullptr;
  return keep(FtFacePtr(face), path, face_index, stamp);
}

bool OpenFaceCache::holds(const std::string& path, long face_index) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.face_index == face_index && entry.path == path;
  });
}

FT_Face OpenFaceCache::keep(FtFacePtr face, const std::string& path, long face_index, const FileStamp& stamp) {
  // Such a face lives in the single uncached_ slot, and the next one of its kind closes it.
  if (face->charmap == nullptr || capacity_ == 0) {
    uncached_ = std::move(face);
    return uncached_.get();
  }
  if (entries_.size() >= capacity_) entries_.erase(entries_.begin());
  FT_CharMap first_map = face->charmap;
  entries_.push_back({path, face_index, stamp, std::move(face), first_map});
  return entries_.back().face.get();
}

void OpenFaceCache::clear() {
  entries_.clear();
  uncached_.reset();
}

}  // namespace morvent::base
