#include "font/ft_library.h"

#include "pdf/pdf_manager.h"

namespace morvent::base {

FT_Library thread_ft_library() { return PDFManager::get_ft_library(); }

FtFacePtr open_ft_face(const std::string& path, long face_index) {
  FT_Library library = thread_ft_library();
  if (!library || path.empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), face_index, &face) != 0) return nullptr;
  return FtFacePtr(face);
}

}  // namespace morvent::base
