#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

namespace morvent::base {

// The calling thread's FreeType library, owned by the font layer: created on first use and
// closed at thread exit or by release_thread_ft_library(); null when FreeType cannot be
// initialised. Every function that opens a face takes its library from here and closes the
// face before returning, so no FreeType object is shared between threads or outlives a call.
FT_Library thread_ft_library();
// Closes the calling thread's library; the next use creates a new one. Faces of the thread
// must be closed before.
void release_thread_ft_library();

struct FtLibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using FtLibraryPtr = std::unique_ptr<FT_LibraryRec_, FtLibraryCloser>;

// A FreeType library of the caller's own, for work that must not share the thread's library;
// null when FreeType cannot be initialised.
FtLibraryPtr make_own_ft_library();

struct FtFaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FtFacePtr = std::unique_ptr<FT_FaceRec_, FtFaceCloser>;

// Opens face `face_index` of `path` with the calling thread's library; null on any failure.
FtFacePtr open_ft_face(const std::string& path, long face_index);

// A face read from bytes in memory together with those bytes, which FreeType reads for as
// long as the face lives. Move-only; the face closes before the bytes are freed.
class MemoryFace {
 public:
  MemoryFace() = default;
  MemoryFace(MemoryFace&&) noexcept = default;
  MemoryFace& operator=(MemoryFace&& other) noexcept;

  // Face `face_index` of `bytes` with the calling thread's library; empty on any failure.
  static MemoryFace open(std::vector<unsigned char> bytes, long face_index = 0);

  FT_Face get() const { return face_.get(); }
  FT_Face operator->() const { return face_.get(); }
  explicit operator bool() const { return face_ != nullptr; }

 private:
  std::vector<unsigned char> bytes_;  // declared first: destroyed after the face
  FtFacePtr face_;
};

}  // namespace morvent::base
