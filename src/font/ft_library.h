#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace morvent::base {

// The calling thread's FreeType library: the one of the thread's reader state
// (PDFManager::get_ft_library), created on first use; null when FreeType cannot be initialised.
// Every font-layer function that opens a face takes its library from here and closes the face
// before returning, so no FreeType object is shared between threads or outlives a call.
FT_Library thread_ft_library();

struct FtFaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FtFacePtr = std::unique_ptr<FT_FaceRec_, FtFaceCloser>;

// Opens face `face_index` of `path` with the calling thread's library; null on any failure.
FtFacePtr open_ft_face(const std::string& path, long face_index);

}  // namespace morvent::base
