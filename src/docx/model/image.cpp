#include "docx/model/image.h"

#include <utility>

#include "docx/model/paragraph.h"

namespace razizov::model {

Image::Image(std::vector<std::uint8_t> data, std::string ext, std::int64_t width,
             std::int64_t height)
    : bytes(std::move(data)),
      extension(ext.empty() ? "png" : std::move(ext)),
      cx(width > 0 ? width : kDefaultExtent),
      cy(height > 0 ? height : kDefaultExtent) {}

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

}  // namespace razizov::model
