#include "docx/model/image.h"

#include <cctype>
#include <fstream>
#include <utility>

#include "docx/model/paragraph.h"
#include "model/string_utils.h"
#include "model/vel_logger.h"

namespace razizov::model {

Image::Image(std::vector<std::uint8_t> data, std::string ext, std::int64_t width,
             std::int64_t height)
    : bytes(std::move(data)),
      extension(ext.empty() ? "png" : std::move(ext)),
      cx(width > 0 ? width : kDefaultExtent),
      cy(height > 0 ? height : kDefaultExtent) {}

std::optional<Image::FileData> Image::read_file(const std::string& path) {
  const std::filesystem::path file = morvent::utils::StringUtils::u8str_to_path(path);
  std::ifstream stream(file, std::ios::binary | std::ios::ate);
  FileData data;
  const std::streamoff size = stream ? static_cast<std::streamoff>(stream.tellg()) : 0;
  if (size > 0) {
    data.bytes.resize(static_cast<std::size_t>(size));
    stream.seekg(0);
    if (!stream.read(reinterpret_cast<char*>(data.bytes.data()), size)) data.bytes.clear();
  }
  if (data.bytes.empty()) {
    morvent::log_format(morvent::kLogError, "docx: picture {} cannot be read; left out", path);
    return std::nullopt;
  }
  std::string ext = file.extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  data.extension = std::move(ext);
  return data;
}

Image* Paragraph::appendImage(const std::string& path, RectEmu frame, int zIndex, std::string wrap,
                              bool inFrontOfText) {
  std::optional<Image::FileData> file = Image::read_file(path);
  if (!file) return nullptr;
  return &appendImage(std::move(*file), frame, zIndex, std::move(wrap), inFrontOfText);
}

Image& Paragraph::appendImage(Image::FileData file, RectEmu frame, int zIndex, std::string wrap,
                              bool inFrontOfText) {
  const std::int64_t width =
      frame.right > frame.left ? frame.right - frame.left : frame.left - frame.right;
  const std::int64_t height =
      frame.bottom > frame.top ? frame.bottom - frame.top : frame.top - frame.bottom;
  Image& image = emplaceInline<Image>(std::move(file.bytes), std::move(file.extension), width, height);
  image.zIndex = zIndex;
  image.inFrontOfText = inFrontOfText;
  image.wrap = std::move(wrap);
  if (image.wrap != "embedded") {
    image.placement = 1;
    image.hasPageOffset = true;
    image.pageOffsetX = frame.left;
    image.pageOffsetY = frame.top;
    image.hasWrapPolygonRect = true;
    image.wrapPolygonRect = frame;
  }
  return image;
}

Image* Paragraph::appendImageInBox(const std::string& path, RectEmu frame) {
  return appendImage(path, frame, 0, "embedded", true);
}

}  // namespace razizov::model
