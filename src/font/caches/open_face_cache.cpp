#include "font/caches/open_face_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace morvent::base {

class OpenFaceCache::MappedFile {
 public:
  MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() { ::munmap(data_, size_); }

  const FT_Byte* bytes() const { return static_cast<const FT_Byte*>(data_); }
  FT_Long size() const { return static_cast<FT_Long>(size_); }

 private:
  void* data_;
  std::size_t size_;
};

OpenFaceCache::Entry& OpenFaceCache::Entry::operator=(Entry&& other) noexcept {
  face.reset();
  path = std::move(other.path);
  face_index = other.face_index;
  stamp = other.stamp;
  file = std::move(other.file);
  face = std::move(other.face);
  first_map = other.first_map;
  return *this;
}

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
    std::rotate(hit, hit + 1, entries_.end());
    return entries_.back().face.get();
  }
  if (!library_) library_ = make_own_ft_library();
  if (!library_) return nullptr;
  Entry entry = open_entry(path, face_index, stamp);
  return entry.face ? keep(std::move(entry)) : nullptr;
}

bool OpenFaceCache::holds(const std::string& path, long face_index) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.face_index == face_index && entry.path == path;
  });
}

std::shared_ptr<const OpenFaceCache::MappedFile> OpenFaceCache::mapping_of(const std::string& path,
                                                                           const FileStamp& stamp) const {
  for (const Entry& entry : entries_) {
    if (entry.file && entry.path == path && same_file(entry.stamp, stamp)) return entry.file;
  }
  if (stamp.size <= 0) return nullptr;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  // Only the file stamped is mapped at the stamped size: one replaced or cut short since would
  // be read past its end.
  struct stat opened {};
  if (::fstat(descriptor, &opened) != 0 ||
      !same_file({opened.st_dev, opened.st_ino, opened.st_size, opened.st_mtim}, stamp)) {
    ::close(descriptor);
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(stamp.size);
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  ::close(descriptor);
  if (data == MAP_FAILED) return nullptr;
  return std::make_shared<const MappedFile>(data, size);
}

OpenFaceCache::Entry OpenFaceCache::open_entry(const std::string& path, long face_index, const FileStamp& stamp) {
  Entry entry;
  entry.path = path;
  entry.face_index = face_index;
  entry.stamp = stamp;
  entry.file = mapping_of(path, stamp);
  FT_Face face = nullptr;
  if (entry.file &&
      FT_New_Memory_Face(library_.get(), entry.file->bytes(), entry.file->size(), face_index, &face) == 0) {
    entry.face.reset(face);
    return entry;
  }
  // FreeType finds some faces only through their path, such as those of resource forks.
  entry.file.reset();
  if (FT_New_Face(library_.get(), path.c_str(), face_index, &face) == 0) entry.face.reset(face);
  return entry;
}

FT_Face OpenFaceCache::keep(Entry entry) {
  if (entry.face->charmap == nullptr || capacity_ == 0) {
    uncached_ = std::move(entry);
    return uncached_.face.get();
  }
  if (entries_.size() >= capacity_) entries_.erase(entries_.begin());
  entry.first_map = entry.face->charmap;
  entries_.push_back(std::move(entry));
  return entries_.back().face.get();
}

void OpenFaceCache::clear() {
  entries_.clear();
  uncached_ = {};
}

}  // namespace morvent::base
