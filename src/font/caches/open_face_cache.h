#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "font/ft_library.h"

namespace morvent::base {

// The faces a caller opened last, kept open so that loading more metrics of the same face does
// not parse its file again. Each face comes back as freshly opened faces are: its first
// character map selected; a file that was replaced, changed or removed is opened again. The
// faces held of one version of a file read one mapping of it, so the pages they share are
// resident once. The cache owns its FreeType library; it is not thread-safe, so its owner
// serialises every call and every use of a face it returned.
class OpenFaceCache {
 public:
  explicit OpenFaceCache(std::size_t capacity) : capacity_(capacity) {}

  // Face `face_index` of `path`, valid until the next call or clear(); null when it does not
  // open.
  FT_Face open(const std::string& path, long face_index);
  // Whether face `face_index` of `path` is held open (its file is not checked).
  bool holds(const std::string& path, long face_index) const;
  // Closes every face, so that changed files are read again.
  void clear();

 private:
  // What tells one version of a file from another.
  struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
  };
  // One version of a file, mapped read-only; unmapped with its last face.
  class MappedFile;
  struct Entry {
    Entry() = default;
    Entry(Entry&&) noexcept = default;
    // Closes the face it holds before it lets go of that face's mapping.
    Entry& operator=(Entry&& other) noexcept;

    std::string path;
    long face_index = 0;
    FileStamp stamp;
    std::shared_ptr<const MappedFile> file;  // declared before the face: unmapped after it; null
                                             // for a face FreeType opened from the path
    FtFacePtr face;
    FT_CharMap first_map = nullptr;
  };

  static bool read_stamp(const std::string& path, FileStamp& stamp);
  static bool same_file(const FileStamp& a, const FileStamp& b);
  // The mapping a held face of this version of the file reads, else a new one; null when the
  // file cannot be mapped.
  std::shared_ptr<const MappedFile> mapping_of(const std::string& path, const FileStamp& stamp) const;
  // Face `face_index` of the file's mapping, else of its path; null when neither opens.
  Entry open_entry(const std::string& path, long face_index, const FileStamp& stamp);
  FT_Face keep(Entry entry);

  std::size_t capacity_;
  FtLibraryPtr library_;      // declared before the faces: closed after them
  std::vector<Entry> entries_;  // least recently used first
  Entry uncached_;            // a face opened without a character map, which cannot be restored
};

}  // namespace morvent::base
