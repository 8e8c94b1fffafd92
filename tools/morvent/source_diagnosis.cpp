/*
 * Explains a failed open by examining the file itself. The checks run from the plainest cause to
 * the least specific, and each later message relies on the earlier ones having been ruled out. The
 * file is read through one stream, first for the header and then from the start again for the
 * encryption key.
 */
#include "source_diagnosis.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "morvent/morvent_c.h"

namespace {

// A PDF's header may follow up to this many bytes of other data.
constexpr std::size_t kHeaderSearchBytes = 1024;
// Files are scanned in pieces of this size for the encryption key word.
constexpr std::size_t kScanChunkBytes = 1 << 16;

bool has_pdf_header(std::ifstream& file) {
  std::string head(kHeaderSearchBytes, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than 1024 bytes fills only part of the buffer; the rest is cut off before the
  // search.
  head.resize(static_cast<std::size_t>(file.gcount()));
  return head.find("%PDF-") != std::string::npos;
}

// An encrypted PDF names its encryption dictionary with /Encrypt in a trailer or in a
// cross-reference stream's dictionary, neither of which is ever compressed.
bool names_encryption(std::ifstream& file) {
  constexpr std::string_view kKey = "/Encrypt";
  // Reading the header of a short file leaves the stream in a failed state, in which seekg would
  // do nothing.
  file.clear();
  file.seekg(0);
  std::string window;
  std::string chunk(kScanChunkBytes, '\0');
  // The last, partial chunk makes read fail but still has a non-zero gcount, so it is searched
  // too.
  while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
    window.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    if (window.find(kKey) != std::string::npos) return true;
    // Keeps the last 7 bytes, one fewer than the key has, so that a key split as "/Enc" and "rypt"
    // across two chunks is found.
    window.erase(0, window.size() - (kKey.size() - 1));
  }
  return false;
}

}  // namespace

bool is_image_path(const std::string& path) {
  static constexpr const char* kImageExtensions[] = {".jpg",  ".jpeg", ".png", ".bmp", ".tif",
                                                     ".tiff", ".webp", ".jp2", ".gif"};
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot);
  // tolower needs a value in unsigned char's range, while a plain char may be negative.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* known : kImageExtensions) {
    if (extension == known) return true;
  }
  return false;
}

std::string open_failure_reason(const std::string& path, const std::string& password,
                                bool pages_selected) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return "no such file: '" + path + "'";
  std::ifstream file(path, std::ios::binary);
  // Opening a directory as a stream can succeed, hence the separate test.
  if (!file || std::filesystem::is_directory(path, error)) return "'" + path + "' cannot be read";
  // Comes before the header check, which would report an image as not a PDF.
  if (is_image_path(path)) return "the image cannot be read";
  if (!has_pdf_header(file)) return "'" + path + "' is not a PDF";
  if (names_encryption(file)) {
    return password.empty() ? "the PDF is encrypted: a password is needed (--password)"
                            : "the password is wrong";
  }
  if (pages_selected) {
    const int pages = Zorv_GetPageCount(path.c_str(), password.c_str());
    // A positive count shows that the PDF opens, which leaves the selection as the cause.
    if (pages > 0) {
      return "none of the selected pages exists (the PDF has " + std::to_string(pages) +
             (pages == 1 ? " page)" : " pages)");
    }
  }
  return "the PDF is damaged beyond repair";
}
