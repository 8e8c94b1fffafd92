/*
 * Gives each thread a FreeType library of its own and opens faces from files or memory with it.
 * The library is created on the first request, and open_ft_face and MemoryFace::open both take it
 * from thread_ft_library. Closing a library also destroys its faces, so a face must be closed
 * before its thread's library is released.
 */
#include "font/ft_library.h"

#include <utility>

namespace morvent::base {
namespace {

// One thread's library, closed at thread exit.
class ThreadLibrary {
 public:
  ThreadLibrary() = default;
  ThreadLibrary(const ThreadLibrary&) = delete;
  ThreadLibrary& operator=(const ThreadLibrary&) = delete;
  ~ThreadLibrary() { release(); }

  FT_Library get() {
    // A failed start leaves null, so the next call tries again.
    if (library_ == nullptr && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    return library_;
  }
  void release() {
    if (library_ != nullptr) FT_Done_FreeType(library_);
    library_ = nullptr;
  }

 private:
  FT_Library library_ = nullptr;
};

ThreadLibrary& thread_library() {
  thread_local ThreadLibrary library;
  return library;
}

}  // namespace

FT_Library thread_ft_library() { return thread_library().get(); }

void release_thread_ft_library() { thread_library().release(); }

FtLibraryPtr make_own_ft_library() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  return FtLibraryPtr(library);
}

FtFacePtr open_ft_face(const std::string& path, long face_index) {
  FT_Library library = thread_ft_library();
  if (!library || path.empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), face_index, &face) != 0) return nullptr;
  return FtFacePtr(face);
}

// The old face goes first because it still reads the old bytes; moving the members in declared
// order would free those bytes under it.
MemoryFace& MemoryFace::operator=(MemoryFace&& other) noexcept {
  face_.reset();
  bytes_ = std::move(other.bytes_);
  face_ = std::move(other.face_);
  return *this;
}

MemoryFace MemoryFace::open(std::vector<unsigned char> bytes, long face_index) {
  MemoryFace result;
  FT_Library library = thread_ft_library();
  FT_Face face = nullptr;
  if (library == nullptr || bytes.empty() ||
      FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), face_index, &face) != 0) {
    return result;
  }
  result.bytes_ = std::move(bytes);  // a moved vector keeps its buffer, which the face reads
  result.face_.reset(face);
  return result;
}

}  // namespace morvent::base
