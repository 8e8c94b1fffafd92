#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/model/node.h"
#include "docx/model/rect_emu.h"

namespace razizov::model {

// A picture in a paragraph: the encoded image file and how it is placed, inline in the
// text line or anchored to the page.
class Image final : public InlineNode {
 public:
  static constexpr std::int64_t kDefaultExtent = 914400;  // one inch

  // An empty extension becomes "png"; a non-positive size becomes one inch.
  Image(std::vector<std::uint8_t> data, std::string ext, std::int64_t width, std::int64_t height);

  InlineKind kind() const override { return InlineKind::kImage; }

  // An encoded picture: its bytes and the lower-case extension of its format.
  struct FileData {
    std::vector<std::uint8_t> bytes;
    std::string extension;
  };

  std::vector<std::uint8_t> bytes;
  std::string extension = "png";  // without the dot, lower case
  std::int64_t cx = kDefaultExtent;
  std::int64_t cy = kDefaultExtent;
  std::int32_t baselineShift = 0;  // half-points, inline pictures only
  std::int32_t placement = 0;      // 1 anchored, other values inline
  std::int32_t zIndex = 0;
  bool hasRelativeHeight = false;
  std::int32_t relativeHeight = 0;
  bool inFrontOfText = true;
  bool pathVisualFallback = false;  // stands in for vector paths drawn as an image
  std::string wrap = "embedded";    // "embedded" inline; "null", "wrapTight", "" or a wrapText
  bool hasPageOffset = false;
  std::int64_t pageOffsetX = 0;
  std::int64_t pageOffsetY = 0;
  bool verticalFromParagraph = false;
  std::int64_t paragraphOffsetY = 0;
  bool hasWrapPolygonRect = false;
  RectEmu wrapPolygonRect;
};

}  // namespace razizov::model
