#pragma once

#include <cstdint>

namespace morvent::conversion::docx {

// Where an emitted image or drawing stands in the Word body.
enum class SourceOutputContainer : std::uint8_t {
  kPageFloating = 1,   // page floating images and annotation images
  kPathVisual = 2,     // path-visual images and groups
  kDrawingGroup = 3,   // drawing groups, drawing path groups and annotation groups
  kImageObject = 4,    // image page objects
  kFatImage = 5,       // images of fat objects
  kTableImage = 6,     // table images, in cells or residual
  kInlineImage = 7,    // inline images in text runs and contents titles
};

// Header and footer placements of an output; other values are body placements.
enum class SourceOutputPlacement : std::uint8_t {
  kBody = 0,
  kHeader = 2,
  kFooter = 4,
};

// The source rectangle behind an emitted Word table, in points.
struct SourceOutputRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// The page number that owns an output token (its upper 32 bits).
inline std::uint32_t source_output_token_page(std::uint64_t token) {
  return static_cast<std::uint32_t>(token >> 32);
}

}  // namespace morvent::conversion::docx
