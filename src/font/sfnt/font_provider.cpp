/*
 * Loads font files or caller buffers into memory and hands out pointers to the stored bytes. Only
 * size and readability are checked here, so a file that is not a font is stored too and has to be
 * rejected by whoever parses it.
 */
#include "font/sfnt/font_provider.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "model/vel_logger.h"

namespace nimbel::font {
namespace {

// The largest font file read into memory.
constexpr std::uintmax_t kMaxFontFileBytes = 256u << 20;

}  // namespace

bool FontProvider::AddFont(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFontFileBytes) {
    morvent::log_format(morvent::kLogWarning, "Font file of {} bytes not added: {}", size, path);
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return false;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return false;
  if (bytes.empty()) return false;
  fonts_.push_back(std::move(bytes));
  return true;
}

bool FontProvider::AddFont(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  fonts_.push_back(bytes);
  return true;
}

bool FontProvider::AddFontDirectory(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(path, error);
  if (error) return false;
  for (; it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (error) return false;
    // The result of AddFont is ignored: an unreadable or empty file is skipped and the walk goes
    // on.
    if (!it->is_directory(error)) AddFont(it->path().string());
  }
  return !error;
}

// `size` is left unchanged when null is returned. The pointer refers to the stored buffer and must
// not be used after Clear().
const uint8_t* FontProvider::GetFontData(std::size_t index, std::size_t& size) const {
  if (index >= fonts_.size() || fonts_[index].empty()) return nullptr;
  size = fonts_[index].size();
  return fonts_[index].data();
}

}  // namespace nimbel::font
